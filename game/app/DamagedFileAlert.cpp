/*
 * Fills a damaged-file message with the file's name, its folder and its kept name, then shows it
 * in an alert.
 */
#include "DamagedFileAlert.h"

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/AlertView.h"

void DamagedFileAlert::show(const char* title, const char* message, const std::string& path,
                            const std::string& keptAs)
{
    const std::filesystem::path file(path);
    const std::string name = file.filename().string();
    const std::string folder = file.parent_path().string();
    const std::string keptName = std::filesystem::path(keptAs).filename().string();
    // The format length plus the three strings and a terminator is enough room, since each %s is
    // replaced by one of them.
    std::vector<char> text(std::string_view(message).size() + name.size() + folder.size() + keptName.size() + 1);
    std::snprintf(text.data(), text.size(), message, name.c_str(), folder.c_str(), keptName.c_str());
    platform::AlertView::alertWithTitle(title, text.data(), nullptr, "OK")->show();
}
