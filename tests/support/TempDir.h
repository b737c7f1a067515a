// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes away.
#pragma once

#include <string>

#include "platform/TemporaryFolder.h"

class TempDir {
public:
    TempDir();

    const std::string& path() const { return folder_.path(); }
    // path() + "/" + name.
    std::string file(const std::string& name) const;

private:
    platform::TemporaryFolder folder_{"kxtest"};
};
