#include "PlayThemeSwitch.h"

#include "game/core/GameLayer.h"
#include "game/core/blocks/BlockType.h"
#include "game/core/gData.h"
#include "game/screens/EditorLayer.h"
#include "game/theme/ThemeIds.h"

namespace {

// Where the editor's palette shows the spike in each theme.
constexpr float kPaletteSpikeYDoodle = 310;
constexpr float kPaletteSpikeYFactory = 320;

// Gives the block a sprite of the theme in place of its old one, keeping the old one's
// rotation and position; the old sprite leaves the tree. Returns the new sprite, or null
// when the theme has none for the block (the block then keeps its old sprite).
KxSprite* renewSprite(GraphicTheme* theme, BlockType* block)
{
    KxRef<KxSprite> old(block->mySprite());
    KxRef<KxSprite> fresh = theme->createSpriteForBlock(block);
    if (!fresh)
        return nullptr;
    if (old) {
        fresh->setRotation(old->rotation());
        fresh->setPosition(old->position());
    }
    gData::getSingleton()->cleanSprite(old.get());
    return fresh.get();
}

} // namespace

void switchPlayTheme(KxRef<GraphicTheme> theme)
{
    gData* data = gData::getSingleton();
    // gData owns the theme in use: the old one is held here until it has left the tree.
    KxRef<GraphicTheme> old(data->currTheme());
    data->setCurrTheme(theme.get());
    theme->loadThemeAnimations();

    GameLayer* game = data->gameLayer();
    if (game) {
        for (const KxRef<BlockType>& block : game->blocks()) {
            if (renewSprite(theme.get(), block.get()) && block->myType() == kBlockSpike)
                block->placeMe();
        }
        for (const KxRef<BlockType>& prototype : game->editorLayer()->blockTypes()) {
            KxSprite* sprite = renewSprite(theme.get(), prototype.get());
            if (sprite && prototype->myType() == kBlockSpike) {
                const bool doodle = theme->themeId() == kThemeIdDoodle;
                sprite->setPosition(
                    KxPointMake(sprite->position().x, doodle ? kPaletteSpikeYDoodle : kPaletteSpikeYFactory));
            }
        }
    }
    if (old) {
        if (old->parent())
            old->parent()->removeChild(old.get(), true);
        old->stopAllActions();
        old->removeAllChildrenWithCleanup(true);
        old = nullptr;
    }
    if (data->currScene() && data->currScene() == data->menuScene())
        theme->addMenuBackground();
    else
        theme->addGameBackground();
    if (game)
        game->addChild(theme.get(), 0);
}
