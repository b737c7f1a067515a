/*
 * Builds the pause box once, in the constructor: the dim backdrop, themed frame, title, divider
 * line and three buttons all go into one container, which the modal base gets as its only touch
 * group. Resume and Menu act through gData's play layer, Options pushes the kept options scene
 * over the play scene, and a theme switch reloads the play GUI and then this box. Entry shows the
 * container and refreshes its theme; exit hides it.
 */
#include "PauseLayer.h"
#include "game/screens/KeptScene.h"

#include "engine/core/KxDirector.h"
#include "engine/core/KxScene.h"
#include "game/core/DebugLevel.h"
#include "game/core/GameLayer.h"
#include "game/core/gData.h"
#include "game/core/blocks/BlockType.h"
#include "game/screens/EditorLayer.h"
#include "game/screens/LevelSelectionScene.h"
#include "game/screens/GUILayer.h"
#include "game/screens/OptionsScene.h"
#include "game/screens/PlayThemeSwitch.h"
#include "game/theme/DoodleTheme.h"
#include "game/theme/FactoryTheme.h"
#include "game/theme/TextureLoader.h"
#include "game/widgets/BSNewLargeButton.h"
#include "game/widgets/ButtonContainer.h"

PauseLayer::PauseLayer()
    : sheetMain_(KxSpriteBatchNode::batchNodeWithFile("gui.pvr.kxz")), pauseContainer_(ButtonContainer::container())
{
    gData* data = gData::getSingleton();
    KxNode* sheet = sheetMain_.get();
    ButtonContainer* box = pauseContainer_.get();
    CharMapInfo* menuFont = data->Theme_fontInfoMenu();
    // The sheet sits at z 0, below the labels added at z 2.
    addChild(sheet, 0);

    // Its frame carries no theme prefix, so a refresh would lose it.
    KxRef<ButtonSprite> backdrop = ButtonSprite::buttonSpriteFULL("gui_black_particle.png", "", "", sheet,
                                                                  KxPointMake(240, 160), "", nullptr, nullptr, nullptr);
    backdrop->setAllowThemeRefresh(false);
    dim(backdrop.get());
    box->addButton(backdrop.get());
    // themedName picks the frame of the theme active now; later changes arrive through
    // refreshTheme.
    box->addButton(ButtonSprite::buttonSpriteFULL(TextureLoader::themedName("container_pause.png"), "", "", sheet,
                                                  KxPointMake(240, 160), "", nullptr, nullptr, nullptr)
                       .get());
    KxRef<ButtonSprite> title = ButtonSprite::buttonSpriteWithFont(data->Theme_containerFont(), "Pause",
                                                                   KxPointMake(240, 245));
    title->setLabelColor({10, 194, 254});
    box->addButton(title.get());
    box->addButton(ButtonSprite::buttonSpriteFULL(TextureLoader::themedName("line.png"), "", "", sheet,
                                                  KxPointMake(240, 235), "", nullptr, nullptr, nullptr)
                       .get());
    // From top to bottom the buttons are Options at y 200, Menu at 150 and Resume at 100, whatever
    // the order they are added in.
    box->addButton(BSNewLargeButton::buttonSpriteForSheet(sheet, KxPointMake(240, 200), "Options", menuFont, this,
                                                          &PauseLayer::toOptions)
                       .get());
    box->addButton(BSNewLargeButton::buttonSpriteForSheet(sheet, KxPointMake(240, 100), "Resume", menuFont, this,
                                                          &PauseLayer::backToGame)
                       .get());
    box->addButton(BSNewLargeButton::buttonSpriteForSheet(sheet, KxPointMake(240, 150), "Menu", menuFont, this,
                                                          &PauseLayer::toMenu)
                       .get());
    box->addLabelsToNode(this, 2);
    // The only group, so every touch the box claims goes to this container.
    addTouchGroup(box);
}

PauseLayer::~PauseLayer()
{
    GAMELOG_DEBUG("PAUSE LAYER DEALLOC START");
    // The container is emptied before the layer's reference to it is released.
    pauseContainer_->removeAllButtons();
    GAMELOG_DEBUG("PAUSE LAYER DEALLOC END");
}

void PauseLayer::backToGame()
{
    // Without a play layer, Resume does nothing.
    if (GameLayer* game = gData::getSingleton()->gameLayer())
        game->pauseOff();
}

void PauseLayer::toMenu()
{
    gData* data = gData::getSingleton();
    GameLayer* game = data->gameLayer();
    // With no play layer, the stars are still cleaned and the level list still opens; only
    // pauseOff and the editor's clearLevel are skipped.
    if (game)
        game->pauseOff();
    data->cleanStars();
    if (game)
        game->editorLayer()->clearLevel();
    KxDirector::sharedDirector()->replaceScene(LevelSelectionScene::sharedScene());
    data->showSpinner();
}

void PauseLayer::toOptions()
{
    // Pushed, not replaced, so the play scene stays beneath; OptionsLayer::eventBack pops back to
    // it when the previous scene is the play scene.
    KxDirector::sharedDirector()->pushScene(keptScene<OptionsScene>(&gData::optionsScene, &gData::setOptionsScene));
}

void PauseLayer::reloadLayer()
{
    pauseContainer_->refreshTheme();
}

void PauseLayer::switchToTheme(KxRef<GraphicTheme> theme)
{
    // The play theme is switched first, then the play GUI and this box reload their pictures from
    // it.
    switchPlayTheme(theme);
    if (GameLayer* game = gData::getSingleton()->gameLayer())
        game->guiLayer()->reloadLayer();
    reloadLayer();
}

void PauseLayer::themeTest(KxObject*)
{
    // The object argument is ignored; each of the two tests switches to one fixed theme.
    switchToTheme(DoodleTheme::node());
}

void PauseLayer::themeTest2(KxObject*)
{
    switchToTheme(FactoryTheme::node());
}

void PauseLayer::onEnter()
{
    ModalLayer::onEnter();
    // The container is shown before the theme refresh, so the refresh reaches it.
    pauseContainer_->showContainer();
    reloadLayer();
}

void PauseLayer::onExit()
{
    ModalLayer::onExit();
    pauseContainer_->hideContainer();
}
