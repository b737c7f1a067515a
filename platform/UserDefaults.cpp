#include "UserDefaults.h"

#include <filesystem>

#include "DamagedFile.h"
#include "Folders.h"
#include "KxLog.h"

namespace platform {

namespace {

std::mutex sharedMutex;
std::unique_ptr<UserDefaults> sharedDefaults;

} // namespace

UserDefaults::UserDefaults(std::string path) : path_(std::move(path))
{
    load();
}

void UserDefaults::load()
{
    std::error_code error;
    if (!std::filesystem::exists(path_, error))
        return;
    KxValue stored = KxValue::fromPropertyListFile(path_);
    if (stored.isDictionary()) {
        values_ = std::move(stored);
        return;
    }
    keptAs_ = keepDamagedFileAside(path_, error);
    if (!keptAs_.empty())
        KXLOGERROR("Settings file %s is unreadable; kept as %s, settings start empty", path_.c_str(),
                   keptAs_.c_str());
    else
        KXLOGERROR("Settings file %s is unreadable (%s); settings start empty", path_.c_str(),
                   error.message().c_str());
}

UserDefaults& UserDefaults::standardUserDefaults()
{
    std::lock_guard lock(sharedMutex);
    if (!sharedDefaults)
        sharedDefaults = std::make_unique<UserDefaults>(configFolder() + "/" + kFileName);
    return *sharedDefaults;
}

void UserDefaults::resetStandardUserDefaults()
{
    std::lock_guard lock(sharedMutex);
    sharedDefaults.reset();
}

KxValue UserDefaults::objectForKey(std::string_view key) const
{
    std::lock_guard lock(mutex_);
    const KxValue& value = values_[key];
    return value.isNull() ? registered_[key] : value;
}

void UserDefaults::registerDefaults(const KxValue& dictionary)
{
    std::lock_guard lock(mutex_);
    for (const auto& [key, value] : dictionary.dictionaryValue())
        registered_.set(key, value);
}

void UserDefaults::setObject(KxValue value, std::string_view key)
{
    std::lock_guard lock(mutex_);
    if (value.isNull()) {
        dirty_ = values_.remove(key) || dirty_;
        return;
    }
    if (values_[key] == value)
        return;
    values_.set(key, std::move(value));
    dirty_ = true;
}

void UserDefaults::removeObjectForKey(std::string_view key)
{
    setObject(KxValue(), key);
}

bool UserDefaults::boolForKey(std::string_view key) const { return objectForKey(key).boolValue(); }
int64_t UserDefaults::integerForKey(std::string_view key) const { return objectForKey(key).integerValue(); }
float UserDefaults::floatForKey(std::string_view key) const { return objectForKey(key).floatValue(); }
double UserDefaults::doubleForKey(std::string_view key) const { return objectForKey(key).doubleValue(); }
std::string UserDefaults::stringForKey(std::string_view key) const { return objectForKey(key).stringValue(); }
KxValue::Data UserDefaults::dataForKey(std::string_view key) const { return objectForKey(key).dataValue(); }
KxValue::Array UserDefaults::arrayForKey(std::string_view key) const { return objectForKey(key).arrayValue(); }

KxValue::Dictionary UserDefaults::dictionaryForKey(std::string_view key) const
{
    return objectForKey(key).dictionaryValue();
}

bool UserDefaults::synchronize()
{
    // The lock is held through the write so that two threads' writes land in the order of
    // their snapshots.
    std::lock_guard lock(mutex_);
    if (!dirty_)
        return true;
    if (!values_.writeToFile(path_))
        return false;
    dirty_ = false;
    return true;
}

} // namespace platform
