/*
 * The constructor fills the font descriptions, and cleanup drops the held references in a set
 * order. The remaining methods are small mutators called by the play layer and screens. Star
 * bookkeeping refreshes the head-up layer, and win or loss is forwarded to the play layer. The
 * theme comes from user defaults, the loading overlay is rebuilt on setup, and hit tests use node
 * bounding boxes.
 */
#include "gData.h"

#include "DebugLevel.h"
#include "GameLayer.h"
#include "engine/core/KxLayer.h"
#include "engine/core/KxScene.h"
#include "engine/graphics/KxSprite.h"
#include "game/app/Settings.h"
#include "game/screens/GUILayer.h"
#include "game/screens/PopupLayer.h"
#include "game/theme/DoodleTheme.h"
#include "game/theme/FactoryTheme.h"
#include "game/theme/ThemeIds.h"
#include "game/widgets/CharMapInfo.h"
#include "game/widgets/LoadingOverlay.h"
#include "platform/KxSingleton.h"
#include "platform/UserDefaults.h"

namespace {

// A description with one font file for all three labels.
KxRef<CharMapInfo> oneFont(const char* file, float scale = 1.0f)
{
    // It passes the same file and scale for each of the three slots, with a zero offset.
    return CharMapInfo::CharMapInfoWithNormal(file, scale, file, scale, KxPointZero, file, scale);
}

}  // namespace

// Only Theme_fontInfoMenu_ uses a different file in its third slot, and all its slots scale to
// 0.95.
gData::gData()
    : fontInfoMenu_(oneFont("chalk.fnt")),
      guiUpperFont_(oneFont("sketch.fnt")),
      containerFont_(oneFont("sketchWhite.fnt")),
      Theme_fontInfoMenu_(CharMapInfo::CharMapInfoWithNormal("font_button.fnt", 0.95f, "font_button.fnt", 0.95f,
                                                             KxPointZero, "font_button_dis.fnt", 0.95f)),
      Theme_guiUpperFont_(oneFont("font_text_normal.fnt")),
      Theme_containerFont_(oneFont("font_text_big_1.fnt")),
      Theme_small_(oneFont("font_text_small.fnt")),
      Theme_menu_bottom_(oneFont("font_text_bottom.fnt"))
{
}

gData::~gData()
{
    GAMELOG_DEBUG("gD DEALLOC");
    GAMELOG_DEBUG("gD DEALLOC ENDED");
}

gData* gData::getSingleton()
{
    return KxSingleton<gData>::shared();
}

bool gData::exists()
{
    return KxSingleton<gData>::exists();
}

void gData::purgeSingleton()
{
    KxSingleton<gData>::purge();
}

void gData::cleanup()
{
    GAMELOG_DEBUG("gD CLEANUP");
    // The current and previous scenes are plain pointers and are simply cleared.
    currScene_ = nullptr;
    prevScene_ = nullptr;
    // Only these three fonts are cleaned up and cleared; the Theme_ fonts stay held.
    for (auto* font : {&fontInfoMenu_, &guiUpperFont_, &containerFont_}) {
        if (*font)
            (*font)->cleanup();
        *font = nullptr;
    }
    menuScene_ = nullptr;
    packSelectionScene_ = nullptr;
    levelSelectionScene_ = nullptr;
    gameLayer_ = nullptr;
    // The play layer's theme: the layer uses it to its end, so it goes right after.
    currTheme_ = nullptr;
    gameScene_ = nullptr;
    optionsScene_ = nullptr;
    popupLayer_ = nullptr;
    // The overlay is taken off the screen before its reference is dropped.
    if (loadingOverlay_)
        loadingOverlay_->remove();
    loadingOverlay_ = nullptr;
    collectedStars_.clear();
    GAMELOG_DEBUG("gD CLEANUP ENDED");
}

void gData::resetLevelStats()
{
    levelMoves_ = 0;
    levelTime_ = 0;
}

void gData::addStarWithPos(KxPoint pos)
{
    GAMELOG_DETAIL("ADDING STAR WITH POS : (%.1f,%.1f)", pos.x, pos.y);
    // Stars are kept in collection order, and duplicates are not filtered.
    collectedStars_.push_back(pos);
    if (guiLayer_)
        guiLayer_->updateStars();
}

void gData::cleanStars()
{
    // Clearing the stars also hides the key on the head-up layer, when there is one.
    collectedStars_.clear();
    if (guiLayer_)
        guiLayer_->hideKey();
}

void gData::gameLost()
{
    // Without a play layer, gameLost and gameComplete do nothing.
    if (gameLayer_)
        gameLayer_->setLevelLost(true);
}

void gData::gameComplete()
{
    if (gameLayer_)
        gameLayer_->setLevelFinished(true);
}

void gData::setProperTheme()
{
    // Any stored value other than the doodle or factory id falls back to the factory theme.
    auto selected = platform::UserDefaults::standardUserDefaults().integerForKey(Settings::kSelectedTheme);
    if (selected == kThemeIdDoodle) {
        setCurrTheme(DoodleTheme::node());
        KXLOG(" DOODLE THEME SELECTED");
    } else if (selected == kThemeIdFactory) {
        setCurrTheme(FactoryTheme::node());
        KXLOG(" FACTORY THEME SELECTED");
    } else {
        setCurrTheme(FactoryTheme::node());
        KXLOG(" FACTORY THEME(DEFAULT) SELECTED");
    }
}

