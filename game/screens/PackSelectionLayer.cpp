/*
 * Builds the pack list on top of ListLayer. init sizes the PackScrollLayer from the pack count and
 * adds the fixed title and Back button. Each onEnter reads every pack's completion from
 * FileReader, reports the whole list to Game Center and adds one row per pack up to kMaxRows;
 * onExit removes the rows again. A row's state comes from its own percentage and the one before
 * it, and an open row's touch area stores the pack index in gData and switches to the level list.
 */
#include "PackSelectionLayer.h"
#include "game/screens/KeptScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "LevelSelectionScene.h"
#include "MenuScene.h"
#include "engine/core/KxDirector.h"
#include "game/core/DebugLevel.h"
#include "game/core/gData.h"
#include "game/levels/FileReader.h"
#include "game/online/GameCenterHandler.h"
#include "platform/KxLog.h"
#include "platform/KxNumber.h"

namespace {

// Row 1 lies at 285, each next row 60 lower.
constexpr float kRowTop = 345;
constexpr float kRowPitch = 60;
// The scroll height per pack resource.
constexpr float kScrollPerPack = 30;
constexpr float kTouchAreaScaleY = 27;
constexpr int kRegularRows = 6;
// Both thresholds are strict: a previous pack at exactly 50 unlocks the next one, and a pack at
// exactly 99.9 is not completed.
constexpr float kUnlockPercentage = 50;
constexpr float kCompletedPercentage = 99.9f;

const char* rowPicture(int state)
{
    // Every other state, including open, gets the normal picture.
    switch (state) {
    case PackSelectionLayer::kPackLocked: return "menu_pack_locked.png";
    case PackSelectionLayer::kPackCompleted: return "menu_pack_completed.png";
    default: return "menu_pack_normal.png";
    }
}

}  // namespace

KxRef<PackSelectionLayer> PackSelectionLayer::node()
{
    KxRef<PackSelectionLayer> layer = kxMake<PackSelectionLayer>();
    layer->init();
    return layer;
}

void PackSelectionLayer::init()
{
    KxRef<PackScrollLayer> scroll = PackScrollLayer::node();
    // With 9 packs, the scroll height is 9 × 30 = 270.
    scroll->setupScrollHeight(float(FileReader::getSingleton()->calculatePackCount()) * kScrollPerPack);
    buildFixedParts(scroll.get(), "Select pack", KxPointMake(211.2f, 16), &PackSelectionLayer::goBack);
}

PackSelectionLayer::~PackSelectionLayer()
{
    GAMELOG_DEBUG("PACK SELECTION LAYER DEALLOC");
    if (scroll())
        scroll()->removeAllChildrenWithCleanup(true);
    // gData's pointer is cleared only while it still names this layer, so a newer pack layer
    // stored since stays; gData::exists guards the case where the singleton is already gone.
    if (gData::exists() && gData::getSingleton()->packLayer() == this)
        gData::getSingleton()->setPackLayer(nullptr);
    GAMELOG_DEBUG("PACK SELECTION LAYER DEALLOC ENDED");
}

void PackSelectionLayer::onEnter()
{
    ListLayer::onEnter();
    reloadLayer();
    prepareRows();

    FileReader* reader = FileReader::getSingleton();
    const int packs = reader->calculatePackCount();
    std::vector<float> percentages;
    // One percentage for every pack, including those past kMaxRows, so Game Center is given them
    // all.
    for (int pack = 0; pack < packs; ++pack)
        percentages.push_back(reader->fetchCompletionPercentForPack(pack));
    GameCenterHandler::getSingleton()->handlePackPercentage(percentages);

    for (int n = 1; n <= std::min(packs, kMaxRows); ++n) {
        // Row n's own percentage is at index n − 1 and the previous pack's at n − 2; for row 1 the
        // index is clamped to 0, and that value goes unused because row 1 is passed kPackOpen.
        const float previous = percentages[size_t(std::max(n - 2, 0))];
        if (n == 1)
            addPackWithType(kPackRegular, kPackOpen, n, percentages[0], previous, true);
        else if (n <= kRegularRows)
            addPackWithType(kPackRegular, kPackOpenAfterPrevious, n, percentages[size_t(n - 1)], previous, true);
        else
            addPackWithType(kPackExtra, kPackOpen, n, percentages[size_t(n - 1)], previous, true);
    }
    gData::getSingleton()->hideSpinner();
}

void PackSelectionLayer::onExit()
{
    ListLayer::onExit();
    removeRows();
}

