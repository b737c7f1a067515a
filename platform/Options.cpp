/*
 * Parses argv into Options in one pass and stops at the first problem, with its message in error.
 * Flags only set booleans. The five valued options take the next argument, which must be present
 * and not look like an option, and each validates it. A final check ties --script to --headless.
 * usage and helpText return fixed strings.
 */
#include "Options.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace platform {

std::optional<Options> Options::parse(int argc, const char* const* argv, std::string& error)
{
    Options options;
    // Starts at 1 to skip the program name; a repeated option overwrites the earlier value.
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--headless") {
            options.headless = true;
            continue;
        }
        if (name == "--help") {
            options.help = true;
            continue;
        }
        if (name != "--frames" && name != "--scale" && name != "--documents" && name != "--config" &&
            name != "--script") {
            error = "unknown option " + std::string(name);
            return std::nullopt;
        }
        // An empty next argument counts as missing, so an empty string after --script fails here.
        if (i + 1 >= argc || argv[i + 1][0] == '\0') {
            error = std::string(name) + " needs a value";
            return std::nullopt;
        }
        // "--documents --config b" is a forgotten value, not a folder named "--config".
        if (std::string_view(argv[i + 1]).starts_with("--")) {
            error = std::string(name) + " needs a value, not the option " + argv[i + 1];
            return std::nullopt;
        }
        // The pre-increment consumes the value, so the loop resumes after it.
        const std::string value = argv[++i];
        if (name == "--documents") {
            options.documentsFolder = value;
        } else if (name == "--config") {
            options.configFolder = value;
        } else if (name == "--script") {
            options.script = value;
        } else if (name == "--scale") {
            if (value != "1" && value != "2") {
                error = "--scale must be 1 or 2";
                return std::nullopt;
            }
            // Only "1" or "2" reach this line, so the digit's offset from '0' is the scale.
            options.scale = value[0] - '0';
        } else {
            // The only name left here is --frames.
            char* end = nullptr;
            // errno is cleared so a stale value cannot look like a range error. strtol sets ERANGE
            // beyond the range of long.
            errno = 0;
            const long frames = std::strtol(value.c_str(), &end, 10);
            // *end rejects trailing text such as "10x" and an empty number; frames < 1 rejects 0
            // and negatives.
            if (errno != 0 || *end != '\0' || frames < 1) {
                error = "--frames needs a whole number of at least 1";
                return std::nullopt;
            }
            options.frames = frames;
        }
    }
    // Checked after the loop, so --script may come before or after --headless.
    if (!options.script.empty() && !options.headless) {
        error = "--script needs --headless";
        return std::nullopt;
    }
    return options;
}

const char* Options::usage()
{
    return "usage: quorbit [--headless] [--frames N] [--scale 1|2] [--documents DIR] [--config DIR] "
           "[--script FILE] [--help]";
}

const char* Options::helpText()
{
    return "usage: quorbit [options]\n"
           "  --headless        no window: draw into an off-screen framebuffer (no display needed)\n"
           "  --frames N        exit after N frames\n"
           "  --scale 1|2       screen scale: a 480 x 320 or 960 x 640 window (resizable, kept aspect)\n"
           "  --documents DIR   documents folder (default ~/.local/share/quorbit)\n"
           "  --config DIR      settings folder (default ~/.config/quorbit)\n"
           "  --script FILE     with --headless: play a script on a fake clock, then exit (see below)\n"
           "  --help            the options and the script lines\n"
           "\n"
           "Script lines, one command a line (# starts a comment):\n"
           "  wait SECONDS                 let the game run that long\n"
           "  tap X Y                      touch down and lift (held 0.05 s)\n"
           "  swipe left|right|up|down     a 100-point swipe from the middle of the screen\n"
           "  shot FILE.png                save the screen as the window shows it (opaque, 480 x 320 x scale)\n"
           "  expect-scene NAME            the running scene is of class NAME (e.g. MenuScene)\n"
           "Points are in the landscape 480 x 320 game space: x from the left edge, y from the\n"
           "bottom edge, at either scale. Scenes change between frames: wait a little after the\n"
           "tap that changes one. The exit status is 1 when an expectation fails, a shot cannot be\n"
           "written or the game ends first, 2 for a script that does not parse.\n";
}

} // namespace platform
