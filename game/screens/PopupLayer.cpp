/*
 * Runs the game's single dialog layer. init() builds a dimming backdrop, a themed frame with a
 * title and six text lines in the main group, plus one button group per dialog, all hidden. Each
 * show method attaches the layer (mostly to the running scene's top child), writes the texts
 * through setTexts, plays the pop-in and shows its own group. onCancel or dismissPopup detach it,
 * and onExit hides every group. The touch handlers pass each touch to all nine groups in groups()
 * order.
 */
#include "PopupLayer.h"

#include <algorithm>

#include "AfterLevelLayer.h"
#include "EditorLayer.h"
#include "GUILayer.h"
#include "ModalLayer.h"
#include "TutorialPages.h"
#include "engine/actions/KxDelayTime.h"
#include "engine/actions/KxScale.h"
#include "engine/actions/KxSequence.h"
#include "engine/actions/KxVisibility.h"
#include "engine/core/KxDirector.h"
#include "engine/core/KxTouchDispatcher.h"
#include "engine/graphics/KxSpriteBatchNode.h"
#include "game/app/QuorbitPrototypeAppDelegate.h"
#include "game/app/Settings.h"
#include "game/core/GameLayer.h"
#include "game/core/blocks/BlockType.h"
#include "game/core/gData.h"
#include "game/levels/FileReader.h"
#include "game/online/FacebookHandler.h"
#include "game/online/ReviewHelper.h"
#include "game/online/TwitterHandler.h"
#include "game/theme/TextureLoader.h"
#include "game/widgets/BSNewLargeButton.h"
#include "platform/KxLog.h"

namespace {

// A z bound: fetchTopMostLayerForNode only picks a child whose z order is above it.
constexpr int kNoZ = -666;
// Dialog texts go at z 0 on the layer and button captions at z 2, above them.
constexpr int kTextZ = 0;
constexpr int kCaptionZ = 2;
// The pop-in waits 0.25 s, then runs four scale steps of 0.1625 s each, 0.65 s in all.
constexpr float kPopDelay = 0.25f;
constexpr float kPopStep = 0.1625f;
constexpr float kLinesX = 85.44f;
// One baseline per text line, 18 points apart from 217 down to 127, each line starting at x 85.44.
constexpr float kLinesY[6] = {217, 199, 181, 163, 145, 127};
constexpr kxColor3B kTitleColor{10, 194, 254};
constexpr kxColor3B kLineColor{0, 0, 0};
// Level status values written to and read from the progress files by onSkip.
constexpr int kStatusLocked = 0;
constexpr int kStatusNew = 1;
constexpr int kStatusSkipped = 2;

// A plain picture on the sheet: a ButtonSprite with a single frame, no label and no callback.
KxRef<ButtonSprite> image(const std::string& name, KxNode* sheet, KxPoint position)
{
    return ButtonSprite::buttonSpriteFULL(name, "", "", sheet, position, "", nullptr, nullptr, nullptr);
}

// A text line at full scale in the given font, colour and anchor; the caller still has to add its
// labels to a node.
KxRef<ButtonSprite> text(const std::string& label, CharMapInfo* font, KxPoint position, KxPoint anchor,
                         kxColor3B color)
{
    KxRef<ButtonSprite> line = ButtonSprite::buttonSpriteWithFont(font, label, position);
    line->setAnchorPoint(anchor);
    line->setVisible(true);
    line->setScale(1);
    line->setLabelColor(color);
    return line;
}

}  // namespace

PopupLayer::~PopupLayer()
{
    KXLOG("POPUP LAYER DEALLOC");
    // The null check covers groups that were never created because init did not run.
    for (ButtonContainer* group : groups())
        if (group)
            group->removeAllButtons();
    KXLOG("POPUP LAYER DEALLOC ENDED");
}

KxRef<PopupLayer> PopupLayer::node()
{
    KxRef<PopupLayer> layer = kxMake<PopupLayer>();
    layer->init();
    return layer;
}