void PackSelectionLayer::addPackWithType(int type, int withStatus, int withNumber, float withPercentage,
                                         float withPrevPercentage, bool asEnabled)
{
    // Row 1 sits at 345 − 60 = 285 and row 9 at 345 − 540 = −195.
    const float y = kRowTop - kRowPitch * float(withNumber);
    const std::string completion = makePercentage(withPercentage);

    // For example, in row 3, a previous pack at 49.5 gives locked; a previous pack at 50 with the
    // row's own pack at 100 gives completed; otherwise the row is open.
    int state = withStatus;
    if (withStatus == kPackOpen && withPercentage > kCompletedPercentage)
        state = kPackCompleted;
    else if (withStatus == kPackOpenAfterPrevious)
        state = withPrevPercentage < kUnlockPercentage ? kPackLocked
                : withPercentage > kCompletedPercentage ? kPackCompleted
                                                        : kPackOpen;

    // The index counts packs from 0; the clamp keeps a row number of 0 at pack 0.
    const int pack = std::max(withNumber - 1, 0);
    KxRef<KxNumber> argument = KxNumber::numberWithInt(pack);
    const std::string title =
        type == kPackExtra ? numbered("Extra %d", withNumber - kRegularRows) : numbered("Pack %d", withNumber);
    const char* font = asEnabled ? kRowFont : kRowFontDisabled;
    const char* dot = asEnabled ? "menu_dot_normal.png" : "menu_dot_disabled.png";

    FileReader::getSingleton()->performNecessaryUpdates(pack);

    const bool locked = state == kPackLocked;
    const KxPoint titleAt = KxPointMake(144, y);
    addRowPicture(rowPicture(state), KxPointMake(48, y), psLayer());
    addRowPicture("menu_black_line.png", KxPointMake(240, titleAt.y + 32), psLayer());
    addRowPicture(dot, KxPointMake(446.4f, y), psLayer());
    // Locked or disabled rows get their pictures and labels but no touch area, so they cannot be
    // opened.
    if (asEnabled && !locked)
        addTouchArea(KxPointMake(240, y), kTouchAreaScaleY, &PackSelectionLayer::showLevelsForPack, argument.get());
    addRowLabel(title, font, titleAt, kBlack);
    // A locked row shows red text instead of its completion; the (0, 0.5) anchor puts the label's
    // left edge at x 230.4.
    addRowLabel(locked ? "L O C K E D" : completion, font, KxPointMake(230.4f, y), locked ? kRed : kBlack,
                KxPointMake(0, 0.5f));
    KXLOG("PACK CREATED AT : (%.1f,%.1f)", titleAt.x, titleAt.y);
}

std::string PackSelectionLayer::makePercentage(float percentage)
{
    // For example, 49.7 gives round(99.4) / 2 = 49.5, cut to 49; 12.3 gives round(24.6) / 2 =
    // 12.5, cut to 12.
    const float nearestHalf = std::round(2 * percentage) / 2;
    return numbered("completed : %d%%", int(std::trunc(nearestHalf)));
}

void PackSelectionLayer::showLevelsForPack(KxObject* pack)
{
    auto* number = kxCast<KxNumber>(pack);
    gData* data = gData::getSingleton();
    // An argument that is not a number opens pack 0.
    data->setCurrPack(number ? number->intValue() : 0);
    KxDirector::sharedDirector()->replaceScene(LevelSelectionScene::sharedScene());
    data->showSpinner();
}

void PackSelectionLayer::goBack()
{
    KxDirector::sharedDirector()->replaceScene(keptScene<MenuScene>(&gData::menuScene, &gData::setMenuScene));
}

void PackSelectionLayer::disableScrolling()
{
    psLayer()->disable();
}

void PackSelectionLayer::enableScrolling()
{
    psLayer()->enable();
}

void PackSelectionLayer::changeScrollLayerPosBy(KxPoint delta)
{
    const KxPoint at = psLayer()->position();
    // For example, at y = 500 with a delta of 40, the position is clamped to 520.
    psLayer()->setPosition(KxPointMake(at.x, std::clamp(at.y + delta.y, -250.0f, 520.0f)));
}

void PackSelectionLayer::changeScrollLayerPosBy2(KxPoint delta)
{
    const KxPoint at = psLayer()->position();
    // Unlike changeScrollLayerPosBy, this applies no bounds.
    psLayer()->setPosition(KxPointMake(at.x, at.y + delta.y));
}
