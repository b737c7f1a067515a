/*
 * Keeps settings in a KxValue dictionary behind a mutex, with a second dictionary of registered
 * fallbacks used only when a key's own value is null. setObject marks the settings dirty only on a
 * real change. synchronize writes under the lock and clears the dirty flag only on success. The
 * shared instance sits in a static unique_ptr under its own mutex, so it can be dropped and built
 * again from the file.
 */
#include "UserDefaults.h"

#include "DamagedFile.h"
#include "Folders.h"
#include "KxNeverDestroyed.h"

namespace platform {

namespace {

// Guards only the creation and reset of the shared pointer, not any instance's values.
std::mutex sharedMutex;

std::unique_ptr<UserDefaults>& sharedDefaults()
{
    static KxNeverDestroyed<std::unique_ptr<UserDefaults>> defaults;
    return defaults.get();
}

} // namespace

UserDefaults::UserDefaults(std::string path) : path_(std::move(path))
{
    // Loaded in the constructor, before any other thread can reach the object.
    load();
}

void UserDefaults::load()
{
    // The predicate accepts only a dictionary. A null result leaves values_ as the empty
    // dictionary from its initializer.
    KxValue stored = readPlayerPropertyList(path_, DamagedFileKind::Settings,
                                            [](const KxValue& value) { return value.isDictionary(); });
    if (!stored.isNull())
        values_ = std::move(stored);
}

UserDefaults& UserDefaults::standardUserDefaults()
{
    std::lock_guard lock(sharedMutex);
    std::unique_ptr<UserDefaults>& defaults = sharedDefaults();
    // The path is "<config folder>/defaults.plist".
    if (!defaults)
        defaults = std::make_unique<UserDefaults>(configFolder() + "/" + kFileName);
    // The reference is valid only until resetStandardUserDefaults destroys this instance.
    return *defaults;
}

void UserDefaults::resetStandardUserDefaults()
{
    std::lock_guard lock(sharedMutex);
    sharedDefaults().reset();
}

KxValue UserDefaults::objectForKey(std::string_view key) const
{
    std::lock_guard lock(mutex_);
    const KxValue& value = values_[key];
    // A null stored value falls back to the registered one.
    return value.isNull() ? registered_[key] : value;
}

void UserDefaults::registerDefaults(const KxValue& dictionary)
{
    std::lock_guard lock(mutex_);
    // Each key given replaces its fallback; registered keys not in the dictionary keep theirs.
    for (const auto& [key, value] : dictionary.dictionaryValue())
        registered_.set(key, value);
}

void UserDefaults::setObject(KxValue value, std::string_view key)
{
    std::lock_guard lock(mutex_);
    if (value.isNull()) {
        // remove reports whether a key went away; the "|| dirty_" keeps an earlier pending change
        // dirty when nothing was removed.
        dirty_ = values_.remove(key) || dirty_;
        return;
    }
    // Setting an equal value is skipped so it causes no write.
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

void UserDefaults::setWriteFailureHandler(WriteFailureHandler handler)
{
    std::lock_guard lock(mutex_);
    writeFailureHandler_ = std::move(handler);
}

bool UserDefaults::synchronize()
{
    // The handler is copied under the lock and called after it is released, so the handler can
    // call back into this object without deadlocking on the non-recursive mutex.
    WriteFailureHandler tell;
    KxValue::WriteFailure failure = KxValue::WriteFailure::None;
    {
        // The lock is held through the write so that two threads' writes land in the order of
        // their snapshots.
        std::lock_guard lock(mutex_);
        if (!dirty_)
            return true;
        if (values_.writeToFile(path_, KxValue::Format::XmlOrBinary, failure)) {
            dirty_ = false;
            return true;
        }
        // failureTold_ is never reset, not even by a later successful write, so the handler hears
        // of one failure in the object's life. A failure before any handler is set does not count.
        if (writeFailureHandler_ && !failureTold_) {
            failureTold_ = true;
            tell = writeFailureHandler_;
        }
    }
    // path_ is read outside the lock; only the constructor sets it.
    if (tell)
        tell(path_, failure);
    return false;
}

} // namespace platform
