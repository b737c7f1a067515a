// gData: the game's one shared state: the scenes and layers that live between screens, the
// graphic theme in use (owned here: switching themes replaces it), the pack and level being
// played and the one the menu's Continue resumes, the running attempt's moves, time and
// collected stars (board column and row of each), the skip points, the option flags, the
// font descriptions of the screens and the loading overlay. It holds no rules of play: the
// play layer and the screens read and write it. A few helpers many screens share: hit tests
// of nodes against a point, removal of a node from the tree, and the two calls by which a
// block ends the level. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "game/widgets/CharMapInfo.h"
#include "platform/KxGeometry.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"

class GameLayer;
class GraphicTheme;
class GUILayer;
class KxLayer;
class KxNode;
class KxScene;
class KxSprite;
class LoadingOverlay;
class PopupLayer;

namespace platform {
class Window;
}

class gData : public KxObject {
public:
    gData();
    ~gData() override;

    static gData* getSingleton();
    // Whether the shared state exists, without making it (for code that may run while it goes).
    static bool exists();
    // Drops the shared state, so that tests start clean.
    static void purgeSingleton();

    // Let go of the scenes, layers and fonts when the application terminates.
    void cleanup();

    // The running attempt.
    void resetLevelStats();
    // pos: the star's board column and row.
    void addStarWithPos(KxPoint pos);
    void cleanStars();
    // The play layer's loss and win flags.
    void gameLost();
    void gameComplete();

    // Makes the theme that "setting_selected_theme" names (1 doodle, 2 or anything else factory).
    void setProperTheme();

    // The loading overlay: built hidden over the screen at start-up (LoadingOverlay) with
    // "Loading.png", or with the launch picture "Default.png" (setupSpinnerForWindow); shown,
    // it takes every touch and its indicator spins. Hidden, it lets the indicator spin on
    // until it shows again.
    void setupSpinnerForView();
    void setupSpinnerForWindow();
    LoadingOverlay* loadingOverlay() const { return loadingOverlay_.get(); }
    void showSpinner();
    void hideSpinner();
    bool spinnerVisible() const { return spinnerVisible_; }
    bool spinnerAnimating() const { return spinnerAnimating_; }

    // Node helpers. A rectangle holds the points inside it and on its minimum edges.
    bool checkIntersectionFor(KxNode* node, KxPoint location);
    bool checkIntersectionWithBFAtlas(KxNode* label, KxPoint location);
    bool checkIntersectionWithSprite(KxSprite* sprite, KxPoint location);
    bool checkSpriteIntersection(KxNode* one, KxNode* withSprite);
    // The rectangle of the size centred on the position.
    bool checkIntersectionWith(KxSize size, KxPoint withPosition, KxPoint atLocation);
    bool checkIntersectionWithRectAt(KxPoint centre, KxSize withSize, KxPoint atLocation);
    KxRect getRectForNode(KxNode* node);
    // Stops the node's actions and removes it from its parent with cleanup; null is ignored.
    void cleanSprite(KxNode* node);
    void cleanBFAtlas(KxNode* node);

