/*
 * Loads sprite-sheet property lists into a shared map from frame name to frame, plus a map from
 * alias to frame name for sheets that declare aliases. Each entry of a sheet's frames dictionary
 * is read according to the sheet's format (0 to 3) by readEntry, whose EntryReader treats a
 * missing field as zero, false or empty and records the first field of the wrong type or shape. A
 * faulty entry is logged and skipped while the rest load; a sheet that cannot be read or is
 * rejected as a whole is reported through kxReportUnusableResource together with the log captured
 * while loading.
 */
#include "KxSpriteFrameCache.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/graphics/KxSprite.h"
#include "engine/graphics/KxTextureCache.h"
#include "engine/support/KxFileUtils.h"
#include "engine/support/KxResourceFailure.h"
#include "platform/KxAssert.h"
#include "platform/KxGeometryStrings.h"
#include "platform/KxLog.h"
#include "platform/KxSingleton.h"

namespace {

// What one frame entry of a sheet describes.
struct FrameEntry {
    KxRect rectInPixels;
    bool rotated = false;
    KxPoint offset;
    KxSize originalSize;
    std::vector<std::string> aliases;
};

// Reads entries of one frame dictionary; the first fault is kept in `error`.
struct EntryReader {
    const KxValue& entry;
    const char* error = nullptr;

    // A missing key is not a fault: it returns null and the caller uses its default. A present
    // value of the wrong type returns null too, but records the fault, keeping only the first one.
    const KxValue* field(const char* key, bool (KxValue::*isType)() const, const char* fault)
    {
        const KxValue& value = entry[key];
        if (value.isNull())
            return nullptr;
        if (!(value.*isType)()) {
            error = error ? error : fault;
            return nullptr;
        }
        return &value;
    }
    float number(const char* key)
    {
        const KxValue* v = field(key, &KxValue::isNumber, "a number field is not a number");
        return v ? v->floatValue() : 0;
    }
    int64_t integer(const char* key)
    {
        const KxValue* v = field(key, &KxValue::isNumber, "a number field is not a number");
        return v ? v->integerValue() : 0;
    }
    bool boolean(const char* key)
    {
        const KxValue* v = field(key, &KxValue::isBool, "a boolean field is not a boolean");
        return v ? v->boolValue() : false;
    }
    template <class T>
    T parsed(const char* key, bool (*parse)(std::string_view, T&))
    {
        // Starts value-initialised, so a missing field yields a zero rectangle, point or size.
        T result{};
        const KxValue* v = field(key, &KxValue::isString, "a geometry field is not a string");
        if (v && !parse(v->stringValue(), result))
            error = error ? error : "a geometry field is malformed";
        return result;
    }
};

bool readEntry(const KxValue& entry, int format, FrameEntry& frame, const char*& error)
{
    if (!entry.isDictionary()) {
        error = "the entry is not a dictionary";
        return false;
    }
    EntryReader r{entry};
    // Format 0 stores each value as its own number field; original sizes are taken as absolute
    // values.
    if (format == 0) {
        frame.rectInPixels = KxRectMake(r.number("x"), r.number("y"), r.number("width"), r.number("height"));
        frame.offset = KxPointMake(r.number("offsetX"), r.number("offsetY"));
        // Through double: the most negative integer has no positive twin.
        frame.originalSize = KxSizeMake(float(std::fabs(double(r.integer("originalWidth")))),
                                        float(std::fabs(double(r.integer("originalHeight")))));
    } else if (format == 1 || format == 2) {
        frame.rectInPixels = r.parsed<KxRect>("frame", kxParseRect);
        frame.offset = r.parsed<KxPoint>("offset", kxParsePoint);
        frame.originalSize = r.parsed<KxSize>("sourceSize", kxParseSize);
        // Format 1 has no rotation, so a "rotated" key there is never read.
        frame.rotated = format == 2 && r.boolean("rotated");
    } else {
        KxSize spriteSize = r.parsed<KxSize>("spriteSize", kxParseSize);
        frame.offset = r.parsed<KxPoint>("spriteOffset", kxParsePoint);
        frame.originalSize = r.parsed<KxSize>("spriteSourceSize", kxParseSize);
        KxRect textureRect = r.parsed<KxRect>("textureRect", kxParseRect);
        // Format 3 takes only the origin from textureRect; the size comes from spriteSize.
        frame.rectInPixels = {textureRect.origin, spriteSize};
        frame.rotated = r.boolean("textureRotated");
        if (const KxValue* aliases = r.field("aliases", &KxValue::isArray, "aliases is not an array")) {
            for (const KxValue& alias : aliases->arrayValue()) {
                // One non-string alias fails the whole entry and stops reading further aliases.
                if (!alias.isString()) {
                    r.error = "an alias is not a string";
                    break;
                }
                frame.aliases.push_back(alias.stringValue());
            }
        }
    }
    error = r.error;
    return error == nullptr;
}

} // namespace

