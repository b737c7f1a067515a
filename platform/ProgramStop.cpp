#include "ProgramStop.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "Application.h"
#include "TextWrap.h"

namespace platform {

namespace {

// The message box sizes itself to its longest line and never wraps: lines that fit a small
// screen.
constexpr size_t kBoxLineWidth = 72;

} // namespace

void stopProgram(const std::string& line, int status)
{
    std::fprintf(stderr, "quorbit: %s\n", line.c_str());
    std::fflush(nullptr);
    const Application* application = Application::sharedApplication();
    // No parent window: placed over a parent, the box lands beside the screen's middle where
    // no window manager places it; without one it is centred on the screen.
    if (application && application->window())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kProgramStopTitle, wrapText(line, kBoxLineWidth).c_str(), nullptr);
    std::_Exit(status);
}

} // namespace platform
