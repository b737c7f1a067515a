#include "Options.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace platform {

std::optional<Options> Options::parse(int argc, const char* const* argv, std::string& error)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--headless") {
            options.headless = true;
            continue;
        }
        if (name != "--frames" && name != "--scale" && name != "--documents" && name != "--config") {
            error = "unknown option " + std::string(name);
            return std::nullopt;
        }
        if (i + 1 >= argc || argv[i + 1][0] == '\0') {
            error = std::string(name) + " needs a value";
            return std::nullopt;
        }
        const std::string value = argv[++i];
        if (name == "--documents") {
            options.documentsFolder = value;
        } else if (name == "--config") {
            options.configFolder = value;
        } else if (name == "--scale") {
            if (value != "1" && value != "2") {
                error = "--scale must be 1 or 2";
                return std::nullopt;
            }
            options.scale = value[0] - '0';
        } else {
            char* end = nullptr;
            errno = 0;
            const long frames = std::strtol(value.c_str(), &end, 10);
            if (errno != 0 || *end != '\0' || frames < 1) {
                error = "--frames needs a whole number of at least 1";
                return std::nullopt;
            }
            options.frames = frames;
        }
    }
    return options;
}

const char* Options::usage()
{
    return "usage: quorbit [--headless] [--frames N] [--scale 1|2] [--documents DIR] [--config DIR]";
}

} // namespace platform
