/*
 * Plays its named short sound through the sound-manager singleton the moment the action starts; a
 * copy is a fresh action with the same name.
 */
#include "KxPlaySound.h"

#include "soundManager.h"

KxRef<KxPlaySound> KxPlaySound::actionWithSound(const std::string& soundName)
{
    return kxMake<KxPlaySound>(soundName);
}

void KxPlaySound::startWithTarget(KxNode* target)
{
    KxActionInstant::startWithTarget(target);
    soundManager::getSingleton()->playShortSoundNamed(soundName_);
}

KxRef<KxAction> KxPlaySound::copy() const
{
    return actionWithSound(soundName_);
}
