// UnfinishedSaves: a run killed in the middle of a save leaves the save's temporary file in the
// documents folder (platform/AtomicFile). At launch the game clears those of the files it
// saves there: the progress files of its packs, the settings dictionary, the services' state
// and the downloaded pictures. Anything else in the folder stays.
#pragma once

#include <string_view>

// Whether the game saves a file of that name in the documents folder. The packs are read
// only for a name that is none of the fixed ones.
bool isSavedDocument(std::string_view name);

// Removes the unfinished saves from the documents folder; returns how many went.
int removeUnfinishedSaves();
