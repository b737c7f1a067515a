// TemporaryFolder: a fresh folder of its own under the system's temporary folder ($TMPDIR, else
// /tmp), named after a prefix, removed with everything in it when the object goes.
#pragma once

#include <string>

namespace platform {

class TemporaryFolder {
public:
    // Empty path() when it could not be made (logged).
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace platform
