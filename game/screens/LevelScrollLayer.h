// LevelScrollLayer: the level list's scroller. A softer bounce-back than the plain list, and
// the touches it lets through go to the row buttons of the level list that gData keeps.
#pragma once

#include "game/widgets/ScrollLayer.h"

class LevelScrollLayer : public ScrollLayer {
public:
    static KxRef<LevelScrollLayer> node();

    void setupScrollVariables() override;

protected:
    // The level list's levelContainer; none while gData keeps no level list.
    ButtonContainer* rowContainer() const override;
};
