/*
 * Holds the process-wide audio backend in a function-local static, creating the SDL backend on the
 * first shared() call unless setShared installed one.
 */
#include "Audio.h"

#include "SdlAudio.h"

namespace platform {

namespace {

std::unique_ptr<Audio>& installed()
{
    static std::unique_ptr<Audio> backend;
    return backend;
}

}  // namespace

Audio& Audio::shared()
{
    if (!installed())
        installed() = std::make_unique<SdlAudio>();
    return *installed();
}

std::unique_ptr<Audio> Audio::setShared(std::unique_ptr<Audio> backend)
{
    return std::exchange(installed(), std::move(backend));
}

}  // namespace platform
