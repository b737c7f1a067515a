// UserDefaults: the user's settings as typed values under string keys, kept in memory and
// written by synchronize() as a property list (XML, or binary where XML cannot hold them or would
// not read back), atomically, so a crash leaves the old or the new settings and never a broken
// file. Safe to use from any thread.
//
// The shared instance keeps its file in the config folder ("defaults.plist"). A file that
// does not parse as a dictionary is kept aside (DamagedFile: "<file>.corrupt", told to its
// observer), and the settings start empty. Settings that cannot be written (the folder refuses
// them, or no list of them would read back) stay pending in memory and leave the file as it was,
// so the run goes on with them; the write failure handler hears of the first failure, and why.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "KxValue.h"

namespace platform {

class UserDefaults {
public:
    // Loads the settings stored at path (none when the file is missing).
    explicit UserDefaults(std::string path);

    // The application's settings, made on first use from the config folder.
    static UserDefaults& standardUserDefaults();
    // Drops the shared instance without saving it; the next use reads the file again.
    static void resetStandardUserDefaults();
    static constexpr const char* kFileName = "defaults.plist";

    const std::string& path() const { return path_; }

    // The value set under the key, else the registered fallback, else null.
    KxValue objectForKey(std::string_view key) const;
    // Setting null removes the key.
    void setObject(KxValue value, std::string_view key);
    void removeObjectForKey(std::string_view key);

    // Numbers and numeric strings convert; anything else gives 0 / false / empty.
    bool boolForKey(std::string_view key) const;
    int64_t integerForKey(std::string_view key) const;
    float floatForKey(std::string_view key) const;
    double doubleForKey(std::string_view key) const;
    std::string stringForKey(std::string_view key) const;
    KxValue::Data dataForKey(std::string_view key) const;
    KxValue::Array arrayForKey(std::string_view key) const;
    KxValue::Dictionary dictionaryForKey(std::string_view key) const;

    void setBool(bool value, std::string_view key) { setObject(value, key); }
    void setInteger(int64_t value, std::string_view key) { setObject(value, key); }
    void setFloat(float value, std::string_view key) { setObject(value, key); }
    void setDouble(double value, std::string_view key) { setObject(value, key); }

    // Fallback values for keys that hold nothing; they stay in memory and are never written.
    // Registering a key again replaces its fallback.
    void registerDefaults(const KxValue& dictionary);

    // Writes the settings when they changed since the last write; false when writing failed
    // (the changes stay pending).
    bool synchronize();
    // Called with the file's path and why it was not written (no list of the settings reads
    // back, or the file could not be written), on the thread that synchronized and after the
    // lock is let go, at the first write that fails once it is set: a folder that cannot be
    // written needs saying only once.
    using WriteFailureHandler = std::function<void(const std::string& path, KxValue::WriteFailure failure)>;
    void setWriteFailureHandler(WriteFailureHandler handler);

private:
    void load();

    std::string path_;
    mutable std::mutex mutex_;
    KxValue values_ = KxValue::Dictionary{};
    KxValue registered_ = KxValue::Dictionary{};
    bool dirty_ = false;
    WriteFailureHandler writeFailureHandler_;
    bool failureTold_ = false;
};

} // namespace platform
