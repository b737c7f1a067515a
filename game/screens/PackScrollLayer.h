// PackScrollLayer: the pack list's scroller. A softer bounce-back than the plain list, and
// the touches it lets through go to the row buttons of the pack list that gData keeps.
#pragma once

#include "game/widgets/ScrollLayer.h"

class PackScrollLayer : public ScrollLayer {
public:
    static KxRef<PackScrollLayer> node();

    void setupScrollVariables() override;

protected:
    // The pack list's packContainer; none while gData keeps no pack list.
    ButtonContainer* rowContainer() const override;
};
