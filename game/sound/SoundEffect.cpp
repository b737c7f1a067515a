/*
 * Wraps one platform system-sound id; id 0 marks a silent effect, which plays nothing and disposes
 * nothing.
 */
#include "SoundEffect.h"

#include "platform/KxLog.h"

KxRef<SoundEffect> SoundEffect::soundEffectWithContentsOfFile(const std::string& path)
{
    // An empty path, which a missing resource gives, is refused before the backend is asked.
    if (path.empty()) {
        KXLOG("NSURL is nil for path: %s", path.c_str());
        return nullptr;
    }
    platform::SoundId id = 0;
    int status = platform::Audio::shared().createSystemSound(path, &id);
    // Any nonzero status from the backend is a load failure, logged with the path.
    if (status != 0) {
        KXLOG("Error %d loading sound at path: %s", status, path.c_str());
        return nullptr;
    }
    return KxRef<SoundEffect>::adopt(new SoundEffect(id));
}

KxRef<SoundEffect> SoundEffect::silentEffect()
{
    return KxRef<SoundEffect>::adopt(new SoundEffect(0));
}

SoundEffect::~SoundEffect()
{
    // A silent effect never had a system sound, so nothing is disposed.
    if (soundID_)
        platform::Audio::shared().disposeSystemSound(soundID_);
}

void SoundEffect::play() const
{
    if (soundID_)
        platform::Audio::shared().playSystemSound(soundID_);
}

void SoundEffect::playWithVibration() const
{
    if (soundID_)
        platform::Audio::shared().playAlertSound(soundID_);
}

void SoundEffect::vibrate()
{
    platform::Audio::shared().vibrate();
}