void PopupLayer::init()
{
    KXLOG("Initializing PopupLayer");
    setIsTouchEnabled(true);
    gData* data = gData::getSingleton();
    // Remembered so onEnter can tell whether the theme changed since the frame was built.
    myTheme_ = data->currTheme();
    for (KxRef<ButtonContainer>* group :
         {&skipContainer_, &skipDisabledContainer_, &mainContainer_, &tutorialContainer_, &reviewContainer_,
          &packUnlockedContainer_, &resetPacksContainer_, &skipEmptyContainer_, &skipUnavailableContainer_})
        *group = ButtonContainer::container();
    // Room for two tutorial pictures before the vector grows.
    pics_.reserve(2);
    sheetMain_ = KxSpriteBatchNode::batchNodeWithFile("gui.pvr.kxz");
    addChild(sheetMain_.get(), 0);

    // Scaled up 500 times about the screen centre, black at opacity 95 of 255: the dimming behind
    // the box.
    KxRef<ButtonSprite> backdrop = image("gui_black_particle.png", sheetMain_.get(), KxPointMake(240, 160));
    backdrop->setAllowThemeRefresh(false);
    backdrop->setScale(500);
    backdrop->setColor(kxColor3B{0, 0, 0});
    backdrop->setOpacity(95);
    mainContainer_->addButton(backdrop.get());
    mainContainer_->addButton(
        image(TextureLoader::themedName("container_win.png"), sheetMain_.get(), KxPointMake(240, 160)).get());
    // The title is made here but joins the main group only after the dialog buttons, so that group
    // holds backdrop, frame, rule, title, then the six lines.
    KxRef<ButtonSprite> title = text("Tutorial", data->Theme_containerFont(), KxPointMake(240, 245),
                                     KxPointMake(0.5f, 0.5f), kTitleColor);
    mainContainer_->addButton(
        image(TextureLoader::themedName("line.png"), sheetMain_.get(), KxPointMake(240, 235)).get());
    // Placeholder texts; every dialog overwrites all six through setTexts.
    KxRef<ButtonSprite> lines[6];
    for (int i = 0; i < 6; ++i)
        lines[i] = text("This is line " + std::to_string(i + 1), data->Theme_guiUpperFont(),
                        KxPointMake(kLinesX, kLinesY[i]), KxPointMake(0, 0.5f), kLineColor);

    // Each button is made on the shared sheet in the theme's menu font, its caption labels go on
    // this layer, and its selector is called on this layer.
    addDialogButton(skipContainer_.get(), "Cancel", KxPointMake(160, 90), &PopupLayer::onCancel);
    addDialogButton(skipContainer_.get(), "Skip", KxPointMake(320, 90), &PopupLayer::onSkip);
    addDialogButton(skipDisabledContainer_.get(), "Ok", KxPointMake(240, 90), &PopupLayer::onCancel);
    addDialogButton(skipUnavailableContainer_.get(), "Ok", KxPointMake(240, 90), &PopupLayer::onCancel);
    addDialogButton(skipEmptyContainer_.get(), "Ok", KxPointMake(240, 90), &PopupLayer::onCancel);
    addDialogButton(tutorialContainer_.get(), "Disable This", KxPointMake(160, 90), &PopupLayer::disableTutorial);
    addDialogButton(tutorialContainer_.get(), "Continue", KxPointMake(320, 90), &PopupLayer::dismissPopup);
    addDialogButton(reviewContainer_.get(), "Cancel", KxPointMake(160, 90), &PopupLayer::onCancel);
    addDialogButton(reviewContainer_.get(), "Review", KxPointMake(320, 90), &PopupLayer::onReview);
    addDialogButton(packUnlockedContainer_.get(), "Close", KxPointMake(240, 90), &PopupLayer::onCancel);
    addDialogButton(packUnlockedContainer_.get(), "Facebook", KxPointMake(240, 135), &PopupLayer::onFacebook);
    addDialogButton(resetPacksContainer_.get(), "Cancel", KxPointMake(160, 90), &PopupLayer::onCancel);
    addDialogButton(resetPacksContainer_.get(), "Reset", KxPointMake(320, 90), &PopupLayer::onReset);

    title->addLabelsToNode(this, kTextZ);
    for (const KxRef<ButtonSprite>& line : lines)
        line->addLabelsToNode(this, kTextZ);
    // setTexts writes through these pointers, so they are set before any dialog can open.
    titleLabel_ = title.get();
    mainContainer_->addButton(title.get());
    for (int i = 0; i < 6; ++i) {
        lines_[i] = lines[i].get();
        mainContainer_->addButton(lines[i].get());
    }
    // Every group starts hidden, so a freshly built layer shows nothing until a dialog opens.
    for (ButtonContainer* group : groups())
        group->hideContainer();
    KXLOG("Initializing PopupLayer FINISHED");
}

