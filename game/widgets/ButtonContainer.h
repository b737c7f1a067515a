// ButtonContainer: a group of themed buttons. A screen forwards every touch (in GL
// coordinates) to its groups, which pass it to every button in the order they were added, and
// shows, hides or theme-refreshes a whole group at once. The group owns its buttons; their
// images and labels belong to the tree and leave it only through cleanup. Main thread only.
#pragma once

#include <vector>

#include "ButtonSprite.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"

class ButtonContainer : public KxObject {
public:
    ButtonContainer() { myButtons_.reserve(5); }
    static KxRef<ButtonContainer> container() { return kxMake<ButtonContainer>(); }

    void addButton(ButtonSprite* button);

    // Nothing while the group is hidden. An action that empties the group ends the pass.
    void updateOnTouch(KxPoint location);
    void updateOnMove(KxPoint location);
    void updateOnRelease(KxPoint location);

    void showContainer();
    void hideContainer();
    // Every button follows the current theme; a hidden group hides its buttons again.
    void refreshTheme();

    void addLabelsToNode(KxNode* node, int z = 0);
    void addSpritesToNode(KxNode* node, int z);
    // Every button's image and labels out of the tree; the node is not used.
    void removeContainerFromNode(KxNode* node, bool withCleanup);
    // Lets go of the buttons; their images and labels stay in the tree.
    void removeAllButtons();
    // Takes every button's image and labels out of the tree and lets go of the buttons.
    void cleanup();

    bool hidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    const std::vector<KxRef<ButtonSprite>>& myButtons() const { return myButtons_; }
    void setMyButtons(std::vector<KxRef<ButtonSprite>> buttons) { myButtons_ = std::move(buttons); }

private:
    template <class F>
    void forward(F call);

    std::vector<KxRef<ButtonSprite>> myButtons_;
    bool hidden_ = false;
};