KxSpriteFrameCache* KxSpriteFrameCache::sharedSpriteFrameCache()
{
    return KxSingleton<KxSpriteFrameCache>::shared();
}

void KxSpriteFrameCache::purgeSharedSpriteFrameCache()
{
    KxSingleton<KxSpriteFrameCache>::purge();
}

KxSpriteFrameCache::KxSpriteFrameCache()
{
    KXAssert(!KxSingleton<KxSpriteFrameCache>::exists(),
             "Attempted to allocate a second instance of a singleton.");
}

bool KxSpriteFrameCache::addSpriteFramesWithDictionary(const KxValue& dictionary, KxTexture2D* texture)
{
    const KxValue& metadata = dictionary["metadata"];
    const KxValue& formatValue = metadata["format"];
    // A missing metadata dictionary or format field passes this check; only a present one of the
    // wrong type rejects the sheet.
    if ((!metadata.isNull() && !metadata.isDictionary()) || (!formatValue.isNull() && !formatValue.isNumber())) {
        KXLOGERROR("SpriteFrameCache: the sheet's metadata is malformed");
        return false;
    }
    int64_t format = formatValue.integerValue();
    // An unknown format rejects the whole sheet before any entry is read.
    if (format < 0 || format > 3) {
        KXLOGERROR("kixel2d: WARNING: format is not supported for KxSpriteFrameCache "
                   "addSpriteFramesWithDictionary:texture:");
        return false;
    }
    const KxValue& frames = dictionary["frames"];
    if (!frames.isDictionary()) {
        KXLOGERROR("SpriteFrameCache: the sheet has no \"frames\" dictionary");
        return false;
    }
    // The method still returns true when every entry was skipped; false means only that the sheet
    // as a whole was unusable.
    for (const auto& [name, entry] : frames.dictionaryValue()) {
        FrameEntry frame;
        const char* error = nullptr;
        if (!readEntry(entry, int(format), frame, error)) {
            KXLOGERROR("SpriteFrameCache: skipping frame \"%s\": %s", name.c_str(), error);
            continue;
        }
        // An alias maps to the latest name that declared it. A frame stored under an existing name
        // replaces the earlier one.
        for (const std::string& alias : frame.aliases)
            spriteFramesAliases_[alias] = name;
        spriteFrames_[name] = KxSpriteFrame::frameWithTexture(texture, frame.rectInPixels, frame.rotated,
                                                              frame.offset, frame.originalSize);
    }
    return true;
}

KxValue KxSpriteFrameCache::readSheet(const std::string& plist, const std::string& path, KxLogCapture& loadErrors)
{
    KxValue dictionary = KxValue::fromPropertyListFile(path);
    if (dictionary.isDictionary())
        return dictionary;
    KXLOGERROR("SpriteFrameCache: cannot read the sheet %s", plist.c_str());
    kxReportUnusableResource(path, loadErrors);
    // A null value tells callers the read failed; the failure has already been logged and reported
    // here.
    return {};
}

void KxSpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, KxTexture2D* texture)
{
    KxLogCapture loadErrors;
    const std::string path = KxFileUtils::fullPathFromRelativePath(plist);
    const KxValue dictionary = readSheet(plist, path, loadErrors);
    // A read failure was already reported inside readSheet, so only a sheet rejected by
    // addSpriteFramesWithDictionary is reported here.
    if (!dictionary.isNull() && !addSpriteFramesWithDictionary(dictionary, texture))
        kxReportUnusableResource(path, loadErrors);
}

void KxSpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    // An empty name asserts; a texture that fails to load stops before the sheet is read, and is
    // logged without a resource report.
    KXAssert(!textureFile.empty(), "Invalid texture file name");
    if (KxRef<KxTexture2D> texture = KxTextureCache::sharedTextureCache()->addImage(textureFile))
        addSpriteFramesWithFile(plist, texture.get());
    else
        KXLOGERROR("SpriteFrameCache: cannot load the texture %s", textureFile.c_str());
}

void KxSpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    KxLogCapture loadErrors;
    const std::string path = KxFileUtils::fullPathFromRelativePath(plist);
    const KxValue dictionary = readSheet(plist, path, loadErrors);
    if (dictionary.isNull())
        return;
    std::filesystem::path sheet(plist);
    const KxValue& textureFileName = dictionary["metadata"]["textureFileName"];
    // The texture name in metadata is taken relative to the sheet's directory, so
    // "sheets/hero.plist" naming "atlas.png" loads "sheets/atlas.png"; without one the sheet's own
    // path with a png extension is used, here "sheets/hero.png".
    std::string texturePath = textureFileName.isString() && !textureFileName.stringValue().empty()
                                  ? (sheet.parent_path() / textureFileName.stringValue()).string()
                                  : sheet.replace_extension("png").string();
    KxRef<KxTexture2D> texture = KxTextureCache::sharedTextureCache()->addImage(texturePath);
    if (!texture) {
        KXLOGERROR("SpriteFrameCache: cannot load the texture %s", texturePath.c_str());
        return;
    }
    if (!addSpriteFramesWithDictionary(dictionary, texture.get()))
        kxReportUnusableResource(path, loadErrors);
}

void KxSpriteFrameCache::addSpriteFrame(KxSpriteFrame* frame, const std::string& name)
{
    // Replaces any frame already under the name; the alias map is not touched.
    spriteFrames_[name] = frame;
}

KxSpriteFrame* KxSpriteFrameCache::spriteFrameByName(const std::string& name) const
{
    // A direct name wins over an alias; an alias whose frame is gone yields null.
    if (auto found = spriteFrames_.find(name); found != spriteFrames_.end())
        return found->second.get();
    if (auto alias = spriteFramesAliases_.find(name); alias != spriteFramesAliases_.end())
        if (auto found = spriteFrames_.find(alias->second); found != spriteFrames_.end())
            return found->second.get();
    return nullptr;
}

KxRef<KxSprite> KxSpriteFrameCache::createSpriteWithFrameName(const std::string& name) const
{
    // Looks up direct names only, not aliases; an unknown name hands a null frame to
    // spriteWithSpriteFrame.
    auto found = spriteFrames_.find(name);
    return KxSprite::spriteWithSpriteFrame(found == spriteFrames_.end() ? nullptr : found->second.get());
}

void KxSpriteFrameCache::removeSpriteFrames()
{
    spriteFrames_.clear();
    spriteFramesAliases_.clear();
}

void KxSpriteFrameCache::removeUnusedSpriteFrames()
{
    // Drops frames whose retain count is exactly 1, those with no holder beside this map; aliases
    // to them stay.
    std::erase_if(spriteFrames_, [](const auto& entry) { return entry.second->retainCount() == 1; });
}

void KxSpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    // Given an alias, the frame it names goes along with that alias; other aliases of the same
    // frame stay. Given a plain name, only the frame goes.
    if (auto alias = spriteFramesAliases_.find(name); alias != spriteFramesAliases_.end()) {
        spriteFrames_.erase(alias->second);
        spriteFramesAliases_.erase(alias);
    } else {
        spriteFrames_.erase(name);
    }
}

void KxSpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    // The sheet is read without readSheet, so a missing or unreadable sheet is neither logged nor
    // reported here.
    KxValue dictionary = KxValue::fromPropertyListFile(KxFileUtils::fullPathFromRelativePath(plist));
    removeSpriteFramesFromDictionary(dictionary);
}

void KxSpriteFrameCache::removeSpriteFramesFromDictionary(const KxValue& dictionary)
{
    // Removes by the names under "frames" only; aliases those entries declared stay in the alias
    // map.
    for (const auto& entry : dictionary["frames"].dictionaryValue())
        spriteFrames_.erase(entry.first);
}

void KxSpriteFrameCache::removeSpriteFramesFromTexture(KxTexture2D* texture)
{
    // Matches by texture pointer, so frames on another texture object are kept.
    std::erase_if(spriteFrames_, [texture](const auto& entry) { return entry.second->texture() == texture; });
}

std::string KxSpriteFrameCache::description() const
{
    char text[96];
    // The frame count is printed as an int and the address cut to 32 bits.
    std::snprintf(text, sizeof text, "<%s = %08X | num of sprite frames =  %i>", "KxSpriteFrameCache",
                  unsigned(uintptr_t(this)), int(spriteFrames_.size()));
    return text;
}
