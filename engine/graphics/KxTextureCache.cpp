/*
 * Loads textures on demand and keeps each in one map keyed by the path with "-hd" removed, behind
 * a recursive lock that every access takes, so nested calls such as addImage into textureForKey
 * and addDecodedImage can lock again. A synchronous load checks the map, sends PVR keys to
 * addPVRImage, and otherwise decodes the file, passes it through imageForUpload and uploads it
 * through addImageFile. The asynchronous load decodes on a detached thread and posts the upload to
 * the main run loop, where the map is checked again before inserting. Failures go to
 * kxReportUnusableResource with the errors captured since the load began.
 */
#include "KxTextureCache.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "engine/support/KxConfiguration.h"
#include "engine/support/KxFileUtils.h"
#include "engine/support/KxResourceFailure.h"
#include "platform/Image.h"
#include "platform/KxAssert.h"
#include "platform/KxLog.h"
#include "platform/KxSingleton.h"
#include "platform/RunLoop.h"

namespace {

std::string lowercase(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    // The size test comes first so the unsigned subtraction below cannot wrap.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool isPVRFile(const std::string& path)
{
    std::string lower = lowercase(path);
    // The path is lowercased first, so "Hero.PVR.GZ" counts as PVR.
    return endsWith(lower, ".pvr") || endsWith(lower, ".pvr.gz") || endsWith(lower, ".pvr.kxz");
}

bool isJPEGFile(const std::string& path)
{
    std::string lower = lowercase(path);
    return endsWith(lower, ".jpg") || endsWith(lower, ".jpeg");
}

// System 4.0, packed as KxConfiguration::OSVersion().
constexpr uint32_t kSystem4 = 0x04000000;

} // namespace

KxTextureCache* KxTextureCache::sharedTextureCache()
{
    return KxSingleton<KxTextureCache>::shared();
}

void KxTextureCache::purgeSharedTextureCache()
{
    KxSingleton<KxTextureCache>::purge();
}

KxTextureCache::KxTextureCache()
{
    KXAssert(!KxSingleton<KxTextureCache>::exists(),
             "Attempted to allocate a second instance of a singleton.");
}

KxRef<KxTexture2D> KxTextureCache::addImage(const std::string& path)
{
    KXAssert(!path.empty(), "TextureCache: fileimage MUST not be nill");
    // The lock is held through the whole load, so a second caller of the same key waits and then
    // finds the texture cached.
    std::lock_guard lock(dictLock_);
    std::string key = kxRemoveHDSuffixFromFile(path);
    if (KxRef<KxTexture2D> cached = textureForKey(key))
        return cached;
    if (isPVRFile(key))
        return addPVRImage(key);
    // Errors logged from here on are captured, so a decode failure is reported together with the
    // upload's errors.
    KxLogCapture loadErrors;
    std::string fullPath = KxFileUtils::fullPathFromRelativePath(key);
    // A missing or undecodable file gives a null image, which addImageFile turns into a null
    // texture and a report.
    return addImageFile(key, imageForUpload(key, platform::Image::fromFile(fullPath), osVersion()), fullPath,
                        loadErrors);
}

// Read on the main thread: the configuration comes from the GL context.
uint32_t KxTextureCache::osVersion()
{
    return KxConfiguration::sharedConfiguration()->OSVersion();
}

platform::Image KxTextureCache::imageForUpload(const std::string& key, const platform::Image& decoded,
                                               uint32_t osVersion)
{
    // The image is returned unchanged when it is null, below system 4.0 (0x04000000) or not JPEG;
    // for example, "photo.JPG" on 4.0 is re-encoded, while the same file on a 3.x system, or
    // "photo.png" on any system, is not.
    if (decoded.isNull() || osVersion < kSystem4 || !isJPEGFile(key))
        return decoded;
    return platform::Image::decode(decoded.encodePNG());
}

KxRef<KxTexture2D> KxTextureCache::addImageFile(const std::string& key, const platform::Image& image,
                                                const std::string& fullPath, KxLogCapture& loadErrors)
{
    KxRef<KxTexture2D> texture = addDecodedImage(key, image, fullPath);
    if (!texture)
        kxReportUnusableResource(fullPath, loadErrors);
    return texture;
}

KxRef<KxTexture2D> KxTextureCache::addDecodedImage(const std::string& key, const platform::Image& image,
                                                   const std::string& fullPath)
{
    std::lock_guard lock(dictLock_);
    // The map is checked again here because the asynchronous path decodes without the lock; if
    // another load cached the key meanwhile, that texture wins and this image is dropped.
    if (KxRef<KxTexture2D> cached = textureForKey(key))
        return cached;
    if (image.isNull()) {
        KXLOGERROR("TextureCache: cannot load the image %s", fullPath.c_str());
        return nullptr;
    }
    auto texture = kxMake<KxTexture2D>();
    if (!texture->initWithImage(image)) {
        KXLOGERROR("TextureCache: cannot make a texture of %s", fullPath.c_str());
        return nullptr;
    }
    // An entry is stored only after initWithImage succeeds, so a failure leaves the map unchanged.
    textures_[key] = texture;
    return texture;
}

void KxTextureCache::addImageAsync(const std::string& path, std::function<void(KxTexture2D*)> completion)
{
    KXAssert(!path.empty(), "TextureCache: fileimage MUST not be nill");
    std::string key = kxRemoveHDSuffixFromFile(path);
    // A cache hit calls completion at once, on the calling thread, before any thread is started.
    if (KxRef<KxTexture2D> cached = textureForKey(key)) {
        completion(cached.get());
        return;
    }
    std::string fullPath = KxFileUtils::fullPathFromRelativePath(key);
    platform::RunLoop* loop = &platform::RunLoop::mainRunLoop();
    // Key, path and the system version are copied into the worker, which reads no shared state;
    // the version is read here, before the thread starts.
    std::thread([loop, key, fullPath, osVersion = osVersion(), completion = std::move(completion)]() mutable {
        // PVR data goes to GL as it is stored: only images have decoding worth moving here.
        // The decoding's errors go with the image, to be reported with its upload's.
        KxLogCapture decodeErrors;
        // A PVR key gets an empty image, since nothing is decoded off the main thread for it;
        // shared ownership lets the posted task hold the pixels without copying them.
        auto image = std::make_shared<platform::Image>(
            isPVRFile(key) ? platform::Image() : imageForUpload(key, platform::Image::fromFile(fullPath), osVersion));
        loop->post([key, fullPath, image, decoding = decodeErrors.take(), completion = std::move(completion)] {
            KxTextureCache* cache = sharedTextureCache();
            // The capture must begin before the decoding errors are logged again below, so the
            // report includes them.
            KxLogCapture loadErrors;
            for (const std::string& line : decoding)
                KXLOGERROR("%s", line.c_str());
            KxRef<KxTexture2D> texture =
                isPVRFile(key) ? cache->addPVRImage(key) : cache->addImageFile(key, *image, fullPath, loadErrors);
            // The texture reference is held until the completion returns; a failed load passes
            // null.
            completion(texture.get());
        });
    }).detach();
}

KxRef<KxTexture2D> KxTextureCache::addPVRImage(const std::string& path)
{
    KXAssert(!path.empty(), "TextureCache: fileimage MUST not be nill");
    std::lock_guard lock(dictLock_);
    std::string key = kxRemoveHDSuffixFromFile(path);
    if (KxRef<KxTexture2D> cached = textureForKey(key))
        return cached;
    KxLogCapture loadErrors;
    const std::string fullPath = KxFileUtils::fullPathFromRelativePath(key);
    auto texture = kxMake<KxTexture2D>();
    // On failure nothing is cached, and the file is reported with the errors captured since
    // loadErrors began.
    if (!texture->initWithPVRFile(fullPath)) {
        kxReportUnusableResource(fullPath, loadErrors);
        return nullptr;
    }
    textures_[key] = texture;
    return texture;
}

KxRef<KxTexture2D> KxTextureCache::addPVRTCImage(const std::string& path, int bpp, bool hasAlpha, int width)
{
    KXAssert(!path.empty(), "TextureCache: fileimage MUST not be nill");
    KXAssert(bpp == 2 || bpp == 4, "TextureCache: bpp must be either 2 or 4");
    std::lock_guard lock(dictLock_);
    std::string key = kxRemoveHDSuffixFromFile(path);
    if (KxRef<KxTexture2D> cached = textureForKey(key))
        return cached;
    std::vector<unsigned char> data;
    if (kxLoadFileIntoMemory(KxFileUtils::fullPathFromRelativePath(key).c_str(), data) < 0)
        return nullptr;
    // The upload reads width x width x bpp / 8 bytes (at least 32): a shorter file is refused.
    size_t needed = std::max<size_t>(size_t(std::max(width, 0)) * size_t(std::max(width, 0)) * size_t(bpp) / 8, 32);
    if (data.size() < needed) {
        KXLOGERROR("TextureCache: %s holds fewer bytes than a %dx%d PVRTC texture", path.c_str(), width, width);
        return nullptr;
    }
    auto texture = kxMake<KxTexture2D>();
    if (!texture->initWithPVRTCData(data.data(), 0, bpp, hasAlpha, width))
        return nullptr;
    textures_[key] = texture;
    return texture;
}

KxRef<KxTexture2D> KxTextureCache::addCGImage(const platform::Image& image, const std::string& key)
{
    KXAssert(!image.isNull(), "TextureCache: image MUST not be nill");
    std::lock_guard lock(dictLock_);
    // With an empty key the map is neither read nor written, so each such call makes a new,
    // uncached texture.
    if (!key.empty())
        if (KxRef<KxTexture2D> cached = textureForKey(key))
            return cached;
    auto texture = kxMake<KxTexture2D>();
    if (!texture->initWithImage(image))
        return nullptr;
    if (!key.empty())
        textures_[key] = texture;
    return texture;
}

KxRef<KxTexture2D> KxTextureCache::textureForKey(const std::string& key) const
{
    // The mutex is recursive, so callers that already hold the lock can look up through here.
    std::lock_guard lock(dictLock_);
    auto found = textures_.find(key);
    return found == textures_.end() ? nullptr : found->second;
}

void KxTextureCache::removeTexture(KxTexture2D* texture)
{
    if (!texture)
        return;
    std::lock_guard lock(dictLock_);
    // Every entry that holds this texture is removed, whatever its key.
    std::erase_if(textures_, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void KxTextureCache::removeTextureForKey(const std::string& key)
{
    std::lock_guard lock(dictLock_);
    textures_.erase(key);
}

void KxTextureCache::removeAllTextures()
{
    std::lock_guard lock(dictLock_);
    textures_.clear();
}

void KxTextureCache::removeUnusedTextures()
{
    std::lock_guard lock(dictLock_);
    // A retain count of 1 means only the map's reference remains; textures that callers still hold
    // are kept.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->retainCount() == 1; });
}

size_t KxTextureCache::count() const
{
    std::lock_guard lock(dictLock_);
    return textures_.size();
}

std::string KxTextureCache::description() const
{
    std::lock_guard lock(dictLock_);
    std::string keys;
    for (const auto& entry : textures_)
        keys += (keys.empty() ? "" : ", ") + entry.first;
    char head[96];
    // Only the low 32 bits of the address are printed.
    std::snprintf(head, sizeof head, "<%s = %08X | num of textures =  %i | keys: ", "KxTextureCache",
                  unsigned(uintptr_t(this)), int(textures_.size()));
    return head + std::string("(") + keys + ")>";
}
