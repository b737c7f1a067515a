// The amplitude protocol of interval actions: effects with an amplitude scale it by an
// amplitude rate (1.0 after init), which the amplitude wrappers drive over time.
// kxGetAmplitudeRate / kxSetAmplitudeRate work on any interval action and throw
// "IntervalAction (Amplitude)" / "Abstract class needs implementation" on one without.
#pragma once

class KxActionInterval;

class KxAmplitudeProtocol {
public:
    virtual ~KxAmplitudeProtocol() = default;
    virtual float amplitudeRate() const = 0;
    virtual void setAmplitudeRate(float amplitudeRate) = 0;
};

float kxGetAmplitudeRate(const KxActionInterval* action);
void kxSetAmplitudeRate(KxActionInterval* action, float amplitudeRate);

// The amplitude and its rate, for the effects that have them.
class KxAmplitudeProperty : public KxAmplitudeProtocol {
public:
    explicit KxAmplitudeProperty(float amplitude) : amplitude_(amplitude) {}

    float amplitude() const { return amplitude_; }
    void setAmplitude(float amplitude) { amplitude_ = amplitude; }
    float amplitudeRate() const override { return amplitudeRate_; }
    void setAmplitudeRate(float amplitudeRate) override { amplitudeRate_ = amplitudeRate; }

protected:
    // amplitude * amplitudeRate
    float scaledAmplitude() const { return amplitude_ * amplitudeRate_; }

    float amplitude_ = 0;
    float amplitudeRate_ = 1.0f;
};