void PopupLayer::addDialogButton(ButtonContainer* group, const char* caption, KxPoint position,
                                 ButtonSelector selector)
{
    KxRef<CustomNewButtonSprite> button =
        BSNewLargeButton::buttonSpriteForSheet(sheetMain_.get(), position, caption,
                                               gData::getSingleton()->Theme_fontInfoMenu(), this, std::move(selector));
    // Captions at kCaptionZ, above the dialog texts at kTextZ.
    button->addLabelsToNode(this, kCaptionZ);
    group->addButton(button.get());
}

std::vector<ButtonContainer*> PopupLayer::groups() const
{
    // The main group comes first; touches, the destructor and onExit all walk this same list.
    return {mainContainer_.get(),         tutorialContainer_.get(),     skipContainer_.get(),
            skipDisabledContainer_.get(), reviewContainer_.get(),       packUnlockedContainer_.get(),
            resetPacksContainer_.get(),   skipEmptyContainer_.get(),    skipUnavailableContainer_.get()};
}

// Placement

void PopupLayer::addOnTopOfRunningScene()
{
    // Held so the removal below cannot free the layer before it is added again.
    KxRef<PopupLayer> keepAlive(this);
    if (parent_)
        parent_->removeChild(this, false);
    KxScene* scene = KxDirector::sharedDirector()->runningScene();
    // With no running scene, or a scene without children, the layer stays detached and openDialog
    // then shows nothing.
    if (KxNode* top = scene ? fetchTopMostLayerForNode(scene) : nullptr)
        top->addChild(this, kPopupZ);
}

KxNode* PopupLayer::fetchTopMostLayerForNode(KxNode* node)
{
    KxNode* result = nullptr;
    int bound = kNoZ;
    if (KxArray* children = node->children())
        for (uint32_t i = 0; i < children->count(); ++i) {
            KxNode* child = static_cast<KxNode*>(children->data()->arr[i]);
            if (child->zOrder() > bound) {
                result = child;
                bound = child->zOrder();
            }
        }
    return result;
}

void PopupLayer::cleanAddToNode(KxNode* node, int withZ)
{
    // As in addOnTopOfRunningScene, the reference outlives the detach.
    KxRef<PopupLayer> keepAlive(this);
    if (parent_)
        parent_->removeChild(this, false);
    node->addChild(this, withZ);
}

void PopupLayer::runPopupAnimation()
{
    // A pop-in cut short by onCancel waits paused on the layer: it must not fight this one.
    stopAllActions();
    // Hidden and scaled to zero at once, then shown and grown with overshoot: 1.2, 0.95, 1.1, and
    // finally 1.0.
    runAction(KxSequence::actions({KxHide::action(), KxScaleTo::actionWithDuration(0, 0), KxShow::action(),
                                   KxDelayTime::actionWithDuration(kPopDelay),
                                   KxScaleTo::actionWithDuration(kPopStep, 1.2f),
                                   KxScaleTo::actionWithDuration(kPopStep, 0.95f),
                                   KxScaleTo::actionWithDuration(kPopStep, 1.1f),
                                   KxScaleTo::actionWithDuration(kPopStep, 1.0f)})
                  .get());
    // The main group shows at once, while the layer itself still waits at scale 0.
    mainContainer_->showContainer();
}

