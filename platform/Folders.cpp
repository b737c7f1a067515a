/*
 * Chooses the user's documents and config folders. A path given to a setter wins; otherwise the
 * path comes from the XDG variables or the home folder. The chosen folder is created on each
 * request. One mutex guards both overrides across threads.
 */
#include "Folders.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

#include "KxLog.h"

namespace platform {

namespace {

std::mutex overridesMutex;
std::string documentsOverride;
std::string configOverride;

std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    // With HOME unset or empty, the account's password entry gives the home folder, and "/tmp" is
    // used when that has none.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/tmp";
}

// An XDG base folder: the variable when it holds an absolute path, else home + fallback.
std::string xdgFolder(const char* variable, const char* fallback)
{
    const char* value = std::getenv(variable);
    // A relative value is ignored. Example: with XDG_CONFIG_HOME unset and HOME set to "/home/p",
    // this gives "/home/p/.config/quorbit".
    std::string base = value && value[0] == '/' ? std::string(value) : homeFolder() + fallback;
    return base + "/quorbit";
}

std::string made(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        KXLOGERROR("Cannot make folder %s: %s", folder.c_str(), error.message().c_str());
    return folder;
}

std::string chosen(const std::string& override, std::string (*fallback)())
{
    std::string folder;
    {
        std::lock_guard lock(overridesMutex);
        folder = override;
    }
    return made(folder.empty() ? fallback() : folder);
}

} // namespace

std::string defaultDocumentsFolder() { return xdgFolder("XDG_DATA_HOME", "/.local/share"); }
std::string defaultConfigFolder() { return xdgFolder("XDG_CONFIG_HOME", "/.config"); }

std::string documentsFolder() { return chosen(documentsOverride, defaultDocumentsFolder); }
std::string configFolder() { return chosen(configOverride, defaultConfigFolder); }

void setDocumentsFolder(std::string path)
{
    std::lock_guard lock(overridesMutex);
    documentsOverride = std::move(path);
}

void setConfigFolder(std::string path)
{
    std::lock_guard lock(overridesMutex);
    configOverride = std::move(path);
}

bool isPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

} // namespace platform
