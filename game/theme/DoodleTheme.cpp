/*
 * Registers the hand-drawn theme's frame animations and chooses which ones a block runs. Missing
 * frames leave an animation unregistered, so the launch methods fall back to GraphicTheme or run
 * nothing. Each launch first clears the block's two tagged animations, so the new one replaces the
 * old.
 */
#include "DoodleTheme.h"

#include "TextureLoader.h"
#include "ThemeEvents.h"
#include "ThemeIds.h"
#include "game/core/blocks/BlockType.h"
#include "platform/KxLog.h"

DoodleTheme::DoodleTheme()
{
    themePrefix_ = kThemePrefixDoodle;
    themeId_ = kThemeIdDoodle;
}

KxRef<DoodleTheme> DoodleTheme::node()
{
    return kxMake<DoodleTheme>();
}

void DoodleTheme::loadThemeAnimations()
{
    // Most bases take the current prefix; a few are always the doodle art.
    auto themed = [](const char* base) { return TextureLoader::themedName(base); };
    // Ignores the active prefix: "fire_" becomes kThemePrefixDoodle, an underscore, then "fire_",
    // so these frames always come from the doodle art.
    auto fixed = [](const char* base) { return std::string(kThemePrefixDoodle) + "_" + base; };
    KXLOG("loading DOODLE Theme Animations START");
    loadNamed(themed("door_open_"), "door_open", 3, 0.15f, true);
    loadNamed(fixed("fire_"), "fireball", 7, 0.15f);
    loadNamed(themed("star_idle_"), "star_spin", 3, 0.12f);
    // Frames 0 to 2 forward, then 1 back down to 0, so the one-way door opens and closes as 00,
    // 01, 02, 01, 00.
    loadMixedAnimation(fixed("oneway_open_"), TextureLoader::themedAnimationName("oneway"), KxPointMake(0, 3),
                       KxPointMake(1, 0), 0.2f);
    loadNamed(themed("oneway_collide_left_"), "oneway_col_left", 3, 0.1f);
    loadNamed(themed("oneway_collide_right_"), "oneway_col_right", 3, 0.1f);
    loadNamed(fixed("tunnel_idle_"), "tunnel", 3, 0.15f);
    loadNamed(themed("tunnel_collide_left_"), "tunnel_col_left", 3, 0.1f);
    loadNamed(themed("tunnel_collide_right_"), "tunnel_col_right", 3, 0.1f);
    // Up and down reuse the left and right collision frames at a shorter 0.08 s delay.
    loadNamed(themed("tunnel_collide_left_"), "tunnel_col_up", 3, 0.08f);
    loadNamed(themed("tunnel_collide_right_"), "tunnel_col_down", 3, 0.08f);
    loadNamed(fixed("corner_idle_"), "corner", 3, 0.15f);
    loadNamed(fixed("corner_collide_X_"), "corner_col_X", 3, 0.15f);
    loadNamed(fixed("corner_collide_Y_"), "corner_col_Y", 3, 0.15f);
    loadNamed(fixed("exit_"), "exit", 3, 0.15f);
    loadNamed(fixed("teleport_"), "teleport", 4, 0.15f);
    loadNamed(themed("wall_collide_left_"), "wall_col_left", 3, 0.07f);
    loadNamed(themed("wall_collide_right_"), "wall_col_rigth", 3, 0.07f);
    loadNamed(themed("wall_collide_top_"), "wall_col_up", 3, 0.07f);
    loadNamed(themed("wall_collide_bottom_"), "wall_col_down", 3, 0.07f);
    loadNamed(themed("wall_burned_"), "wall_burned", 4, 0.1f, true);
    // The idle pose is one still frame, the plain player sprite.
    loadSingleAnimation(themed("player.png"), TextureLoader::themedAnimationName("player_idle"), 0.2f);
    loadNamed(themed("player_collide_left_"), "player_col_left", 4, 0.1f);
    loadNamed(themed("player_collide_right_"), "player_col_right", 4, 0.1f);
    loadNamed(themed("player_collide_up_"), "player_col_up", 4, 0.1f);
    loadNamed(themed("player_collide_down_"), "player_col_down", 4, 0.1f);
    loadNamed(themed("player_left_"), "player_left", 3, 0.15f);
    loadNamed(themed("player_right_"), "player_right", 3, 0.15f);
    loadNamed(themed("player_up_"), "player_up", 3, 0.15f);
    loadNamed(themed("player_down_"), "player_down", 3, 0.15f);
    loadNamed(themed("player_onfire_"), "player_onfire", 4, 0.15f);
    // Death and victory, like door_open and wall_burned, end on the appended zero-size frame, so a
    // run that does not restore the original frame leaves the sprite blank.
    loadNamed(themed("player_death_"), "player_death", 5, 0.125f, true);
    loadNamed(themed("player_victory_"), "player_victory", 23, 0.07f, true);
    KXLOG("loading DOODLE Theme Animations END");
}

void DoodleTheme::launchConstantAnimationForBlock(BlockType* block)
{
    stopTaggedAnimations(block);
    // If star_spin was never registered, the star goes to the base, which loops only exits,
    // fireballs and teleports, so it stays still.
    if (block->myType() == kBlockStar && loopAnimation(block, "star_spin"))
        return;
    GraphicTheme::launchConstantAnimationForBlock(block);
}

void DoodleTheme::launchEventAnimationForBlock(BlockType* block, int event)
{
    stopTaggedAnimations(block);
    // The shared helper handles the player's start, stop and fire codes; any other code falls
    // through.
    if (launchPlayerEvent(block, event))
        return;
    if (event == kEventWallBurns)
        launchNamedAnimationForBlock(block, TextureLoader::themedAnimationName("wall_burned"), false);
}
