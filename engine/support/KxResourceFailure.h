// What the engine does with a resource file that is there but cannot be used (a texture,
// a sprite sheet's frame list, a bitmap font that does not decode, or any other file whose
// loader reports it here): when a handler is installed, it gets the file's path and the
// reason, the first error line the load logged (the lines after it, which tell what failed
// in turn, are dropped). Without a handler, and for a file that is missing, the load's error
// lines are logged as they were. The handler is called on the loading thread.
#pragma once

#include <string>

#include "platform/KxLog.h"

using KxResourceFailureHandler = void (*)(const std::string& path, const std::string& reason);

// Installs the handler (null: none, the errors are logged). Returns the one it replaces.
KxResourceFailureHandler kxSetResourceFailureHandler(KxResourceFailureHandler handler);

// Hands the file at the full path to the handler when there is one and anything has the file's
// name (not only a regular file: a folder, a pipe, a link to nothing in its place too), with
// the first line the capture held since the load began as the reason; else the lines stay
// in the capture.
void kxReportUnusableResource(const std::string& path, KxLogCapture& loadErrors);
