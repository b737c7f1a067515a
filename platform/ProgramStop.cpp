#include "ProgramStop.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "Application.h"
#include "Window.h"

namespace platform {

namespace {

// The message box sizes itself to its longest line and never wraps: the line is broken at
// spaces into lines that fit a small screen (a word longer than that stays whole).
std::string wrapped(const std::string& line)
{
    constexpr size_t kWidth = 72;
    std::string text;
    size_t lineStart = 0;
    size_t start = 0;
    while (start < line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string::npos)
            end = line.size();
        if (text.size() > lineStart && text.size() - lineStart + 1 + (end - start) > kWidth) {
            text += '\n';
            lineStart = text.size();
        } else if (text.size() > lineStart) {
            text += ' ';
        }
        text.append(line, start, end - start);
        start = end + 1;
    }
    return text;
}

} // namespace

void stopProgram(const std::string& line, int status)
{
    std::fprintf(stderr, "quorbit: %s\n", line.c_str());
    std::fflush(nullptr);
    const Application* application = Application::sharedApplication();
    if (const Window* window = application ? application->window() : nullptr)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kProgramStopTitle, wrapped(line).c_str(), window->sdlWindow());
    std::_Exit(status);
}

} // namespace platform
