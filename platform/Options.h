// The command-line options of the program, parsed once at start and read by whoever needs
// them (the application shell, the headless runner, the folders).
//
//   --headless        no window: draw into the framebuffer only
//   --frames N        exit after N presented frames (N >= 1)
//   --scale 1|2       the screen scale (pixels per point)
//   --documents DIR   the documents folder
//   --config DIR      the config folder (user defaults, device identifier)
//   --script FILE     with --headless: play the script on the fake clock (the headless runner)
//   --help            the options and the script lines
#pragma once

#include <optional>
#include <string>

namespace platform {

struct Options {
    bool headless = false;
    // 0: no limit.
    long frames = 0;
    int scale = 1;
    // Empty: the default folder.
    std::string documentsFolder;
    std::string configFolder;
    // Empty: no script.
    std::string script;
    bool help = false;

    // The options of argv (argv[0] is the program). Null, with the reason in error, for an
    // unknown option, a missing value or a value out of range.
    static std::optional<Options> parse(int argc, const char* const* argv, std::string& error);
    // One line listing the options, for error messages.
    static const char* usage();
    // What --help prints: every option and the lines a script may hold.
    static const char* helpText();
};

} // namespace platform
