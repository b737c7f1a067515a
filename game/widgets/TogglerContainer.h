// TogglerContainer: a group of independent togglers, as ButtonContainer groups buttons: the
// screen forwards touch-downs and releases (GL coordinates) to it, and it refreshes every
// toggler's theme. The group keeps its togglers. Main thread only.
#pragma once

#include <vector>

#include "Toggler.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"

class TogglerContainer : public KxObject {
public:
    TogglerContainer() { myTogglers_.reserve(5); }
    ~TogglerContainer() override;
    static KxRef<TogglerContainer> container() { return kxMake<TogglerContainer>(); }

    void addToggler(Toggler* toggler);

    // Nothing while the group is hidden.
    void updateOnTouch(KxPoint location);
    void updateOnRelease(KxPoint location);

    // Frames and caption fonts of every toggler follow the current theme.
    void refreshTheme();
    void showContainer();
    void hideContainer();
    // Every toggler off; the argument is not read.
    void toggleContainerTo(bool);
    // Cleans up every toggler and lets go of them.
    void cleanup();

    bool hidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    const std::vector<KxRef<Toggler>>& myTogglers() const { return myTogglers_; }
    void setMyTogglers(std::vector<KxRef<Toggler>> togglers) { myTogglers_ = std::move(togglers); }

private:
    std::vector<KxRef<Toggler>> myTogglers_;
    bool hidden_ = false;
};
