// Facts about the device the game runs on: its model name, the system version the game was
// made for, and an identifier made once and kept in the config folder (file "device-id"), so
// that the maker's server sees the same device on every run.
#pragma once

#include <string>
#include <utility>

namespace platform {

class Device {
public:
    // The device with its identifier in folder.
    explicit Device(std::string folder) : folder_(std::move(folder)) {}

    // The device of this run, keeping its identifier in the config folder (platform/Folders).
    static Device& currentDevice();

    static constexpr const char* kIdentifierFile = "device-id";

    std::string model() const { return "Desktop"; }
    std::string systemName() const { return "Linux"; }
    // "4.2.1" unless set: a test may stand in for another system.
    const std::string& systemVersion() const { return systemVersion_; }
    void setSystemVersion(std::string version) { systemVersion_ = std::move(version); }
    // 40 lowercase hexadecimal digits. Read from the folder's "device-id"; made and stored
    // when that is missing or malformed (a malformed one is kept aside first: DamagedFile).
    // When it cannot be stored it holds for this run only.
    const std::string& uniqueIdentifier();

private:
    std::string folder_;
    std::string identifier_;
    std::string systemVersion_ = "4.2.1";
};

} // namespace platform
