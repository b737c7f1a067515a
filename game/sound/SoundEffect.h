// A short sound played through the platform's system-sound service; its sound id is disposed
// of with the object.
#pragma once

#include <string>

#include "platform/Audio.h"
#include "platform/KxRef.h"

class SoundEffect : public KxObject {
public:
    // The effect of the sound file at the path, or null (logged) when it cannot be loaded.
    static KxRef<SoundEffect> soundEffectWithContentsOfFile(const std::string& path);
    // An effect that plays nothing: the stand-in of a sound that could not be loaded.
    static KxRef<SoundEffect> silentEffect();

    bool isSilent() const { return soundID_ == 0; }

    void play() const;
    // Plays as an alert sound, with a vibration where the device has one.
    void playWithVibration() const;
    static void vibrate();

protected:
    ~SoundEffect() override;

private:
    explicit SoundEffect(platform::SoundId soundID) : soundID_(soundID) {}

    platform::SoundId soundID_ = 0;
};