void PopupLayer::onCancel()
{
    // Tutorial pictures stay on the layer here; only dismissPopup removes them.
    KxRef<PopupLayer> keepAlive(this);
    setVisible(false);
    if (parent_)
        parent_->removeChild(this, false);
    skipEmptyContainer_->hideContainer();
    skipUnavailableContainer_->hideContainer();
}

void PopupLayer::dismissPopup()
{
    KxRef<PopupLayer> keepAlive(this);
    // Pictures go first, with cleanup, so a tutorial image does not carry over into the next
    // dialog.
    cleanPictures();
    setVisible(false);
    if (parent_) {
        // Actions are stopped only when the layer is attached.
        stopAllActions();
        parent_->removeChild(this, false);
    }
}

void PopupLayer::addPicture(KxNode* node)
{
    // Held by reference until cleanPictures; the node is not added to the layer here.
    pics_.emplace_back(node);
}

void PopupLayer::cleanPictures()
{
    for (const KxRef<KxNode>& picture : pics_)
        removeChild(picture.get(), true);
    pics_.clear();
}

void PopupLayer::majorReload()
{
    for (ButtonContainer* group :
         {skipContainer_.get(), mainContainer_.get(), tutorialContainer_.get(), packUnlockedContainer_.get()})
        group->refreshTheme();
}

// Dialogs

void PopupLayer::setTexts(const char* title, const char* const lines[6])
{
    // Before init these pointers are null; exactly six lines are written each time.
    titleLabel_->setString(title);
    for (int i = 0; i < 6; ++i)
        lines_[i]->setString(lines[i]);
}

void PopupLayer::openDialog(const Texts& texts, ButtonContainer* group)
{
    // The texts are written even when the layer cannot be shown.
    setTexts(texts.title, texts.lines);
    // Without a place to show in, no group is shown: it would linger into the next dialog.
    if (!parent_)
        return;
    runPopupAnimation();
    // The group is refreshed in the current theme before it is shown.
    group->refreshTheme();
    group->showContainer();
}

void PopupLayer::showNormalSkipDialog()
{
    addOnTopOfRunningScene();
    // Blank lines clear the previous dialog's texts; the message sits on the third line.
    openDialog({"Level Skip", {"", "", "  Are you sure you want to skip this level?", "", "", ""}},
               skipContainer_.get());
}

void PopupLayer::showDisabledSkipDialog()
{
    addOnTopOfRunningScene();
    openDialog({"Level Skip", {"", "", "   You can't skip an already completed level", "", "", ""}},
               skipDisabledContainer_.get());
}

void PopupLayer::showCantSkipDialog()
{
    addOnTopOfRunningScene();
    openDialog({"Level Skip", {"", "", "   You can't skip this particular level", "", "", ""}},
               skipUnavailableContainer_.get());
}

void PopupLayer::showNoMoreSkipDialog()
{
    addOnTopOfRunningScene();
    openDialog({"Level Skip",
                {"", "", "     You have no more skip points.", "  Reset the packs in options to recover them.", "",
                 ""}},
               skipEmptyContainer_.get());
}

void PopupLayer::showResetPacksDialog()
{
    addOnTopOfRunningScene();
    openDialog({"Reset Pack Progress",
                {"", "Are you sure you want to reset all of your", "game progress? You will have to unlock each",
                 "pack again after this", "", ""}},
               resetPacksContainer_.get());
}

void PopupLayer::showPackUnlockedDialog()
{
    KxRef<PopupLayer> keepAlive(this);
    if (parent_)
        parent_->removeChild(this, false);
    // Without a game layer the popup stays detached, and openDialog writes the texts but shows
    // nothing.
    if (GameLayer* game = gData::getSingleton()->gameLayer())
        game->afterLevelLayer()->addChild(this, kPackUnlockedZ);
    openDialog({"New Pack Unlocked",
                {"You have successfully unlocked a new pack!", "If you want you can tell your friends about ",
                 "it using your account on Facebook", "", "", ""}},
               packUnlockedContainer_.get());
}

