// PackSelectionLayer: the pack list, one row per level pack of the application: packs 1 to 6
// ("Pack %d") and three extra packs ("Extra %d"), each with its completion from its progress
// file. Pack 1 and the extra packs are always open; each of packs 2 to 6 opens once the pack
// before it has reached 50 %; a pack above 99.9 % shows as completed. An open row opens that
// pack's level list, "Back" the main menu. Every entry rebuilds the rows from the progress
// files, makes the missing ones and reports every pack's completion to Game Center.
#pragma once

#include <string>

#include "ListLayer.h"
#include "PackScrollLayer.h"

class PackSelectionLayer : public ListLayer {
public:
    // Row kinds.
    static constexpr int kPackRegular = 10;
    static constexpr int kPackExtra = 11;
    // Row statuses: the state a row ends in, and "open if the previous pack reached 50 %".
    static constexpr int kPackLocked = 4;
    static constexpr int kPackOpen = 5;
    static constexpr int kPackCompleted = 6;
    static constexpr int kPackOpenAfterPrevious = 9;
    // Packs beyond this count get no row.
    static constexpr int kMaxRows = 9;

    ~PackSelectionLayer() override;

    static KxRef<PackSelectionLayer> node();
    void init();

    // Builds the rows and hides the loading overlay.
    void onEnter() override;
    // Removes the rows.
    void onExit() override;

    // One row: number counts from 1, percentages 0 to 100.
    void addPackWithType(int type, int withStatus, int withNumber, float withPercentage, float withPrevPercentage,
                         bool asEnabled);
    // "completed : N%", N the percentage brought to the nearest half and cut to a whole number.
    static std::string makePercentage(float percentage);
    // The argument is a KxNumber with the pack index counted from 0.
    void showLevelsForPack(KxObject* pack);
    void goBack();

    ButtonContainer* packContainer() const { return rows(); }
    void setPackContainer(ButtonContainer* container) { setRows(container); }
    PackScrollLayer* psLayer() const { return static_cast<PackScrollLayer*>(scroll()); }

    void disableScrolling();
    void enableScrolling();
    // Moves the list up by the point's y; the first keeps the offset within -250 ... 520.
    void changeScrollLayerPosBy(KxPoint delta);
    void changeScrollLayerPosBy2(KxPoint delta);
};
