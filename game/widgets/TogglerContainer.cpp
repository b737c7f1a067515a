/*
 * Holds togglers by reference and passes each call on to all of them; the hidden flag only gates
 * touch forwarding, while show and hide act on each toggler's image.
 */
#include "TogglerContainer.h"

#include "platform/KxLog.h"

TogglerContainer::~TogglerContainer()
{
    KXLOG("TogglerContainer DEALLOC STARTED");
    KXLOG("TogglerContainer DEALLOC FINISHED!");
}

void TogglerContainer::addToggler(Toggler* toggler)
{
    myTogglers_.emplace_back(toggler);
}

void TogglerContainer::updateOnTouch(KxPoint location)
{
    if (hidden_)
        return;
    // Every toggler gets the point and makes its own hit test, so togglers whose images overlap
    // all respond.
    for (size_t i = 0; i < myTogglers_.size(); ++i)
        myTogglers_[i]->OnTouch(location);
}

void TogglerContainer::updateOnRelease(KxPoint location)
{
    if (hidden_)
        return;
    for (size_t i = 0; i < myTogglers_.size(); ++i)
        myTogglers_[i]->OnRelease(location);
}

void TogglerContainer::refreshTheme()
{
    for (auto& toggler : myTogglers_) {
        toggler->refreshThemeImages();
        toggler->refreshThemeFonts();
    }
}

void TogglerContainer::showContainer()
{
    for (auto& toggler : myTogglers_)
        toggler->showMe();
    hidden_ = false;
}

void TogglerContainer::hideContainer()
{
    for (auto& toggler : myTogglers_)
        toggler->hideMe();
    hidden_ = true;
}

void TogglerContainer::toggleContainerTo(bool)
{
    for (auto& toggler : myTogglers_) {
        // changeStatusTo refuses a disabled toggler, which keeps its status.
        toggler->changeStatusTo(false);
        toggler->updateImages();
    }
    hidden_ = false;
}

void TogglerContainer::cleanup()
{
    KXLOG("TogglerContainer CLEANUP START");
    // The togglers are moved to a local list that keeps them referenced while each is cleaned up;
    // clear makes the moved-from member certainly empty.
    std::vector<KxRef<Toggler>> togglers = std::move(myTogglers_);
    myTogglers_.clear();
    for (auto& toggler : togglers)
        toggler->cleanup();
    KXLOG("TogglerContainer CLEANUP END!");
}
