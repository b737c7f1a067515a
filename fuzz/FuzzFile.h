// FuzzFile: a fuzz input written to a file, for targets that read it back through a file
// loader. The file lies in the system's temporary folder ($TMPDIR, else /tmp), is named after
// the target and the process (parallel fuzzing jobs never share one) and is removed when the
// object goes. A file that cannot be written aborts: the run would test nothing.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

class FuzzFile {
public:
    FuzzFile(const std::string& name, const uint8_t* data, size_t size)
    {
        std::error_code error;
        std::filesystem::path folder = std::filesystem::temp_directory_path(error);
        if (error)
            folder = "/tmp";
        path_ = (folder / (name + "." + std::to_string(getpid()))).string();
        FILE* out = std::fopen(path_.c_str(), "wb");
        if (!out || (size > 0 && std::fwrite(data, 1, size, out) != size) || std::fclose(out) != 0)
            std::abort();
    }
    ~FuzzFile() { std::remove(path_.c_str()); }
    FuzzFile(const FuzzFile&) = delete;
    FuzzFile& operator=(const FuzzFile&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