void PopupLayer::showReviewDialog()
{
    addOnTopOfRunningScene();
    openDialog({"Your Review",
                {"You've been playing the game for some time", "now. Would you like to make a review on the",
                 "App Store? Remember your positive reviews", "keep us motivated to work even harder!", "", ""}},
               reviewContainer_.get());
}

void PopupLayer::onSkip()
{
    gData* data = gData::getSingleton();
    FileReader* reader = FileReader::getSingleton();
    // One skip point spent, never below zero: 3 becomes 2, and 0 stays 0.
    data->setSkipCount(data->skipCount() >= 1 ? data->skipCount() - 1 : 0);
    reader->setLevelStatusTo(kStatusSkipped, data->currLevel(), data->currPack());
    // The level after the current one, clamped to the pack: level 4 gives 5, while the last level
    // gives itself, which was just marked skipped and so is not locked.
    const int following = std::min(data->currLevel() + 1, Settings::kLevelsPerPack);
    // Only a locked level is opened as new; any other status is kept.
    if (reader->fetchStatusForCurrentLevel(following) == kStatusLocked)
        reader->setLevelStatusTo(kStatusNew, following, data->currPack());

    GameLayer* game = data->gameLayer();
    // The results box works out the next pack and level first; they become the current ones only
    // after this call.
    game->afterLevelLayer()->setProperLevelAndPackValuesAfterVictory();
    data->setCurrPack(data->nextPack());
    data->setCurrLevel(data->nextLevel());
    // The old level goes before the next one loads, and the editor, stars and best values then
    // follow the new level.
    game->destroyLevel();
    game->loadLevel();
    game->editorLayer()->reloadEdited(false);
    // Stars are cleared in gData and removed from the display before the new level's records are
    // read and its stars are made.
    data->cleanStars();
    game->guiLayer()->removeStars();
    reader->fetchMaxAndBestValuesForLevel(data->currLevel());
    game->guiLayer()->createStars();

    // Dismissed before the tutorial opens, because the tutorial attaches this same layer and a
    // later dismiss would close it and drop its picture.
    dismissPopup();
    showTutorialForLevel(data->currLevel());
    game->afterLevelLayer()->removeYourselfFromView();
    data->setSkipUsed(true);
    data->setHasContinueValues(true);
}

void PopupLayer::onReset()
{
    // When the files cannot be reset nothing else changes and the reset dialog stays open.
    if (!FileReader::getSingleton()->resetProgressFiles())
        return;
    gData* data = gData::getSingleton();
    // Play goes back to level 1 of pack 0, with no continue point and the default skip count, and
    // the settings are then saved.
    data->setNextPack(0);
    data->setNextLevel(1);
    data->setCurrPack(0);
    data->setCurrLevel(1);
    data->setHasContinueValues(false);
    data->setSkipCount(Settings::kDefaultSkipCount);
    data->setSkipUsed(false);
    QuorbitPrototypeAppDelegate::saveSettings();
    // The dialog closes only after a successful reset.
    onCancel();
}

void PopupLayer::onReview()
{
    ReviewHelper::getSingleton()->toReview();
    onCancel();
}

void PopupLayer::onFacebook()
{
    // The current pack's index, as a float, is passed as the score.
    FacebookHandler::getSingleton()->publishToFBWithScore(float(gData::getSingleton()->currPack()));
}

void PopupLayer::onTwitter()
{
    TwitterHandler::getSingleton()->tweetScore(0.0f);
}

// Tutorial pages

