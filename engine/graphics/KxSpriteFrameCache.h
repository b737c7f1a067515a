// KxSpriteFrameCache: the registry of named sprite frames, filled from sprite sheets (a
// property list of frames packed into one texture, formats 0 to 3) and looked up by name.
// Sheets are outside data: an entry of the wrong shape is skipped with a logged error, and a
// sheet file that is no frame list, or is refused whole, is reported (KxResourceFailure).
#pragma once

#include <map>
#include <string>

#include "engine/graphics/KxSpriteFrame.h"
#include "platform/KxLog.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"
#include "platform/KxValue.h"

class KxSprite;

class KxSpriteFrameCache : public KxObject {
public:
    // A second instance beside the shared one is refused (an assertion).
    KxSpriteFrameCache();

    static KxSpriteFrameCache* sharedSpriteFrameCache();
    static void purgeSharedSpriteFrameCache();

    // The sheet's texture is "textureFileName" of its metadata (beside the sheet), else the
    // sheet's name with the extension "png".
    void addSpriteFramesWithFile(const std::string& plist);
    // The texture file is loaded through the texture cache; nothing is added when it fails.
    // An empty texture file name asserts "Invalid texture file name".
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFramesWithFile(const std::string& plist, KxTexture2D* texture);
    // False (logged) when the sheet is refused whole: malformed metadata, an unknown format,
    // no "frames" dictionary.
    bool addSpriteFramesWithDictionary(const KxValue& dictionary, KxTexture2D* texture);
    // Replaces a frame of the same name.
    void addSpriteFrame(KxSpriteFrame* frame, const std::string& name);

    // The frame of that name, else the frame its alias names, else null.
    KxSpriteFrame* spriteFrameByName(const std::string& name) const;
    // A sprite showing the frame of exactly that name (aliases are not consulted).
    KxRef<KxSprite> createSpriteWithFrameName(const std::string& name) const;

    void removeSpriteFrames();
    // Drops every frame that nothing but the cache holds; aliases stay.
    void removeUnusedSpriteFrames();
    // An alias removes its frame and itself; a frame's own name leaves its aliases.
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFramesFromDictionary(const KxValue& dictionary);
    void removeSpriteFramesFromTexture(KxTexture2D* texture);

    size_t count() const { return spriteFrames_.size(); }
    std::string description() const;

private:
    // The frame list of the sheet at path (plist as asked for); null, logged and reported, when
    // the file holds none.
    static KxValue readSheet(const std::string& plist, const std::string& path, KxLogCapture& loadErrors);

    std::map<std::string, KxRef<KxSpriteFrame>, std::less<>> spriteFrames_;
    std::map<std::string, std::string, std::less<>> spriteFramesAliases_;
};
