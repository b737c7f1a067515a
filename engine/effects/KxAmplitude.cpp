/*
 * Bridges interval actions to the amplitude protocol. Each function checks at run time whether the
 * action also implements KxAmplitudeProtocol and forwards to it; otherwise it throws.
 */
#include "KxAmplitude.h"

#include "engine/actions/KxActionInterval.h"
#include "engine/support/KxException.h"

namespace {

[[noreturn]] void noAmplitude()
{
    throw KxException("IntervalAction (Amplitude)", "Abstract class needs implementation");
}

}  // namespace

float kxGetAmplitudeRate(const KxActionInterval* action)
{
    // This is a cross-cast, because the protocol is a separate base rather than a subclass of
    // KxActionInterval. A null action also ends in the throw.
    if (auto* amplitude = dynamic_cast<const KxAmplitudeProtocol*>(action))
        return amplitude->amplitudeRate();
    noAmplitude();
}

void kxSetAmplitudeRate(KxActionInterval* action, float amplitudeRate)
{
    if (auto* amplitude = dynamic_cast<KxAmplitudeProtocol*>(action))
        return amplitude->setAmplitudeRate(amplitudeRate);
    noAmplitude();
}
