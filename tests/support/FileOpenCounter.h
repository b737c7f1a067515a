// Counts the files the platform's readers open while it lives (platform::setFileOpenObserver),
// by path, whichever thread opens them. One counter at a time.
#pragma once

#include <string>

#include "platform/ReadFile.h"

class FileOpenCounter {
public:
    FileOpenCounter();
    ~FileOpenCounter();
    FileOpenCounter(const FileOpenCounter&) = delete;
    FileOpenCounter& operator=(const FileOpenCounter&) = delete;

    // How often the file at path was opened since the counter began.
    int opens(const std::string& path) const;

private:
    platform::FileOpenObserver previous_ = nullptr;
};
