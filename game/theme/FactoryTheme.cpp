/*
 * Gives the pixel-art theme its own animation table and its own choices of sprite names, constant
 * loops, pass-through and event animations, and background. Loading reads gData's retinaEnabled
 * once and takes one of two frame counts for each animation. Every launch method first stops the
 * block's tagged animations, then runs a factory animation, or hands the block to GraphicTheme
 * when the type is not one it handles or the animation is missing. Unlike the doodle table, every
 * frame base here goes through TextureLoader::themedName.
 */
#include "FactoryTheme.h"

#include "AnimationsManager.h"
#include "TextureLoader.h"
#include "ThemeEvents.h"
#include "ThemeIds.h"
#include "engine/actions/KxCallFunc.h"
#include "engine/actions/KxSequence.h"
#include "game/core/Board.h"
#include "game/core/blocks/PlayerBlock.h"
#include "game/core/gData.h"

FactoryTheme::FactoryTheme()
{
    themePrefix_ = kThemePrefixFactory;
    themeId_ = kThemeIdFactory;
}

KxRef<FactoryTheme> FactoryTheme::node()
{
    return kxMake<FactoryTheme>();
}

void FactoryTheme::loadThemeAnimations()
{
    bool hd = gData::getSingleton()->retinaEnabled();
    // Frame counts of the double-resolution art and of the other art.
    auto load = [this, hd](const char* base, const char* name, int hdFrames, int frames, float delay,
                           bool addEmptyFrame = false) {
        // Example: "exit" asks for 6 frames at double resolution and 3 otherwise. loadNamed themes
        // the animation name, and the lambda has already themed the frame base.
        loadNamed(TextureLoader::themedName(base), name, hd ? hdFrames : frames, delay, addEmptyFrame);
    };
    load("fire_", "fireball", 9, 7, 0.125f);
    load("star_spin_", "star_spin", 16, 12, 0.09f);
    load("spike_idle_", "spike", 12, 12, 0.09f);
    load("oneway_open_", "oneway", 16, 14, 0.036f);
    load("oneway_collide_left_", "oneway_col_left", 5, 6, 0.1f);
    load("oneway_collide_right_", "oneway_col_right", 5, 6, 0.1f);
    // A one-frame idle, so the tunnel loops a single still frame at 0.15 s.
    load("tunnel_idle_", "tunnel", 1, 1, 0.15f);
    load("tunnel_collide_left_", "tunnel_col_left", 5, 5, 0.1f);
    load("tunnel_collide_right_", "tunnel_col_right", 5, 5, 0.1f);
    load("tunnel_collide_up_", "tunnel_col_up", 6, 6, 0.08f);
    load("tunnel_collide_down_", "tunnel_col_down", 5, 6, 0.08f);
    load("wall_burned_", "wall_burned", 13, 12, 0.1f, true);
    load("wall_collide_left_", "wall_col_left", 6, 5, 0.07f);
    load("wall_collide_right_", "wall_col_rigth", 6, 5, 0.07f);
    load("wall_collide_top_", "wall_col_up", 6, 5, 0.07f);
    load("wall_collide_bottom_", "wall_col_down", 6, 5, 0.07f);
    load("door_open_", "door_open", 5, 4, 0.15f, true);
    load("door_locked_left_", "door_locked_left", 5, 6, 0.07f);
    load("door_locked_right_", "door_locked_right", 5, 6, 0.07f);
    load("door_locked_up_", "door_locked_up", 5, 5, 0.07f);
    load("door_locked_down_", "door_locked_down", 5, 5, 0.07f);
    load("corner_idle_", "corner", 20, 19, 0.07f);
    load("corner_collide_X_", "corner_col_X", 5, 5, 0.07f);
    load("corner_collide_Y_", "corner_col_Y", 5, 5, 0.07f);
    load("exit_", "exit", 6, 3, 0.15f);
    load("teleport_", "teleport", 6, 6, 0.15f);
    loadSingleAnimation(TextureLoader::themedName("player.png"), TextureLoader::themedAnimationName("player_idle"),
                        0.2f);
    load("player_closing_eyes_", "player_closing_eyes", 8, 5, 0.15f);
    load("player_sleepy_", "player_sleepy", 7, 6, 0.15f);
    load("player_left_", "player_left", 4, 4, 0.1f);
    load("player_right_", "player_right", 4, 4, 0.1f);
    load("player_up_", "player_up", 4, 4, 0.1f);
    load("player_down_", "player_down", 4, 4, 0.1f);
    load("player_onfire_", "player_onfire", 6, 6, 0.15f);
    load("player_collide_left_", "player_col_left", 5, 5, 0.07f);
    load("player_collide_right_", "player_col_right", 5, 5, 0.07f);
    load("player_collide_up_", "player_col_up", 5, 5, 0.07f);
    load("player_collide_down_", "player_col_down", 5, 5, 0.07f);
    load("player_victory_", "player_victory", 32, 33, 0.07f, true);
    load("player_death_", "player_death", 7, 7, 0.1f, true);
}

