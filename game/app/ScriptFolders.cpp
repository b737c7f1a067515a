/*
 * Fills each folder the options leave empty with a temporary folder this object keeps alive,
 * catching the termination signals before any folder exists.
 */
#include "ScriptFolders.h"

namespace {

bool fillIn(std::string& folder, const char* prefix, std::unique_ptr<platform::TemporaryFolder>& made,
            std::string& error)
{
    if (!folder.empty())
        return true;
    made = std::make_unique<platform::TemporaryFolder>(prefix);
    folder = made->path();
    if (!folder.empty())
        return true;
    error = std::string("cannot make a temporary folder for the script (") + prefix + ")";
    return false;
}

} // namespace

bool ScriptFolders::choose(platform::Options& options, std::string& error)
{
    if (!signals_)
        signals_.emplace();
    // The && stops at the first failure, so no config folder is made when the documents folder
    // could not be.
    return fillIn(options.documentsFolder, "quorbit-documents", documents_, error) &&
           fillIn(options.configFolder, "quorbit-config", config_, error);
}

void ScriptFolders::remove()
{
    documents_.reset();
    config_.reset();
    signals_.reset();
}
