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
