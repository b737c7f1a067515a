// Collects what is logged while it lives, instead of printing it, so a test can check that a
// refused input was reported. One capture at a time.
#pragma once

#include <string>
#include <vector>

#include "platform/KxLog.h"

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& errors() const;
    const std::vector<std::string>& infos() const;
    // True when some error line contains the text.
    bool hasError(const std::string& text) const;
    // How many error lines contain the text.
    size_t errorsWith(const std::string& text) const;
    void clear();

private:
    KxLogSink previous_ = nullptr;
};
