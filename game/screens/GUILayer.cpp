/*
 * Builds and runs the play screen's head-up display, reading its numbers from gData on each
 * refresh. init lays out the top bar, the key icon and the pause, skip and restart buttons, the
 * move, pack and level texts in the button group, and the skip count, then registers the layer in
 * gData. onEnter starts the 0.1 s move-text timer and rebuilds the texts, the theme pictures and
 * the star row. Restart and level changes go through the play layer and then the editor's records,
 * and every touch reaches the button group in GL coordinates.
 */
#include "GUILayer.h"

#include <algorithm>
#include <cstdio>

#include "EditorLayer.h"
#include "PopupLayer.h"
#include "engine/actions/KxDelayTime.h"
#include "engine/actions/KxFade.h"
#include "engine/actions/KxScale.h"
#include "engine/actions/KxSequence.h"
#include "engine/actions/KxVisibility.h"
#include "engine/core/KxDirector.h"
#include "game/app/Settings.h"
#include "game/core/Direction.h"
#include "game/core/GameLayer.h"
#include "game/core/blocks/PlayerBlock.h"
#include "game/core/gData.h"
#include "game/levels/FileReader.h"
#include "game/theme/GraphicTheme.h"
#include "game/theme/TextureLoader.h"

namespace {

constexpr float kTextY = 308.8f;
constexpr float kStarY = 310.4f;
constexpr float kKeyScale = 0.9f;
// The FileReader status that skipAnswer treats as a completed level.
constexpr int kCompletedStatus = 3;
// Upper bound for toNextLevel, and with Settings::kLastPack the level that skipAnswer refuses to
// skip.
constexpr int kLastLevel = 10;

// snprintf truncates to 31 characters; "moves: %d" with any int needs at most 18.
std::string format(const char* pattern, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The bounce of the key icon: up to 1.5 and back to its resting scale.
KxRef<KxFiniteTimeAction> keyBounce()
{
    return KxSequence::actions({KxScaleTo::actionWithDuration(0.25f, 1.5f),
                                KxScaleTo::actionWithDuration(0.125f, kKeyScale)});
}

} // namespace

KxRef<GUILayer> GUILayer::node()
{
    KxRef<GUILayer> layer = kxMake<GUILayer>();
    layer->init();
    return layer;
}

void GUILayer::init()
{
    // Without this the kxTouches handlers below receive nothing.
    setIsTouchEnabled(true);
    guiContainer_ = ButtonContainer::container();
    stars_.reserve(5);
    imgMgr_ = KxSpriteBatchNode::batchNodeWithFile("gui.pvr.kxz");
    addChild(imgMgr_.get(), 0);

    // The bar is first built at y 320, then moved down by half its height, so a 40-point bar ends
    // centred at y 300.
    bg_ = ButtonSprite::buttonSpriteFULL(TextureLoader::themedName("topbar.png"), "", "", imgMgr_.get(),
                                         KxPointMake(240, 320), "", nullptr, nullptr, nullptr);
    if (KxSprite* bar = bg_->myPic())
        bg_->setPosition(KxPointMake(240, 320 - bar->contentSize().height / 2));

    // Added to the layer itself rather than the batch node; its offset of 0.45 of its height puts
    // a 40-point icon at y 302.
    key_ = ButtonSprite::buttonSpriteFULL(TextureLoader::themedName("key.png"), "", "", this,
                                          KxPointMake(328.8f, 320), "", nullptr, nullptr, nullptr);
    if (KxSprite* icon = key_->myPic())
        key_->setPosition(KxPointMake(328.8f, 320 - 0.45f * icon->contentSize().height));
    key_->setScale(kKeyScale);
    // The icon stays hidden until keyCollected shows it.
    hideKey();

    // One entry per button: image, left x and handler; anchor (0, 1) makes x the left edge and 320
    // the top edge.
    const struct {
        const char* image;
        float x;
        void (GUILayer::*action)();
    } buttons[] = {{"hud_pause_off.png", 1, &GUILayer::toPause},
                   {"hud_skip_off.png", 348.6f, &GUILayer::toSkip},
                   {"hud_restart_off.png", 417.6f, &GUILayer::eventRestart}};
    for (const auto& b : buttons) {
        KxRef<ButtonSprite> button = ButtonSprite::buttonSpriteFULL(
            TextureLoader::themedName(b.image), "", "", imgMgr_.get(), KxPointMake(b.x, 320), "", nullptr, this,
            b.action);
        button->setAnchorPoint(KxPointMake(0, 1));
        guiContainer_->addButton(button.get());
    }

    CharMapInfo* small = gData::getSingleton()->Theme_small();
    // The labels are kept as raw pointers because the button group holds them; addLabelsToNode
    // puts their text on this layer.
    for (auto [text, x] : {std::pair{&moves_, 140.0f}, {&pack_, 30.0f}, {&level_, 85.0f}}) {
        KxRef<ButtonSprite> label = ButtonSprite::buttonSpriteFULL("", "", "", nullptr, KxPointMake(x, kTextY), "0",
                                                                   small, nullptr, nullptr);
        label->setAnchorPoint(KxPointMake(0, 0.5f));
        label->setVisible(true);
        guiContainer_->addButton(label.get());
        label->addLabelsToNode(this, 0);
        *text = label.get();
    }

    // Without its font the skip count is left out.
    skip_ = KxLabelBMFont::labelWithString("0", "doodle_font_button.fnt");
    if (skip_) {
        // Raised by 2 points when retina is enabled.
        skip_->setPosition(KxPointMake(390, kTextY + (gData::getSingleton()->retinaEnabled() ? 2 : 0)));
        skip_->setAnchorPoint(KxPointMake(0, 0.5f));
        skip_->setScale(0.6f);
        addChild(skip_.get(), 0);
    }

    gData::getSingleton()->setGuiLayer(this);
}

void GUILayer::onEnter()
{
    KxLayer::onEnter();
    // Paired with the unschedule in onExit, so the timer runs only while the layer is on stage.
    schedule(&GUILayer::update, 0.1f);
    resetLayer();
    reloadLayer();
    // createStars appends, so the old row must go first or the stars would double.
    removeStars();
    createStars();
}

void GUILayer::onExit()
{
    KxLayer::onExit();
    unschedule(&GUILayer::update);
}

void GUILayer::update(float)
{
    if (moves_)
        moves_->setString(format("moves: %d", gData::getSingleton()->levelMoves()));
}

// Moves

void GUILayer::move(int direction)
{
    GameLayer* layer = gData::getSingleton()->gameLayer();
    if (PlayerBlock* player = layer ? layer->player() : nullptr)
        player->moveInDirection(direction, false);
}

void GUILayer::moveLeft() { move(kDirectionLeft); }
void GUILayer::moveRight() { move(kDirectionRight); }
void GUILayer::moveUp() { move(kDirectionUp); }
void GUILayer::moveDown() { move(kDirectionDown); }

// Texts

void GUILayer::resetLayer()
{
    gData* data = gData::getSingleton();
    // moves_, pack_ and level_ are set in the same loop, so one null check covers all three.
    if (!moves_)
        return;
    moves_->setString(format("moves: %d", data->levelMoves()));
    level_->setString(format("lvl: %d", data->currLevel()));
    // The pack index is zero-based, so pack 0 shows as "pck: 1".
    pack_->setString(format("pck: %d", data->currPack() + 1));
    refreshSkipLabel();
}

void GUILayer::refreshSkipLabel()
{
    if (skip_)
        skip_->setString(format("%d", gData::getSingleton()->skipCount()));
}

// Stars

void GUILayer::addStarRow(int lit)
{
    // One sprite per star of the level, star i lit when i < lit; three stars sit at x 235, 260 and
    // 285. A star whose texture fails is skipped and leaves a gap.
    if (!imgMgr_)
        return;
    const int count = gData::getSingleton()->currentLevelMaxStars();
    for (int i = 0; i < count; ++i) {
        const char* name = i < lit ? "hud_star_on.png" : "hud_star_off.png";
        KxRef<KxSprite> star = TextureLoader::getSingleton()->add(TextureLoader::themedName(name), imgMgr_.get());
        if (!star)
            continue;
        star->setPosition(KxPointMake(235 + 25 * float(i), kStarY));
        stars_.push_back(star);
    }
}

void GUILayer::createStars()
{
    addStarRow(std::max(gData::getSingleton()->currentLevelBestStars(), 0));
}

void GUILayer::updateStars()
{
    removeStars();
    gData* data = gData::getSingleton();
    const int collected = int(data->collectedStars().size());
    // Example: best 1, collected 3, max 3 gives min(1 + 3, 3) = 3 lit stars.
    addStarRow(std::min(std::max(data->currentLevelBestStars(), 0) + collected, data->currentLevelMaxStars()));
}

void GUILayer::removeStars()
{
    // A star already detached from its parent is only dropped from the list.
    for (const auto& star : stars_)
        if (star->parent())
            star->parent()->removeChild(star.get(), true);
    stars_.clear();
}

// Key

void GUILayer::keyCollected(KeyBlock*)
{
    if (!key_)
        return;
    // Stopping first cancels a fade-out still running from keyUsed; the icon then appears from
    // opacity 0 while it bounces in parallel.
    key_->stopAllActions();
    key_->setOpacity(0);
    key_->runAction(KxSequence::actions({KxShow::action(), KxFadeIn::actionWithDuration(0.125f)}).get());
    key_->runAction(keyBounce().get());
}

void GUILayer::keyBroken()
{
    if (!key_)
        return;
    key_->stopAllActions();
    key_->runAction(keyBounce().get());
}

void GUILayer::keyUsed()
{
    if (!key_)
        return;
    key_->stopAllActions();
    // The fade starts after 0.25 s, as the bounce turns back, and ends at 0.375 s, together with
    // the bounce; the icon is then hidden.
    key_->runAction(KxSequence::actions({KxDelayTime::actionWithDuration(0.25f),
                                         KxFadeOut::actionWithDuration(0.125f), KxHide::action()})
                        .get());
    key_->runAction(keyBounce().get());
}

void GUILayer::hideKey()
{
    if (key_)
        key_->setVisible(false);
}

void GUILayer::reloadLayer()
{
    // A null group means init has not run; bg_ and key_ are used without checks after this.
    if (!guiContainer_)
        return;
    guiContainer_->refreshTheme();
    bg_->refreshThemeImages();
    key_->stopAllActions();
    key_->refreshThemeImages();
    hideKey();
}

// Buttons

void GUILayer::toPause()
{
    if (GameLayer* layer = gData::getSingleton()->gameLayer())
        layer->pauseOn();
}

// The order of the checks decides the dialog: a level with no skips left gets the no-more-skips
// dialog even when it is completed or the last one.
GUILayer::SkipAnswer GUILayer::skipAnswer()
{
    gData* data = gData::getSingleton();
    if (data->tempLevelFinished())
        return SkipAnswer::none;
    if (data->skipCount() == 0)
        return SkipAnswer::noMoreSkips;
    if (FileReader::getSingleton()->fetchStatusForCurrentLevel(data->currLevel()) == kCompletedStatus)
        return SkipAnswer::completedLevel;
    if (data->currPack() == Settings::kLastPack && data->currLevel() == kLastLevel)
        return SkipAnswer::lastLevel;
    return SkipAnswer::confirm;
}

void GUILayer::toSkip()
{
    PopupLayer* popup = gData::getSingleton()->popupLayer();
    // Without a popup layer the button does nothing.
    if (!popup)
        return;
    switch (skipAnswer()) {
    case SkipAnswer::none: break;
    case SkipAnswer::noMoreSkips: popup->showNoMoreSkipDialog(); break;
    case SkipAnswer::completedLevel: popup->showDisabledSkipDialog(); break;
    case SkipAnswer::lastLevel: popup->showCantSkipDialog(); break;
    case SkipAnswer::confirm: popup->showNormalSkipDialog(); break;
    }
}

void GUILayer::eventRestart()
{
    gData* data = gData::getSingleton();
    GameLayer* layer = data->gameLayer();
    // Ignored once the attempt is lost or finished.
    if (!layer || data->tempLevelLost() || data->tempLevelFinished())
        return;
    // The board is rebuilt from the records before the stars and stats are cleared; resetLayer
    // comes after resetLevelStats so the texts read the values left by it.
    layer->editorLayer()->reloadEdited(false);
    data->cleanStars();
    removeStars();
    data->resetLevelStats();
    resetLayer();
    if (GraphicTheme* theme = data->currTheme())
        theme->stopTeleport();
    if (PlayerBlock* player = layer->player())
        player->stopBurning();
    // Called before createStars, which reads the level's max and best stars from gData.
    FileReader::getSingleton()->fetchMaxAndBestValuesForLevel(data->currLevel());
    createStars();
}

void GUILayer::changeToEditor()
{
    if (GameLayer* layer = gData::getSingleton()->gameLayer())
        layer->showEditorLayer();
}

void GUILayer::toLevel(int level)
{
    gData* data = gData::getSingleton();
    GameLayer* layer = data->gameLayer();
    if (!layer)
        return;
    // The level number is set before destroyLevel and loadLevel so that loadLevel reads the new
    // one; the texts and the star row are not refreshed here.
    data->setCurrLevel(level);
    layer->destroyLevel();
    layer->loadLevel();
    layer->editorLayer()->reloadEdited(false);
    FileReader::getSingleton()->fetchMaxAndBestValuesForLevel(data->currLevel());
    data->cleanStars();
}

void GUILayer::toPrevLevel()
{
    // Clamped at 0, and toNextLevel at kLastLevel: from level 10 it reloads level 10.
    toLevel(std::max(gData::getSingleton()->currLevel() - 1, 0));
}

void GUILayer::toNextLevel()
{
    toLevel(std::min(gData::getSingleton()->currLevel() + 1, kLastLevel));
}

// Touches

void GUILayer::kxTouchesBegan(const platform::TouchSet& touches, const platform::Event&)
{
    // Each touch is converted from view to GL coordinates; the set is not swallowed.
    for (const auto& touch : touches)
        guiContainer_->updateOnTouch(KxDirector::sharedDirector()->convertToGL(touch->locationInView()));
}

void GUILayer::kxTouchesMoved(const platform::TouchSet& touches, const platform::Event&)
{
    for (const auto& touch : touches)
        guiContainer_->updateOnMove(KxDirector::sharedDirector()->convertToGL(touch->locationInView()));
}

void GUILayer::kxTouchesEnded(const platform::TouchSet& touches, const platform::Event&)
{
    for (const auto& touch : touches)
        guiContainer_->updateOnRelease(KxDirector::sharedDirector()->convertToGL(touch->locationInView()));
}
