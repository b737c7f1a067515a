/*
 * Builds the loss and win boxes once, in the constructor, as button groups whose sprites sit on
 * one shared sheet, and switches between them each time setProperMenu is called at the end of an
 * attempt. A win runs a timed chain. prepareTrophy decides whether the award animates,
 * prepareStarsAndTrophy stages the star pop-ins after it and returns when they end, and that time
 * becomes the stamp's delay. The star and award sprites stay on sheetMain_ and in stars_ and
 * trophies_ until the next setProperMenu or reloadLevel removes them. The button handlers rebuild
 * or leave the level through the GameLayer held by gData, then detach this layer.
 */
#include "AfterLevelLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/actions/KxDelayTime.h"
#include "engine/actions/KxEaseRateAction.h"
#include "engine/actions/KxScale.h"
#include "engine/actions/KxSequence.h"
#include "engine/actions/KxVisibility.h"
#include "engine/core/KxDirector.h"
#include "engine/core/KxScene.h"
#include "game/app/Settings.h"
#include "game/core/DebugLevel.h"
#include "game/core/GameLayer.h"
#include "game/core/blocks/BlockType.h"
#include "game/core/gData.h"
#include "game/levels/FileReader.h"
#include "game/online/GameCenterHandler.h"
#include "game/online/OpenFeintHandler.h"
#include "game/screens/EditorLayer.h"
#include "game/screens/GUILayer.h"
#include "game/screens/LevelSelectionScene.h"
#include "game/screens/PopupLayer.h"
#include "game/sound/KxPlaySound.h"
#include "game/theme/TextureLoader.h"
#include "game/widgets/BSNewLargeButton.h"
#include "game/widgets/ButtonContainer.h"
#include "platform/KxAssert.h"