void PopupLayer::showTutorialForLevel(int level)
{
    gData* data = gData::getSingleton();
    // Pages are shown only in packs 0 and 1.
    if (data->currPack() >= 2) {
        KXLOG("TUTORIAL : gD.currPack > 1, NOT SHOWING!");
        return;
    }
    if (!data->tutorialAllowed()) {
        KXLOG("TUTORIAL : gD.tutorialAllowed == FALSE , NOT SHOWING!");
        return;
    }
    const TutorialPage* page = tutorialPageFor(data->currPack(), level);
    // A level without a page shows nothing and leaves the layer untouched.
    if (!page)
        return;
    // The picture is optional, and a frame missing from the theme skips just the picture.
    if (page->picture)
        if (KxSpriteFrame* frame =
                TextureLoader::getSingleton()->fetchSpriteFrame(TextureLoader::themedName(page->picture))) {
            KxRef<KxSprite> picture = KxSprite::spriteWithSpriteFrame(frame);
            picture->setScale(page->pictureScale);
            picture->setPosition(page->picturePosition);
            // Added at z 0 and recorded, so dismissPopup removes it together with the dialog.
            addChild(picture.get(), 0);
            addPicture(picture.get());
        }
    // The page's texts are written here, so showTutorialDialog only attaches, pops in and shows
    // the buttons.
    setTexts(page->title, page->lines);
    showTutorialDialog();
}

void PopupLayer::showTutorialDialog()
{
    addOnTopOfRunningScene();
    if (!parent_)
        return;
    runPopupAnimation();
    tutorialContainer_->refreshTheme();
    tutorialContainer_->showContainer();
}

void PopupLayer::disableTutorial()
{
    // The choice is written through the file reader as well as to gData.
    FileReader::getSingleton()->switchTutorialTo(false);
    gData::getSingleton()->setTutorialAllowed(false);
    dismissPopup();
}

// State and touches

void PopupLayer::onEnter()
{
    KxLayer::onEnter();
    GraphicTheme* current = gData::getSingleton()->currTheme();
    // Identity comparison: any other theme object counts as a change, and only then are the main
    // group's frame and fonts refreshed.
    if (myTheme_ != current) {
        KXLOG("((((mainContainer)))) refreshTheme START");
        mainContainer_->refreshTheme();
        KXLOG("((((mainContainer)))) refreshTheme END");
        myTheme_ = current;
    }
    // The main group shows on every entry, before any dialog group is shown.
    mainContainer_->showContainer();
}

void PopupLayer::onExit()
{
    KxLayer::onExit();
    // Leaving hides all nine groups, so the next dialog shows only its own.
    for (ButtonContainer* group : groups())
        group->hideContainer();
}

void PopupLayer::registerWithTouchDispatcher()
{
    // Modal priority with swallowing on: touches on the attached layer do not reach the handlers
    // beneath it.
    KxTouchDispatcher::sharedDispatcher()->addTargetedDelegate(this, ModalLayer::kModalPriority, true);
}

bool PopupLayer::kxTouchBegan(platform::Touch* touch, const platform::Event&)
{
    // Converted to GL coordinates, the space the buttons are placed in.
    const KxPoint location = KxDirector::sharedDirector()->convertToGL(touch->locationInView());
    // A button's callback may detach the layer during the loop; this reference keeps it alive
    // until the loop ends.
    KxRef<PopupLayer> keepAlive(this);
    for (ButtonContainer* group : groups())
        group->updateOnTouch(location);
    // Every touch is claimed, even one outside all the buttons.
    return true;
}

void PopupLayer::kxTouchMoved(platform::Touch* touch, const platform::Event&)
{
    const KxPoint location = KxDirector::sharedDirector()->convertToGL(touch->locationInView());
    for (ButtonContainer* group : groups())
        group->updateOnMove(location);
}

void PopupLayer::kxTouchEnded(platform::Touch* touch, const platform::Event&)
{
    const KxPoint location = KxDirector::sharedDirector()->convertToGL(touch->locationInView());
    KxRef<PopupLayer> keepAlive(this);
    for (ButtonContainer* group : groups())
        group->updateOnRelease(location);
}
