/*
 * Builds the shared configuration on first request by querying the current GL context and packing
 * the device's system version. The extension string is kept, and checkForGLExtension matches whole
 * space-separated entries against it.
 */
#include "KxConfiguration.h"

#include <cstdlib>
#include <utility>

#include "platform/Device.h"
#include "platform/GLExtensions.h"
#include "platform/KxAssert.h"
#include "platform/KxLog.h"

namespace {

KxConfiguration* sharedInstance = nullptr;

} // namespace

KxConfiguration* KxConfiguration::sharedConfiguration()
{
    // The version string comes from the current device.
    if (!sharedInstance)
        sharedInstance = new KxConfiguration(platform::Device::currentDevice().systemVersion());
    return sharedInstance;
}

void KxConfiguration::purgeSharedConfiguration()
{
    // The pointer is cleared before the release, so the next sharedConfiguration builds a fresh
    // instance.
    if (KxConfiguration* configuration = std::exchange(sharedInstance, nullptr))
        configuration->release();
}

uint32_t KxConfiguration::packSystemVersion(const std::string& version)
{
    uint32_t packed = 0;
    uint32_t weight = 0x1000000;
    size_t start = 0;
    for (;;) {
        size_t dot = version.find('.', start);
        std::string component = version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // strtol reads each component's leading digits, and text without them counts 0: "10.3"
        // packs to 0x0A030000.
        packed += uint32_t(std::strtol(component.c_str(), nullptr, 10)) * weight;
        weight >>= 8;
        if (dot == std::string::npos)
            return packed;
        start = dot + 1;
    }
}

KxConfiguration::KxConfiguration(const std::string& systemVersion)
{
    KXAssert(!sharedInstance, "Attempted to allocate a second instance of a singleton.");

    OSVersion_ = packSystemVersion(systemVersion);
    const GLubyte* extensions = glGetString(GL_EXTENSIONS);
    // Without a list, extensions_ stays empty and every later check returns false.
    if (extensions)
        extensions_ = reinterpret_cast<const char*>(extensions);
    else
        KXLOGERROR("KxConfiguration: the GL gives no extension list (is a context current?)");

    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &maxModelviewStackDepth_);
    // 0x04000000 is version 4.0 in the packed form.
    if (OSVersion_ >= 0x04000000 && checkForGLExtension("GL_APPLE_framebuffer_multisample"))
        glGetIntegerv(GL_MAX_SAMPLES_APPLE, &maxSamplesAllowed_);

    supportsPVRTC_ = checkForGLExtension("GL_IMG_texture_compression_pvrtc");
    supportsNPOT_ = checkForGLExtension("GL_APPLE_texture_2D_limited_npot");
    supportsBGRA8888_ = checkForGLExtension("GL_IMG_texture_format_BGRA8888") ||
                        checkForGLExtension("GL_APPLE_texture_format_BGRA8888") ||
                        checkForGLExtension("GL_EXT_texture_format_BGRA8888");
    supportsDiscardFramebuffer_ = checkForGLExtension("GL_EXT_discard_framebuffer");

    // A single glGetError after all the queries reports whether any of them raised an error.
    if (GLenum error = glGetError(); error != GL_NO_ERROR)
        KXLOG("OpenGL error 0x%04X in %s", error, "KxConfiguration::KxConfiguration");
}

bool KxConfiguration::checkForGLExtension(std::string_view name) const
{
    // An empty name would otherwise equal the empty entry between two consecutive spaces.
    if (name.empty())
        return false;
    std::string_view list = extensions_;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find(' ', start);
        if (end == std::string_view::npos)
            end = list.size();
        if (list.substr(start, end - start) == name)
            return true;
        // After the last entry, start passes the end of the list, and the loop stops.
        start = end + 1;
    }
    return false;
}