namespace {

constexpr int kLabelZ = 2;
// Only packs up to this index open the pack-unlocked dialog when their completion crosses 50.
constexpr int kLastUnlockingPack = 6;
// Levels are numbered from 1 to this value, so reaching it means the pack's last level.
constexpr int kLevelsPerPack = 10;
// Event codes handed to OpenFeintHandler for a fully completed pack and a pack at least half done.
constexpr int kPackCompletedCode = 111;
constexpr int kPackHalfDoneCode = 112;
// Reveals start once the pop-in is nearly done.
constexpr float kRevealStart = 0.55f;
// Seconds between reveals: the reveal with index n starts at kRevealStart + kRevealGap * n, giving
// 0.55, 0.95, 1.35 for n = 0, 1, 2.
constexpr float kRevealGap = 0.4f;
constexpr KxPoint kAwardAt{325, 200};

// snprintf truncates into the 64-byte buffer, so the result is at most 63 characters.
std::string formatted(const char* format, auto value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A themed frame name.
std::string themed(const char* plainName)
{
    return TextureLoader::themedName(plainName);
}

// An image-only element of a box.
KxRef<ButtonSprite> image(const std::string& frame, KxNode* sheet, KxPoint at)
{
    return ButtonSprite::buttonSpriteFULL(frame, "", "", sheet, at, "", nullptr, nullptr, nullptr);
}

KxRef<ButtonSprite> label(const std::string& text, CharMapInfo* font, KxPoint at, kxColor3B color)
{
    KxRef<ButtonSprite> button = ButtonSprite::buttonSpriteWithFont(font, text, at);
    button->setLabelColor(color);
    return button;
}

GUILayer* hud()
{
    return gData::getSingleton()->guiLayer();
}

PopupLayer* dialogs()
{
    return gData::getSingleton()->popupLayer();
}

} // namespace

// Both boxes live as long as the layer, and only their visibility changes. apla_ is optional: when
// the loader returns no sprite, nothing is dimmed.
AfterLevelLayer::AfterLevelLayer()
    : lostContainer_(ButtonContainer::container()), victoryContainer_(ButtonContainer::container()),
      sheetMain_(KxSpriteBatchNode::batchNodeWithFile("gui.pvr.kxz"))
{
    myTheme_ = gData::getSingleton()->currTheme();
    stars_.reserve(5);
    trophies_.reserve(2);
    addChild(sheetMain_.get(), 0);
    apla_ = TextureLoader::getSingleton()->add("gui_black_particle.png", sheetMain_.get());
    if (apla_)
        dim(apla_.get());
    makeLostBox();
    makeVictoryBox();
    // Both groups are registered once here. replaceContainer later swaps a registration in place,
    // so a group is never registered twice.
    addTouchGroup(lostContainer_.get());
    addTouchGroup(victoryContainer_.get());
}

// currentContainer_ only points into one of the groups, so it is cleared before the groups drop
// their buttons and the refs release them.
AfterLevelLayer::~AfterLevelLayer()
{
    GAMELOG_DEBUG("AFTER LEVEL DEALLOC START");
    currentContainer_ = nullptr;
    lostContainer_->removeAllButtons();
    victoryContainer_->removeAllButtons();
    stars_.clear();
    trophies_.clear();
    GAMELOG_DEBUG("AFTER LEVEL DEALLOC END");
}

// The touch registration is swapped before the ref is reassigned, so the old group is still alive
// during replaceTouchGroup. currentContainer_ follows only when the replaced box was the one
// shown.
void AfterLevelLayer::replaceContainer(KxRef<ButtonContainer>& box, ButtonContainer* container)
{
    KXAssert(container, "Argument must be non-nil");
    replaceTouchGroup(box.get(), container);
    if (currentContainer_ == box.get())
        currentContainer_ = container;
    box = container;
}

void AfterLevelLayer::makeLostBox()
{
    gData* data = gData::getSingleton();
    KxNode* sheet = sheetMain_.get();
    ButtonContainer* box = lostContainer_.get();
    CharMapInfo* menuFont = data->Theme_fontInfoMenu();
    box->addButton(image(themed("container_pause.png"), sheet, KxPointMake(240, 160)).get());
    box->addButton(label("Level Lost", data->Theme_containerFont(), KxPointMake(240, 235), {254, 67, 10}).get());
    box->addButton(image(themed("line.png"), sheet, KxPointMake(240, 225)).get());
    box->addButton(BSNewLargeButton::buttonSpriteForSheet(sheet, KxPointMake(240, 145), "Skip", menuFont, this,
                                                          &AfterLevelLayer::toSkip)
                       .get());
    box->addButton(BSNewLargeButton::buttonSpriteForSheet(sheet, KxPointMake(240, 195), "Menu", menuFont, this,
                                                          &AfterLevelLayer::toMenu)
                       .get());
    box->addButton(BSNewLargeButton::buttonSpriteForSheet(sheet, KxPointMake(240, 95), "Restart", menuFont, this,
                                                          &AfterLevelLayer::restart)
                       .get());
    box->addLabelsToNode(this, kLabelZ);
    box->hideContainer();
}

void AfterLevelLayer::makeVictoryBox()
{
    gData* data = gData::getSingleton();
    KxNode* sheet = sheetMain_.get();
    ButtonContainer* box = victoryContainer_.get();
    CharMapInfo* menuFont = data->Theme_fontInfoMenu();
    // The win frame is given as both of the first two frames, unlike image(), which gives only the
    // first.
    const std::string frame = themed("container_win.png");
    box->addButton(ButtonSprite::buttonSpriteFULL(frame, frame, "", sheet, KxPointMake(240, 160), "", nullptr,
                                                  nullptr, nullptr)
                       .get());

    KxRef<ButtonSprite> title =
        label("Level Complete !!!", data->Theme_containerFont(), KxPointMake(240, 235), {109, 211, 0});
    KxRef<ButtonSprite> moves =
        label(formatted("your moves : %d", 0), data->Theme_guiUpperFont(), KxPointMake(240, 195), {0, 0, 0});
    KxRef<ButtonSprite> starsText =
        label("stars collected :", data->Theme_guiUpperFont(), KxPointMake(230, 166), {0, 0, 0});
    const kxColor3B stampColour{250, 96, 28};
    // Sits left of centre, tilted by -50 and scaled to 0.9. Once makeCompletionStampWithDelay
    // runs, the stamp ends its pop at scale 1.0 instead.
    KxRef<ButtonSprite> stamp = label("100% DONE", data->Theme_containerFont(), KxPointMake(129.6f, 160), stampColour);
    stamp->setColor(stampColour);
    stamp->setAnchorPoint(KxPointMake(0.5f, 0.5f));
    stamp->setRotation(-50);
    stamp->setScale(0.9f);
    KxRef<ButtonSprite> nextButton = BSNewLargeButton::buttonSpriteForSheet(
        sheet, KxPointMake(320, 90), "Next Level", menuFont, this, &AfterLevelLayer::toNext);
    // Kept as members so that setProperMenu can retitle and re-enable these buttons later.
    titleLabel_ = title;
    movesLabel_ = moves;
    starsLabel_ = starsText;
    completionLabel_ = stamp;
    next_ = nextButton;

    for (ButtonSprite* button : {title.get(), moves.get(), starsText.get(), stamp.get()})
        box->addButton(button);
    box->addButton(image(themed("line.png"), sheet, KxPointMake(240, 225)).get());
    box->addButton(BSNewLargeButton::buttonSpriteForSheet(sheet, KxPointMake(240, 135), "Replay Level", menuFont,
                                                          this, &AfterLevelLayer::restart)
                       .get());
    box->addButton(BSNewLargeButton::buttonSpriteForSheet(sheet, KxPointMake(160, 90), "Menu", menuFont, this,
                                                          &AfterLevelLayer::toMenu)
                       .get());
    box->addButton(nextButton.get());
    box->addLabelsToNode(this, kLabelZ);
    box->hideContainer();
}

void AfterLevelLayer::setProperMenu(int won)
{
    followTheme();
    // Everything from the previous showing is taken down first: the box, a stamp still in flight,
    // and the star and award sprites.
    if (currentContainer_) {
        currentContainer_->hideContainer();
        currentContainer_ = nullptr;
        // A stamp still on its way must not land on the next box.
        completionLabel_->stopAllActions();
        removeStars();
        removeTrophies();
    }
    if (won == kLoss) {
        currentContainer_ = lostContainer_.get();
        showPopup();
        lostContainer_->showContainer();
        completionLabel_->setVisible(false);
        return;
    }
    // Any value other than kLoss and kWin leaves nothing shown.
    if (won != kWin)
        return;

    showPopup();
    currentContainer_ = victoryContainer_.get();
    victoryContainer_->showContainer();
    completionLabel_->setVisible(false);
    // Stars and award are staged first because their total reveal time is the stamp's delay.
    const float delay = prepareStarsAndTrophy();

    gData* data = gData::getSingleton();
    FileReader* reader = FileReader::getSingleton();
    const int pack = data->currPack();
    // Completion is read before and after the level is written into the pack's progress, so
    // crossing 50 can be detected. For example, 40 before and 50 after opens the pack-unlocked
    // dialog when the pack is at most kLastUnlockingPack.
    const float before = reader->fetchCompletionPercentForPack(pack);
    reader->performFileMaintenanceForLevel(data->currLevel());
    const float after = reader->fetchCompletionPercentForPack(pack);
    makeCompletionStampWithDelay(delay);

    // Only the pack's last level, with the pack at least half complete, turns the box into Pack
    // Complete. For example, level 10 with after = 60 shows Next Pack, while level 10 with after =
    // 45 still shows Next Level.
    if (data->currLevel() < kLevelsPerPack || after < 50) {
        titleLabel_->setString("Level Complete !!!");
        next_->setString("Next Level");
        next_->enableButton();
    } else {
        titleLabel_->setString("Pack Complete !!!");
        next_->setString("Next Pack");
        // The last pack has no next pack, so its button is disabled; enableButton elsewhere undoes
        // this on later showings.
        if (pack == Settings::kLastPack)
            next_->disableButton();
        else
            next_->enableButton();
    }

    GameCenterHandler::getSingleton()->handlePackPercentageAuto();
    // A completed pack reports only the completed code. Completion from 50 up to 99.9 reports the
    // half-done code.
    if (after > 99.9f)
        OpenFeintHandler::getSingleton()->checkAchievementsFor(kPackCompletedCode);
    else if (after >= 50)
        OpenFeintHandler::getSingleton()->checkAchievementsFor(kPackHalfDoneCode);
    if (before < 50 && after >= 50 && pack <= kLastUnlockingPack)
        if (PopupLayer* popup = dialogs())
            popup->showPackUnlockedDialog();

    // Read from the attempt before cleanStars clears the collected stars, which
    // prepareStarsAndTrophy has already counted.
    movesLabel_->setString(formatted("your moves : %d", data->levelMoves()));
    data->cleanStars();
}

// Both values are first set to the current ones, then advanced. For example, pack 2 level 4 gives
// level 5; pack 2 level 10 gives pack 3 level 1; the last pack's level 10 gives that same pack's
// level 1.
void AfterLevelLayer::setProperLevelAndPackValuesAfterVictory()
{
    gData* data = gData::getSingleton();
    data->setNextLevel(data->currLevel());
    data->setNextPack(data->currPack());
    if (data->currLevel() < kLevelsPerPack) {
        data->setNextLevel(data->currLevel() + 1);
    } else {
        data->setNextLevel(1);
        data->setNextPack(data->currPack() < Settings::kLastPack ? data->currPack() + 1 : Settings::kLastPack);
    }
    KXLOG("SAVING PACK:%d\tLEVEL:%d", data->nextPack(), data->nextLevel());
    data->setHasContinueValues(true);
}

// The scale overshoots to 1.3, then to 0.9 and 1.15, and settles at 1.0. The reveal ends wait + 4
// * step seconds after it starts, for example 0.55 + 0.4 = 0.95 for a star.
void AfterLevelLayer::popInAfter(KxSprite* sprite, float wait, float step)
{
    sprite->runAction(KxSequence::actions({KxDelayTime::actionWithDuration(wait), KxShow::action(),
                                           KxScaleTo::actionWithDuration(step, 1.3f),
                                           KxScaleTo::actionWithDuration(step, 0.9f),
                                           KxScaleTo::actionWithDuration(step, 1.15f),
                                           KxScaleTo::actionWithDuration(step, 1.0f)})
                          .get());
}

bool AfterLevelLayer::prepareTrophy()
{
    gData* data = gData::getSingleton();
    // A level never won has no best moves yet.
    const int best = data->currentLevelBestMoves() < 1 ? 999999 : data->currentLevelBestMoves();
    const int desired = data->currentLevelMaxMoves();
    TextureLoader* loader = TextureLoader::getSingleton();
    KxRef<KxSprite> unlit = loader->themeAdd("menu_award_off.png", sheetMain_.get());
    KxRef<KxSprite> lit = loader->themeAdd("menu_award_on.png", sheetMain_.get());
    // When either sprite is missing, any sprite already made is taken off the sheet, so no half
    // award stays. The caller then treats the award as not animating.
    if (!unlit || !lit) {
        for (KxSprite* made : {unlit.get(), lit.get()})
            if (made)
                sheetMain_->removeChild(made, true);
        return false;
    }
    for (KxSprite* award : {unlit.get(), lit.get()}) {
        award->setPosition(kAwardAt);
        trophies_.push_back(award);
    }
    // An award already held shows lit at once, with no animation.
    if (best <= desired) {
        lit->setVisible(true);
        unlit->setVisible(false);
        return false;
    }
    unlit->setVisible(true);
    lit->setVisible(false);
    // An award neither held nor earned by this attempt stays unlit. For example, with desired 12,
    // best 15 and 10 moves now, the lit award pops in at kRevealStart as the unlit one hides.
    if (data->levelMoves() > desired)
        return false;
    popInAfter(lit.get(), kRevealStart, 0.075f);
    unlit->runAction(
        KxSequence::actions({KxDelayTime::actionWithDuration(kRevealStart), KxHide::action()}).get());
    return true;
}

float AfterLevelLayer::prepareStarsAndTrophy()
{
    const bool trophyAnimates = prepareTrophy();
    gData* data = gData::getSingleton();
    TextureLoader* loader = TextureLoader::getSingleton();
    // A negative best is treated as 0. limit caps the lit stars at max. For example, with best 1,
    // collected 3 and max 3, limit is 3.
    const int best = std::max(0, data->currentLevelBestStars());
    const int collected = int(data->collectedStars().size());
    const int max = data->currentLevelMaxStars();
    const int limit = std::min(best + collected, max);
    // When the award animates it takes reveal slot 0, so the first new star waits until 0.95.
    int n = trophyAnimates ? 1 : 0;
    // Stars from earlier bests are lit statically. The next ones up to limit get an unlit sprite
    // that hides when a lit copy pops in over it. Stars past limit stay unlit. For max 3, best 1,
    // collected 1: star 0 is lit, star 1 pops in at 0.55, star 2 stays unlit.
    for (int i = 0; i < max; ++i) {
        const KxPoint at = KxPointMake(296 + 25.0f * i, 170);
        auto add = [&](const char* frame) {
            KxRef<KxSprite> star = loader->themeAdd(frame, sheetMain_.get());
            if (star) {
                star->setPosition(at);
                stars_.push_back(star);
            }
            return star;
        };
        if (i < best) {
            add("menu_star_on.png");
            continue;
        }
        KxRef<KxSprite> unlit = add("menu_star_off.png");
        if (i >= limit)
            continue;
        KxRef<KxSprite> lit = add("menu_star_on.png");
        const float wait = kRevealStart + kRevealGap * n;
        if (lit) {
            lit->setVisible(false);
            popInAfter(lit.get(), wait, 0.1f);
        }
        if (unlit)
            unlit->runAction(KxSequence::actions({KxDelayTime::actionWithDuration(wait), KxHide::action()}).get());
        ++n;
    }
    starsLabel_->setString(max > 0 ? "stars collected :" : "no stars to collect");
    const float start = trophyAnimates ? 1.0f : 0.5f;
    // For example, an animating award and two new stars give n = 3 and a delay of 1.0 + 1.2 = 2.2
    // seconds. With no stars in the level, the delay is just start.
    return max > 0 ? start + kRevealGap * n : start;
}

void AfterLevelLayer::makeCompletionStampWithDelay(float delay)
{
    gData* data = gData::getSingleton();
    // The level's completion is a fraction scaled to percent, and only exactly 100 gets the stamp.
    // The format then reads "100% DONE".
    const float percent = 100 * FileReader::getSingleton()->fetchCompletionPercentForLevelNumber(data->currLevel());
    if (percent != 100)
        return;
    completionLabel_->setString(formatted("%.0f%% DONE", percent));
    // Hidden through the delay, snapped to 3.5 in 0.01 s and shown, then eased down to 1.0 over
    // 0.15 s, ending with the sound.
    completionLabel_->runAction(
        KxSequence::actions(
            {KxHide::action(), KxDelayTime::actionWithDuration(delay), KxScaleTo::actionWithDuration(0.01f, 3.5f),
             KxShow::action(), KxEaseIn::actionWithAction(KxScaleTo::actionWithDuration(0.15f, 1.0f).get(), 1.0f),
             KxPlaySound::actionWithSound("thud.wav")})
            .get());
}

// Only sprites still on sheetMain_ are removed from it. The vector is emptied in every case,
// dropping the layer's refs.
void AfterLevelLayer::removeSprites(std::vector<KxRef<KxSprite>>& sprites)
{
    for (const KxRef<KxSprite>& sprite : sprites)
        if (sprite->parent() == sheetMain_.get())
            sheetMain_->removeChild(sprite.get(), true);
    sprites.clear();
}

void AfterLevelLayer::removeStars()
{
    removeSprites(stars_);
}

void AfterLevelLayer::removeTrophies()
{
    removeSprites(trophies_);
}

void AfterLevelLayer::removeYourselfFromView()
{
    // Detached with cleanup false, and the stamp's pending sequence is stopped explicitly.
    if (parent())
        parent()->removeChild(this, false);
    completionLabel_->stopAllActions();
}

// The head-up display's stars are removed before the level's max and best values are read again,
// and recreated after, so they show the fresh values.
void AfterLevelLayer::reloadLevel()
{
    gData* data = gData::getSingleton();
    data->cleanStars();
    removeStars();
    removeTrophies();
    if (GUILayer* gui = hud())
        gui->removeStars();
    FileReader::getSingleton()->fetchMaxAndBestValuesForLevel(data->currLevel());
    if (GUILayer* gui = hud())
        gui->createStars();
}

// The level is destroyed before reloadLevel and loaded after it, so the fresh best values are read
// while no level is built.
void AfterLevelLayer::restart()
{
    gData* data = gData::getSingleton();
    GameLayer* game = data->gameLayer();
    if (game)
        game->destroyLevel();
    reloadLevel();
    if (game)
        game->loadLevel();
    removeYourselfFromView();
}

void AfterLevelLayer::restartEdited()
{
    restartDetaching(true);
}

void AfterLevelLayer::restartOriginal()
{
    restartDetaching(false);
}

// When fromRecords is true, the play layer must have an editor layer, since its result is used
// without a check.
void AfterLevelLayer::restartDetaching(bool fromRecords)
{
    GameLayer* game = gData::getSingleton()->gameLayer();
    if (game)
        game->destroyLevel();
    reloadLevel();
    if (game && fromRecords)
        game->editorLayer()->reloadEdited(false);
    else if (game)
        game->loadLevel();
    if (parent())
        parent()->removeChild(this, false);
}

// Relies on the next values set by setProperLevelAndPackValuesAfterVictory. The current indices
// change before reloadLevel so it reads the new level's values. The tutorial popup comes last,
// after this layer has left.
void AfterLevelLayer::toNext()
{
    gData* data = gData::getSingleton();
    data->setCurrLevel(data->nextLevel());
    data->setCurrPack(data->nextPack());
    reloadLevel();
    if (GameLayer* game = data->gameLayer()) {
        game->destroyLevel();
        game->loadLevel();
    }
    removeYourselfFromView();
    if (PopupLayer* popup = dialogs())
        popup->showTutorialForLevel(data->currLevel());
}

// This layer leaves first, then the scene changes, then the level is torn down and the spinner
// shown.
void AfterLevelLayer::toMenu()
{
    removeYourselfFromView();
    gData* data = gData::getSingleton();
    KxDirector::sharedDirector()->replaceScene(LevelSelectionScene::sharedScene());
    if (GameLayer* game = data->gameLayer())
        game->destroyLevel();
    data->showSpinner();
}

void AfterLevelLayer::toSkip()
{
    if (GUILayer* gui = hud())
        gui->toSkip();
}

void AfterLevelLayer::reloadLayer()
{
    lostContainer_->refreshTheme();
    victoryContainer_->refreshTheme();
}

// Compares pointers only, so a theme change made while detached is applied on the next onEnter or
// setProperMenu.
void AfterLevelLayer::followTheme()
{
    GraphicTheme* current = gData::getSingleton()->currTheme();
    if (current == myTheme_)
        return;
    reloadLayer();
    myTheme_ = current;
}

void AfterLevelLayer::onEnter()
{
    ModalLayer::onEnter();
    followTheme();
}
