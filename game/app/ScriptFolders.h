// ScriptFolders: the folders a headless script plays in. A script never plays in the player's
// own folders: the documents or settings folder it is not given (--documents, --config) is a
// fresh temporary folder, removed with all it holds when this object goes; a folder it is
// given is kept. From choose() until the folders are gone the termination signals are caught
// (TerminationSignals), before the application runs and after it as while it runs: a first
// one asks the run to end (one before it ends it before its launch), and a second one removes
// the folders as it ends the process.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Options.h"
#include "platform/TemporaryFolder.h"
#include "platform/TerminationSignals.h"

class ScriptFolders {
public:
    // Fills in the folders the options do not name; false, with the reason, when a temporary
    // folder cannot be made.
    bool choose(platform::Options& options, std::string& error);
    // Removes the temporary folders now, before the program ends without its exit handlers
    // (nothing of the game may ask for them afterwards), and puts back the signals' handlers.
    void remove();

private:
    // Made before the folders, gone after them.
    std::optional<platform::TerminationSignals> signals_;
    std::unique_ptr<platform::TemporaryFolder> documents_;
    std::unique_ptr<platform::TemporaryFolder> config_;
};
