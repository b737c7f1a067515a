// A music player (the audio-player stand-in): one track with a number of loops, a volume
// from 0 to 1, play, pause, stop, a current time that can be rewound, a playing flag and a
// callback when the track ends by itself. This base keeps the state and makes no sound:
// it is what a silent machine plays. Backends override the output hooks. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "KxObject.h"

namespace platform {

class AudioPlayer : public KxObject {
public:
    // Sent on the main thread when the track ends by itself (not by stop or pause).
    using FinishedCallback = std::function<void(AudioPlayer& player)>;

    explicit AudioPlayer(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    // -1 loops forever, 0 plays once, n plays n + 1 times.
    int numberOfLoops() const { return numberOfLoops_; }
    void setNumberOfLoops(int loops) { numberOfLoops_ = loops < -1 ? -1 : loops; }

    float volume() const { return volume_; }
    // Clamped to 0..1.
    void setVolume(float volume);

    bool prepareToPlay() { return true; }
    // Plays from the current time; answers whether playing started.
    bool play();
    // Stops playing and keeps the current time.
    void pause();
    // Stops playing and keeps the current time (rewinding is setCurrentTime(0)).
    void stop();
    bool isPlaying() const { return playing_; }

    double currentTime() const;
    void setCurrentTime(double seconds);

    void setFinishedCallback(FinishedCallback callback) { finished_ = std::move(callback); }

protected:
    // Output hooks of a backend. startOutput plays from currentTime_ and answers success.
    virtual bool startOutput() { return true; }
    virtual void pauseOutput() {}
    virtual void stopOutput() {}
    virtual void volumeChanged() {}
    virtual void seekOutput(double) {}
    // The output's position while it plays; the base keeps currentTime_ otherwise.
    virtual double outputTime() const { return currentTime_; }

    // A backend reports that the track ended by itself: not playing, rewound, callback.
    void finished();
    // A backend reports that the output was taken away (another track took the channel).
    void lostOutput(double position);

    double currentTime_ = 0;
    bool playing_ = false;

private:
    std::string path_;
    int numberOfLoops_ = 0;
    float volume_ = 1.0f;
    FinishedCallback finished_;
};

}  // namespace platform
