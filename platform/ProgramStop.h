// ProgramStop: the end of the program on an error it cannot go on after (a resource that
// cannot be used). The line goes to standard error after "quorbit: "; while the
// application's window is open it is shown in the desktop's message box as well, and the
// program waits for the player to close it, so that a player who started the game from a
// desktop sees why its window goes. Headless, standard error alone. The program then ends at
// once with the status: a stop may come from deep inside a load, where nothing can be torn
// down in order.
#pragma once

#include <string>

namespace platform {

// The message box's title.
inline constexpr const char* kProgramStopTitle = "Quorbit stopped";

[[noreturn]] void stopProgram(const std::string& line, int status);

} // namespace platform