void FactoryTheme::setSpriteNameForBlock(BlockType* block)
{
    // Cleared first, so any type but the player takes its name from the base table; a type outside
    // that table keeps the empty name and createSpriteForBlock builds no sprite for it.
    block->setMySpriteName("");
    if (block->myType() == kBlockPlayer)
        block->setMySpriteName(TextureLoader::themedName("player.png"));
    if (block->mySpriteName().empty())
        GraphicTheme::setSpriteNameForBlock(block);
}

void FactoryTheme::launchConstantAnimationForBlock(BlockType* block)
{
    stopTaggedAnimations(block);
    // Only the player, spike and star have factory loops; any other type, or a missing animation,
    // reaches the base's exit, fireball and teleport loops.
    const char* name = block->myType() == kBlockPlayer  ? "player_idle"
                       : block->myType() == kBlockSpike ? "spike"
                       : block->myType() == kBlockStar  ? "star_spin"
                                                        : nullptr;
    if (name && loopAnimation(block, name))
        return;
    GraphicTheme::launchConstantAnimationForBlock(block);
}

void FactoryTheme::launchEventAnimationForBlock(BlockType* block)
{
    stopTaggedAnimations(block);
    // The corner keeps its last frame after the pass (restore false); the one-way returns to the
    // frame it had before (restore true).
    KxRef<KxAnimate> pass = block->myType() == kBlockCorner   ? animate("corner", false)
                            : block->myType() == kBlockOneWay ? animate("oneway", true)
                                                              : nullptr;
    // A null pass means another type or an unloaded animation; both go to the base version, which
    // looks the animation up again with restore true.
    if (pass)
        runTagged(block, pass.get(), kEventAnimationTag);
    else
        GraphicTheme::launchEventAnimationForBlock(block);
}

void FactoryTheme::launchEventAnimationForBlock(BlockType* block, int event)
{
    stopTaggedAnimations(block);
    if (launchPlayerEvent(block, event))
        return;
    switch (event) {
    case kEventPlayerIdle:
        // If player_idle is missing, runTagged gets null and nothing runs, leaving the block with
        // no tagged animation.
        runTagged(block, animate("player_idle", true).get(), kEventAnimationTag);
        break;
    case kEventPlayerSleep:
        // Only the player sleeps on after closing its eyes.
        if (KxRef<KxAnimate> closing = animate("player_closing_eyes", false);
            closing && block->myType() == kBlockPlayer) {
            // The cast rests on the type check above; playerSleepContinued is called on the player
            // once the eyes have closed.
            auto player = static_cast<PlayerBlock*>(block);
            auto sleepOn = KxCallFuncN::actionWithTarget(player, &PlayerBlock::playerSleepContinued);
            runTagged(block, KxSequence::actionOne(closing.get(), sleepOn.get()).get(), kEventAnimationTag);
        }
        break;
    case kEventWallBurns: {
        KxSprite* sprite = block->mySprite();
        // Without a sprite there is nothing to burn or move.
        if (!sprite)
            break;
        KxAnimation* burn =
            AnimationsManager::getSingleton()->getAnimation(TextureLoader::themedAnimationName("wall_burned"));
        if (burn) {
            // Shows the first burned frame at once, before the animation's first tick.
            sprite->setDisplayFrame(burn->frames().front().get());
            // Not restored at the end, so the wall finishes on the zero-size frame that
            // wall_burned was loaded with and is no longer seen.
            launchNamedAnimationForBlock(block, burn->name(), false);
        }
        // Raised from its cell's centre, not from where it stands: after a turn or a teleport
        // the wall's enter rule, and with it this event, runs twice.
        KxPoint centre = Board::centreOfCell(block->posX(), block->posY());
        sprite->setPosition(KxPointMake(centre.x, centre.y + 10));
        break;
    }
    default:
        break;
    }
}

void FactoryTheme::addBackground()
{
    if (KxRef<KxSprite> background =
            addFrameToBatch(TextureLoader::themedName("game_background.png"), imgMgrBackgrounds_.get(), 0)) {
        // Unlike the base game background, which is centred on the screen, this one is placed by
        // its (0,0) corner at the origin.
        background->setAnchorPoint(KxPointZero);
        background->setPosition(KxPointZero);
    }
    // The top bar name is not themed, so the doodle bar appears in this theme too.
    addTopBar("doodle_topbar.png", sheetGUI_.get());
}
