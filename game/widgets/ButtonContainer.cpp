/*
 * Holds a list of buttons and passes touches, visibility changes, theme refreshes and tree
 * placement to each one in the order it was added. Touches go through forward, which does nothing
 * while hidden_ is set. For the whole pass it keeps both the group and the current button
 * referenced.
 */
#include "ButtonContainer.h"

void ButtonContainer::addButton(ButtonSprite* button)
{
    myButtons_.emplace_back(button);
}

template <class F>
void ButtonContainer::forward(F call)
{
    if (hidden_)
        return;
    KxRef<ButtonContainer> keepAlive(this);
    // The loop indexes and rereads size() on each step, so an action that empties myButtons_
    // (through cleanup or removeAllButtons) ends the loop instead of invalidating an iterator.
    for (size_t i = 0; i < myButtons_.size(); ++i) {
        KxRef<ButtonSprite> button = myButtons_[i];
        call(button.get());
    }
}

void ButtonContainer::updateOnTouch(KxPoint location)
{
    forward([location](ButtonSprite* button) { button->OnTouch(location); });
}

void ButtonContainer::updateOnMove(KxPoint location)
{
    forward([location](ButtonSprite* button) { button->OnMove(location); });
}

void ButtonContainer::updateOnRelease(KxPoint location)
{
    forward([location](ButtonSprite* button) { button->OnRelease(location); });
}

void ButtonContainer::showContainer()
{
    for (auto& button : myButtons_)
        button->showMe();
    hidden_ = false;
}

void ButtonContainer::hideContainer()
{
    for (auto& button : myButtons_)
        button->hideMe();
    hidden_ = true;
}

void ButtonContainer::refreshTheme()
{
    for (auto& button : myButtons_)
        button->refreshThemeImages();
    // Rebuilt labels come back with the normal label left visible, so a hidden group has to hide
    // its buttons again.
    if (hidden_)
        hideContainer();
}

void ButtonContainer::addLabelsToNode(KxNode* node, int z)
{
    for (auto& button : myButtons_)
        button->addLabelsToNode(node, z);
}

void ButtonContainer::addSpritesToNode(KxNode* node, int z)
{
    for (auto& button : myButtons_)
        button->addSpritesToNode(node, z);
}

void ButtonContainer::removeContainerFromNode(KxNode*, bool withCleanup)
{
    for (auto& button : myButtons_) {
        button->removeAllSpritesFromParentWithCleanup(withCleanup);
        button->removeAllLabelsFromParentWithCleanup(withCleanup);
    }
}

void ButtonContainer::removeAllButtons()
{
    myButtons_.clear();
}

void ButtonContainer::cleanup()
{
    // The buttons are moved out first, so the group is already empty while each button's cleanup
    // runs.
    std::vector<KxRef<ButtonSprite>> buttons = std::move(myButtons_);
    myButtons_.clear();
    for (auto& button : buttons)
        button->cleanup();
}
