/*
 * Keeps a player's state in the base and forwards each change to the backend's output hooks;
 * playing_ decides whether the time comes from outputTime() or the stored currentTime_, which
 * pause, stop and lostOutput capture.
 */
#include "AudioPlayer.h"

#include <algorithm>

#include "KxRef.h"

namespace platform {

void AudioPlayer::setVolume(float volume)
{
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    volumeChanged();
}

bool AudioPlayer::play()
{
    if (playing_)
        return true;
    playing_ = startOutput();
    return playing_;
}

void AudioPlayer::pause()
{
    if (!playing_)
        return;
    currentTime_ = outputTime();
    playing_ = false;
    pauseOutput();
}

void AudioPlayer::stop()
{
    if (playing_)
        currentTime_ = outputTime();
    playing_ = false;
    stopOutput();
}

double AudioPlayer::currentTime() const
{
    return playing_ ? outputTime() : currentTime_;
}

void AudioPlayer::setCurrentTime(double seconds)
{
    currentTime_ = std::max(0.0, seconds);
    seekOutput(currentTime_);
}

void AudioPlayer::finished()
{
    playing_ = false;
    currentTime_ = 0;
    if (finished_) {
        // Holds a reference so that the callback may drop the last other one to this player
        // without destroying it mid-call.
        KxRef<AudioPlayer> keep(this);
        finished_(*this);
    }
}

void AudioPlayer::lostOutput(double position)
{
    currentTime_ = position;
    playing_ = false;
}

}  // namespace platform
