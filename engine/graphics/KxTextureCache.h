// KxTextureCache: the engine's single store of textures, keyed by file path ("-hd" removed
// from the key at content scale 2, while the "-hd" file is the one read). The first request
// loads and uploads the file (an image, or a ".pvr", ".pvr.gz" or ".pvr.kxz" file); later
// requests return the same texture. A file that is there but gives no texture is reported
// (KxResourceFailure). From system 4.0 on a JPEG picture is uploaded through PNG data
// (imageForUpload). Every access to the store takes its lock, so a loader on
// another thread can insert while the main thread looks up or removes. Images can also be
// decoded on a thread of their own and uploaded on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "engine/graphics/KxTexture2D.h"
#include "platform/KxLog.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"

class KxTextureCache : public KxObject {
public:
    // A second instance beside the shared one is refused (an assertion).
    KxTextureCache();

    static KxTextureCache* sharedTextureCache();
    static void purgeSharedTextureCache();

    // The cached texture of the path, loaded on a miss; null (nothing cached) when the file
    // is missing or cannot be decoded.
    KxRef<KxTexture2D> addImage(const std::string& path);
    KxRef<KxTexture2D> addPVRImage(const std::string& path);
    // A file of raw PVRTC data; bpp must be 2 or 4.
    KxRef<KxTexture2D> addPVRTCImage(const std::string& path, int bpp, bool hasAlpha, int width);
    // Decodes the image on a new thread, then uploads and caches it on the main run loop,
    // where `completion` receives the texture (null when it cannot be loaded). A path already
    // cached completes at once, on the calling thread. The main run loop must outlive the load.
    void addImageAsync(const std::string& path, std::function<void(KxTexture2D*)> completion);
    // A texture of a decoded image, cached under the key unless the key is empty. An image
    // without pixels is refused (an assertion).
    KxRef<KxTexture2D> addCGImage(const platform::Image& image, const std::string& key);

    // Exact keys.
    KxRef<KxTexture2D> textureForKey(const std::string& key) const;
    // Every key under which the texture is cached.
    void removeTexture(KxTexture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();

    size_t count() const;
    std::string description() const;

    // The picture uploaded for a key: from system 4.0 on (osVersion packed as
    // KxConfiguration::OSVersion()) a ".jpg" or ".jpeg" picture passes through PNG data, encoded
    // and decoded again into a new image of the same pixels, as the platform's loader hands it
    // over; other pictures, and every picture below 4.0, are uploaded as decoded.
    static platform::Image imageForUpload(const std::string& key, const platform::Image& decoded,
                                          uint32_t osVersion);

private:
    // The system version imageForUpload goes by; main thread only.
    static uint32_t osVersion();
    KxRef<KxTexture2D> addDecodedImage(const std::string& key, const platform::Image& image,
                                       const std::string& fullPath);
    // The same for the image decoded from the file at fullPath, which is reported as unusable
    // (with the errors logged since loadErrors began) when there is a file but no texture.
    KxRef<KxTexture2D> addImageFile(const std::string& key, const platform::Image& image,
                                    const std::string& fullPath, KxLogCapture& loadErrors);


    std::map<std::string, KxRef<KxTexture2D>, std::less<>> textures_;
    mutable std::recursive_mutex dictLock_;
};