    // Fields. Scenes, the play layer and the head-up layer are kept; the other layers, the
    // window and the current and previous scenes are only referred to.
    platform::Window* mainWindow() const { return mainWindow_; }
    void setMainWindow(platform::Window* window) { mainWindow_ = window; }
    int debugLevel() const;
    void setDebugLevel(int level);
    KxScene* optionsScene() const { return optionsScene_.get(); }
    void setOptionsScene(KxScene* scene);
    KxScene* menuScene() const { return menuScene_.get(); }
    void setMenuScene(KxScene* scene);
    KxScene* gameScene() const { return gameScene_.get(); }
    void setGameScene(KxScene* scene);
    GameLayer* gameLayer() const { return gameLayer_.get(); }
    void setGameLayer(GameLayer* layer);
    KxScene* themeScene() const { return themeScene_.get(); }
    void setThemeScene(KxScene* scene);
    KxScene* packSelectionScene() const { return packSelectionScene_.get(); }
    void setPackSelectionScene(KxScene* scene);
    KxScene* levelSelectionScene() const { return levelSelectionScene_.get(); }
    void setLevelSelectionScene(KxScene* scene);
    KxScene* pelloru2Scene() const { return pelloru2Scene_.get(); }
    void setPelloru2Scene(KxScene* scene);
    KxLayer* packLayer() const { return packLayer_; }
    void setPackLayer(KxLayer* layer) { packLayer_ = layer; }
    KxLayer* levelLayer() const { return levelLayer_; }
    void setLevelLayer(KxLayer* layer) { levelLayer_ = layer; }
    GUILayer* guiLayer() const { return guiLayer_.get(); }
    void setGuiLayer(GUILayer* layer);
    KxLayer* menuLayer() const { return menuLayer_; }
    void setMenuLayer(KxLayer* layer) { menuLayer_ = layer; }
    KxLayer* themeLayer() const { return themeLayer_; }
    void setThemeLayer(KxLayer* layer) { themeLayer_ = layer; }
    // The one owner of the theme in use; a new theme replaces and releases the old one.
    GraphicTheme* currTheme() const { return currTheme_.get(); }
    void setCurrTheme(GraphicTheme* theme);
    KxScene* currScene() const { return currScene_; }
    void setCurrScene(KxScene* scene) { currScene_ = scene; }
    KxScene* prevScene() const { return prevScene_; }
    void setPrevScene(KxScene* scene) { prevScene_ = scene; }
    bool retinaEnabled() const { return retinaEnabled_; }
    void setRetinaEnabled(bool enabled) { retinaEnabled_ = enabled; }
    int currLevel() const { return currLevel_; }
    void setCurrLevel(int level) { currLevel_ = level; }
    int currPack() const { return currPack_; }
    void setCurrPack(int pack) { currPack_ = pack; }
    int nextLevel() const { return nextLevel_; }
    void setNextLevel(int level) { nextLevel_ = level; }
    int nextPack() const { return nextPack_; }
    void setNextPack(int pack) { nextPack_ = pack; }
    float levelTime() const { return levelTime_; }
    void setLevelTime(float time) { levelTime_ = time; }
    int levelMoves() const { return levelMoves_; }
    void setLevelMoves(int moves) { levelMoves_ = moves; }
    int skipCount() const { return skipCount_; }
    void setSkipCount(int count) { skipCount_ = count; }
    // Board column and row of each star collected in the running attempt, in order.
    const std::vector<KxPoint>& collectedStars() const { return collectedStars_; }
    void setCollectedStars(std::vector<KxPoint> stars) { collectedStars_ = std::move(stars); }
    CharMapInfo* fontInfoMenu() const { return fontInfoMenu_.get(); }
    void setFontInfoMenu(CharMapInfo* font) { fontInfoMenu_ = font; }
    CharMapInfo* guiUpperFont() const { return guiUpperFont_.get(); }
    void setGuiUpperFont(CharMapInfo* font) { guiUpperFont_ = font; }
    CharMapInfo* containerFont() const { return containerFont_.get(); }
    void setContainerFont(CharMapInfo* font) { containerFont_ = font; }
    CharMapInfo* Theme_fontInfoMenu() const { return Theme_fontInfoMenu_.get(); }
    void setTheme_fontInfoMenu(CharMapInfo* font) { Theme_fontInfoMenu_ = font; }
    CharMapInfo* Theme_guiUpperFont() const { return Theme_guiUpperFont_.get(); }
    void setTheme_guiUpperFont(CharMapInfo* font) { Theme_guiUpperFont_ = font; }
    CharMapInfo* Theme_containerFont() const { return Theme_containerFont_.get(); }
    void setTheme_containerFont(CharMapInfo* font) { Theme_containerFont_ = font; }
    CharMapInfo* Theme_small() const { return Theme_small_.get(); }
    void setTheme_small(CharMapInfo* font) { Theme_small_ = font; }
    CharMapInfo* Theme_menu_bottom() const { return Theme_menu_bottom_.get(); }
    void setTheme_menu_bottom(CharMapInfo* font) { Theme_menu_bottom_ = font; }
    float delta() const { return delta_; }
    void setDelta(float delta) { delta_ = delta; }
    int currentLevelBestStars() const { return currentLevelBestStars_; }
    void setCurrentLevelBestStars(int stars) { currentLevelBestStars_ = stars; }
    int currentLevelMaxStars() const { return currentLevelMaxStars_; }
    void setCurrentLevelMaxStars(int stars) { currentLevelMaxStars_ = stars; }
    int currentLevelBestMoves() const { return currentLevelBestMoves_; }
    void setCurrentLevelBestMoves(int moves) { currentLevelBestMoves_ = moves; }
    int currentLevelMaxMoves() const { return currentLevelMaxMoves_; }
    void setCurrentLevelMaxMoves(int moves) { currentLevelMaxMoves_ = moves; }
    bool tempLevelFinished() const { return tempLevelFinished_; }
    void setTempLevelFinished(bool finished) { tempLevelFinished_ = finished; }
    bool tempLevelLost() const { return tempLevelLost_; }
    void setTempLevelLost(bool lost) { tempLevelLost_ = lost; }
    bool tutorialAllowed() const { return tutorialAllowed_; }
    void setTutorialAllowed(bool allowed) { tutorialAllowed_ = allowed; }
    bool levelStartedFromMenu() const { return levelStartedFromMenu_; }
    void setLevelStartedFromMenu(bool fromMenu) { levelStartedFromMenu_ = fromMenu; }
    bool hasContinueValues() const { return hasContinueValues_; }
    void setHasContinueValues(bool has) { hasContinueValues_ = has; }
    bool optionsSaved() const { return optionsSaved_; }
    void setOptionsSaved(bool saved) { optionsSaved_ = saved; }
    bool skipUsed() const { return skipUsed_; }
    void setSkipUsed(bool used) { skipUsed_ = used; }
    bool isInSleepMode() const { return isInSleepMode_; }
    void setIsInSleepMode(bool sleeping) { isInSleepMode_ = sleeping; }
    bool returningFromBackground() const { return returningFromBackground_; }
    void setReturningFromBackground(bool returning) { returningFromBackground_ = returning; }
    // The one dialog layer, kept for the life of the program.
    PopupLayer* popupLayer() const { return popupLayer_.get(); }
    void setPopupLayer(PopupLayer* layer);

private:
    void installSpinner(const std::string& picture, bool portrait);

