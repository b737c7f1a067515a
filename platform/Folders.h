// The user's folders: documents (the progress files, downloads, exported mail) in
// $XDG_DATA_HOME/quorbit (default ~/.local/share/quorbit), and settings in
// $XDG_CONFIG_HOME/quorbit (default ~/.config/quorbit). The application's --documents and
// --config options and tests replace them with setters. A folder is made (with its parents)
// when it is asked for.
#pragma once

#include <string>

namespace platform {

// The folder, made when missing; a failure to make it is logged and the path still returned,
// so the caller's later write fails with its own message.
std::string documentsFolder();
std::string configFolder();

// Whether a name given from outside (a pack's file name, a designer's) stays one plain file
// inside the folder it is put in: not empty, not "." or "..", no "/" and no NUL.
bool isPlainFileName(const std::string& name);

// An empty path returns to the default.
void setDocumentsFolder(std::string path);
void setConfigFolder(std::string path);

// The defaults, from the environment as it is now.
std::string defaultDocumentsFolder();
std::string defaultConfigFolder();

} // namespace platform
