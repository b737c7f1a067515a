// KxTexturePVR reads a PVR version 2 file (plain, gzip-wrapped ".gz" or inside the "KXZ!"
// container ".kxz"), cuts it into mipmap levels and creates one GL texture holding them all.
// PVRTC files need the GL's PVRTC extension; without it they load as no texture.
#pragma once

#include <GLES/gl.h>

#include <string>

#include "engine/graphics/KxPVRData.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"

class KxTexturePVR : public KxObject {
public:
    KxTexturePVR() = default;
    // Deletes the GL texture unless retainName is set.
    ~KxTexturePVR() override;

    // Reads the file and makes the texture; false (logged) when either fails.
    bool initWithContentsOfFile(const std::string& path);
    static KxRef<KxTexturePVR> pvrTextureWithContentsOfFile(const std::string& path);
    // A "file:" URL loads as its path; any other URL gives nothing (false, null).
    bool initWithContentsOfURL(const std::string& url);
    static KxRef<KxTexturePVR> pvrTextureWithContentsOfURL(const std::string& url);

    // Checks the header and records the levels, which point into `data`.
    bool unpackPVRData(const unsigned char* data, size_t length);
    // Uploads the recorded levels; their data must still be alive.
    bool createGLTexture();

    GLuint name() const { return name_; }
    uint32_t width() const { return layout_.width; }
    uint32_t height() const { return layout_.height; }
    bool hasAlpha() const { return layout_.hasAlpha; }
    int numberOfMipmaps() const { return layout_.numberOfMipmaps; }
    bool retainName() const { return retainName_; }
    // True: releasing the reader leaves the GL texture to its new owner.
    void setRetainName(bool retain) { retainName_ = retain; }

private:
    KxPVRLayout layout_;
    GLuint name_ = 0;
    bool retainName_ = false;
};
