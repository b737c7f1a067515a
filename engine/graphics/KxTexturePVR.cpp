/*
 * Reads a PVR file into memory, inflating ".gz" and ".kxz" files first, has kxUnpackPVRData record
 * the mipmap levels as pointers into that buffer, and uploads each level into one new GL texture.
 * The level pointers are cleared after the upload because the buffer is freed when the load
 * returns. The destructor deletes the GL texture unless retainName is set.
 */
#include "KxTexturePVR.h"

#include <GLES/glext.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/support/KxConfiguration.h"
#include "engine/support/KxZipUtils.h"
#include "engine/support/KxFileUtils.h"
#include "platform/KxLog.h"

namespace {

bool endsWith(const std::string& text, const char* suffix)
{
    std::string tail(suffix);
    // The comparison is case-sensitive; initWithContentsOfFile passes an already lowercased path.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

KxTexturePVR::~KxTexturePVR()
{
    // A name of 0 means no texture was ever created.
    if (name_ && !retainName_)
        glDeleteTextures(1, &name_);
}

KxRef<KxTexturePVR> KxTexturePVR::pvrTextureWithContentsOfFile(const std::string& path)
{
    auto pvr = kxMake<KxTexturePVR>();
    if (!pvr->initWithContentsOfFile(path))
        return nullptr;
    return pvr;
}

KxRef<KxTexturePVR> KxTexturePVR::pvrTextureWithContentsOfURL(const std::string& url)
{
    auto pvr = kxMake<KxTexturePVR>();
    if (!pvr->initWithContentsOfURL(url))
        return nullptr;
    return pvr;
}

bool KxTexturePVR::initWithContentsOfURL(const std::string& url)
{
    // Any URL that is not a file URL gives no path.
    const std::optional<std::string> path = kxFilePathFromURL(url);
    if (!path) {
        KXLOGERROR("TexturePVR: only file URLs can be read (not \"%s\")", url.c_str());
        return false;
    }
    return initWithContentsOfFile(*path);
}

bool KxTexturePVR::initWithContentsOfFile(const std::string& path)
{
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // A container's sheet is inflated into a buffer of its own (huge pages); other files are
    // read into the heap.
    platform::HugePageBuffer inflated;
    std::vector<unsigned char> file;
    const unsigned char* bytes = nullptr;
    long length;
    // The lowercased path is tested, so "a.PVR.KXZ" takes the container branch and "a.pvr.GZ" the
    // gzip one.
    if (endsWith(lower, ".kxz")) {
        length = kxInflateKXZFile(path.c_str(), inflated);
        bytes = inflated.data();
    } else {
        length = endsWith(lower, ".gz") ? kxInflateGZipFile(path.c_str(), file)
                                        : kxLoadFileIntoMemory(path.c_str(), file);
        bytes = file.data();
    }
    if (length < 0) {
        KXLOGERROR("TexturePVR: cannot read %s", path.c_str());
        return false;
    }
    // createGLTexture runs only when unpacking succeeds, and only while the buffer the levels
    // point into is still alive.
    bool ok = unpackPVRData(bytes, size_t(length)) && createGLTexture();
    // The level addresses pointed into the buffer that goes away now.
    for (auto& level : layout_.mipmaps)
        level.address = nullptr;
    if (!ok)
        KXLOGERROR("TexturePVR: cannot make a texture of %s", path.c_str());
    return ok;
}

bool KxTexturePVR::unpackPVRData(const unsigned char* data, size_t length)
{
    return kxUnpackPVRData(data, length, KxConfiguration::sharedConfiguration()->supportsBGRA8888(), layout_);
}

bool KxTexturePVR::createGLTexture()
{
    // Zero levels means nothing was unpacked, so no texture is made.
    if (layout_.numberOfMipmaps == 0)
        return false;
    const KxPVRPixelFormat& row = kKxPVRPixelFormats[layout_.tableFormatIndex];
    if (row.compressed && !KxConfiguration::sharedConfiguration()->supportsPVRTC()) {
        KXLOGERROR("TexturePVR: PVRTC textures are not supported by this GL");
        return false;
    }
    // A second upload replaces the earlier texture rather than leaking it.
    if (name_)
        glDeleteTextures(1, &name_);
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    // Alignment 1 lets rows whose byte width is not a multiple of 4 be read tightly packed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // An error left by earlier calls must not count against this upload.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    GLsizei w = GLsizei(layout_.width);
    GLsizei h = GLsizei(layout_.height);
    for (int i = 0; i < layout_.numberOfMipmaps; ++i) {
        const KxPVRMipmap& level = layout_.mipmaps[i];
        if (row.compressed)
            glCompressedTexImage2D(GL_TEXTURE_2D, i, row.internalFormat, w, h, 0, GLsizei(level.len), level.address);
        else
            glTexImage2D(GL_TEXTURE_2D, i, GLint(row.internalFormat), w, h, 0, row.format, row.type, level.address);
        GLenum error = glGetError();
        if (error != GL_NO_ERROR) {
            KXLOGERROR("TexturePVR: GL error 0x%04X uploading level %d", error, i);
            return false;
        }
        // Each level halves both sides, down to no less than 1; for example, 256x64 goes to
        // 128x32, 64x16, and so on to 4x1, 2x1 and 1x1.
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
    }
    return true;
}