void gData::setupSpinnerForView()
{
    installSpinner("Loading.png", false);
}

void gData::setupSpinnerForWindow()
{
    // The window variant uses the @2x launch picture when retina is on and passes portrait as
    // true.
    installSpinner(retinaEnabled_ ? "Default@2x.png" : "Default.png", true);
}

void gData::installSpinner(const std::string& picture, bool portrait)
{
    // An existing overlay is removed first, so only one is installed at a time.
    if (loadingOverlay_)
        loadingOverlay_->remove();
    loadingOverlay_ = LoadingOverlay::overlay(picture, portrait);
    // The new overlay takes the current visibility, so a spinner shown before setup stays shown.
    loadingOverlay_->setVisible(spinnerVisible_);
}

void gData::showSpinner()
{
    spinnerVisible_ = true;
    // hideSpinner does not clear spinnerAnimating_ or stop the indicator; they stay as set here.
    spinnerAnimating_ = true;
    if (loadingOverlay_) {
        loadingOverlay_->setVisible(true);
        loadingOverlay_->indicator()->startAnimating();
    }
}



void gData::hideSpinner()
{
    spinnerVisible_ = false;
    if (loadingOverlay_)
        loadingOverlay_->setVisible(false);
}

bool gData::checkIntersectionFor(KxNode* node, KxPoint location)
{
    return KxRectContainsPoint(node->boundingBox(), location);
}

bool gData::checkIntersectionWithBFAtlas(KxNode* label, KxPoint location)
{
    return checkIntersectionFor(label, location);
}

bool gData::checkIntersectionWithSprite(KxSprite* sprite, KxPoint location)
{
    return checkIntersectionFor(sprite, location);
}

bool gData::checkSpriteIntersection(KxNode* one, KxNode* withSprite)
{
    return KxRectIntersectsRect(one->boundingBox(), withSprite->boundingBox());
}

bool gData::checkIntersectionWith(KxSize size, KxPoint withPosition, KxPoint atLocation)
{
    // The rectangle is centred on the position. For example, size 40×20 at (100,50) spans x
    // 80..120 and y 40..60.
    KxRect rect = KxRectMake(withPosition.x - size.width / 2, withPosition.y - size.height / 2, size.width,
                             size.height);
    return KxRectContainsPoint(rect, atLocation);
}

bool gData::checkIntersectionWithRectAt(KxPoint centre, KxSize withSize, KxPoint atLocation)
{
    return checkIntersectionWith(withSize, centre, atLocation);
}

KxRect gData::getRectForNode(KxNode* node)
{
    KxSize size = node->contentSize();
    KxPoint anchor = node->anchorPoint();
    KxPoint position = node->position();
    // The origin is position − size × anchor. For example, anchor (0.5,0.5) and size 40×20 at
    // (100,50) give origin (80,40).
    return KxRectMake(position.x - size.width * anchor.x, position.y - size.height * anchor.y, size.width,
                      size.height);
}

void gData::cleanSprite(KxNode* node)
{
    GAMELOG_DEBUG("[gD cleanSprite]");
    if (!node)
        return;
    GAMELOG_DEBUG("\tSprite present!");
    // Actions are stopped first. A node without a parent only has its actions stopped.
    node->stopAllActions();
    if (node->parent()) {
        GAMELOG_DEBUG("\tSprite's parent present!");
        node->parent()->removeChild(node, true);
    }
}

void gData::cleanBFAtlas(KxNode* node)
{
    if (!node)
        return;
    node->stopAllActions();
    // This matches cleanSprite without the log lines.
    if (node->parent())
        node->parent()->removeChild(node, true);
}

int gData::debugLevel() const
{
    // The value is backed by the global gameDebugLevel, not a field, so every reader of that
    // global sees the change.
    return gameDebugLevel;
}

void gData::setDebugLevel(int level)
{
    gameDebugLevel = level;
}

// Each of these setters is a plain assignment to its field.
void gData::setOptionsScene(KxScene* scene) { optionsScene_ = scene; }
void gData::setMenuScene(KxScene* scene) { menuScene_ = scene; }
void gData::setGameScene(KxScene* scene) { gameScene_ = scene; }
void gData::setGameLayer(GameLayer* layer) { gameLayer_ = layer; }
void gData::setThemeScene(KxScene* scene) { themeScene_ = scene; }
void gData::setPackSelectionScene(KxScene* scene) { packSelectionScene_ = scene; }
void gData::setLevelSelectionScene(KxScene* scene) { levelSelectionScene_ = scene; }
void gData::setPelloru2Scene(KxScene* scene) { pelloru2Scene_ = scene; }
void gData::setGuiLayer(GUILayer* layer) { guiLayer_ = layer; }
void gData::setCurrTheme(GraphicTheme* theme) { currTheme_ = theme; }
void gData::setPopupLayer(PopupLayer* layer) { popupLayer_ = layer; }