    platform::Window* mainWindow_ = nullptr;
    KxRef<KxScene> optionsScene_;
    KxRef<KxScene> menuScene_;
    KxRef<KxScene> gameScene_;
    KxRef<GameLayer> gameLayer_;
    KxRef<KxScene> themeScene_;
    KxRef<KxScene> packSelectionScene_;
    KxRef<KxScene> levelSelectionScene_;
    KxRef<KxScene> pelloru2Scene_;
    KxLayer* packLayer_ = nullptr;
    KxLayer* levelLayer_ = nullptr;
    KxRef<GUILayer> guiLayer_;
    KxLayer* menuLayer_ = nullptr;
    KxLayer* themeLayer_ = nullptr;
    KxRef<GraphicTheme> currTheme_;
    KxScene* currScene_ = nullptr;
    KxScene* prevScene_ = nullptr;
    bool retinaEnabled_ = false;
    int currLevel_ = 1;
    int currPack_ = 1;
    int nextLevel_ = -1;
    int nextPack_ = -1;
    float levelTime_ = 0;
    int levelMoves_ = 0;
    int skipCount_ = 4;
    std::vector<KxPoint> collectedStars_;
    KxRef<CharMapInfo> fontInfoMenu_;
    KxRef<CharMapInfo> guiUpperFont_;
    KxRef<CharMapInfo> containerFont_;
    KxRef<CharMapInfo> Theme_fontInfoMenu_;
    KxRef<CharMapInfo> Theme_guiUpperFont_;
    KxRef<CharMapInfo> Theme_containerFont_;
    KxRef<CharMapInfo> Theme_small_;
    KxRef<CharMapInfo> Theme_menu_bottom_;
    KxRef<LoadingOverlay> loadingOverlay_;
    bool spinnerVisible_ = false;
    bool spinnerAnimating_ = false;
    float delta_ = 0;
    int currentLevelBestStars_ = -1;
    int currentLevelMaxStars_ = -1;
    int currentLevelBestMoves_ = -1;
    int currentLevelMaxMoves_ = -1;
    bool tempLevelFinished_ = false;
    bool tempLevelLost_ = false;
    bool tutorialAllowed_ = false;
    bool levelStartedFromMenu_ = false;
    bool hasContinueValues_ = false;
    bool optionsSaved_ = false;
    bool skipUsed_ = false;
    bool isInSleepMode_ = false;
    bool returningFromBackground_ = false;
    KxRef<PopupLayer> popupLayer_;
};
