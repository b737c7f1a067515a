// KxPlaySound: an instant action that plays a short sound of the sound manager when it starts,
// so that the sound comes at its moment in a sequence.
#pragma once

#include <string>

#include "engine/actions/KxActionInstant.h"

class KxPlaySound : public KxActionInstant {
public:
    explicit KxPlaySound(std::string soundName) : soundName_(std::move(soundName)) {}
    static KxRef<KxPlaySound> actionWithSound(const std::string& soundName);

    const std::string& soundName() const { return soundName_; }

    void startWithTarget(KxNode* target) override;
    KxRef<KxAction> copy() const override;

private:
    std::string soundName_;
};
