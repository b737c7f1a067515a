// KxConfiguration: what the OpenGL ES implementation and the system offer, read once when the
// shared configuration is first asked for. That first request must come while a GL context
// is current (the OpenGL view makes it right after making its context current).
//
// The GL's extension list is copied, so later checks need no context. The multisample limit is
// read only on system version 4.0 and later and only when the GL lists
// GL_APPLE_framebuffer_multisample (any other GL would refuse the query). BGRA8888 support is
// either of the IMG and APPLE extensions or the EXT one (Mesa lists only the last).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/KxObject.h"

class KxConfiguration : public KxObject {
public:
    // Made on first use from the current GL context and the device's system version.
    static KxConfiguration* sharedConfiguration();
    // Drops the shared configuration; the next sharedConfiguration reads everything again.
    static void purgeSharedConfiguration();

    // Reads the current GL context; asserts when the shared configuration already exists.
    explicit KxConfiguration(const std::string& systemVersion);

    int maxTextureSize() const { return maxTextureSize_; }
    int maxModelviewStackDepth() const { return maxModelviewStackDepth_; }
    bool supportsPVRTC() const { return supportsPVRTC_; }
    bool supportsNPOT() const { return supportsNPOT_; }
    bool supportsBGRA8888() const { return supportsBGRA8888_; }
    bool supportsDiscardFramebuffer() const { return supportsDiscardFramebuffer_; }
    // The system version packed as major << 24 | minor << 16 | patch << 8.
    uint32_t OSVersion() const { return OSVersion_; }
    int maxSamplesAllowed() const { return maxSamplesAllowed_; }

    // True when name is one whole entry of the GL's extension list.
    bool checkForGLExtension(std::string_view name) const;

    // "4.2.1" -> 0x04020100: each component's leading number times 0x1000000, 0x10000, 0x100,
    // 1; components after the fourth count nothing.
    static uint32_t packSystemVersion(const std::string& version);

private:
    int maxTextureSize_ = 0;
    int maxModelviewStackDepth_ = 0;
    bool supportsPVRTC_ = false;
    bool supportsNPOT_ = false;
    bool supportsBGRA8888_ = false;
    bool supportsDiscardFramebuffer_ = false;
    uint32_t OSVersion_ = 0;
    int maxSamplesAllowed_ = 0;
    std::string extensions_;
};
