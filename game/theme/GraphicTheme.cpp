/*
 * Base theme layer: it owns three sprite sheets as batch-node children, builds block sprites,
 * turns numbered frames into animations registered in AnimationsManager, starts them on blocks and
 * runs the teleport trail, bursts and player shadows. Only animations with at least one frame are
 * registered, so each launcher looks up a themed name and runs nothing, or falls back, when it is
 * absent. Every launched animation carries the constant or the event tag, and stopTaggedAnimations
 * clears both before a new one starts. update, called with the frame time, keeps the emitters on
 * the player and reaps faded shadows.
 */
#include "GraphicTheme.h"

#include <cstdio>

#include "AnimationsManager.h"
#include "TextureLoader.h"
#include "ThemeEvents.h"
#include "ThemeIds.h"
#include "engine/actions/KxSequence.h"
#include "engine/actions/KxFade.h"
#include "engine/actions/KxRepeatForever.h"
#include "engine/graphics/KxSpriteFrameCache.h"
#include "engine/graphics/KxTextureCache.h"
#include "game/core/GameLayer.h"
#include "game/core/blocks/PlayerBlock.h"
#include "game/core/gData.h"
#include "platform/KxLog.h"

namespace {

// Screen size in points, used to centre backgrounds and to put the top bar at the top edge.
constexpr float kScreenWidth = 480;
constexpr float kScreenHeight = 320;
// Every block sprite is scaled to this width: a 40-wide frame gets scale 0.5.
constexpr float kCellWidth = 20;
constexpr uint8_t kShadowOpacity = 128;
constexpr float kShadowFade = 0.25f;

// The frame name of index i of a base: the base, two digits at least, ".png".
std::string frameOf(const std::string& base, int index)
{
    // Index 3 gives "03", 12 gives "12" and 123 gives "123", so base "fire_" with index 3 becomes
    // "fire_03.png".
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", index);
    return base + digits + ".png";
}

KxSpriteFrame* frameNamed(const std::string& name)
{
    return KxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
}

void registerAnimation(const std::string& name, float delay, const KxAnimation::Frames& frames)
{
    // No frames means no registration, so later lookups return null rather than an empty
    // animation; a name already stored is replaced.
    if (!frames.empty())
        AnimationsManager::getSingleton()->addAnimation(KxAnimation::animationWithName(name, delay, frames).get());
}

PlayerBlock* currentPlayer()
{
    // Null when gData has no game layer, so every caller checks the result.
    GameLayer* layer = gData::getSingleton()->gameLayer();
    return layer ? layer->player() : nullptr;
}

}  // namespace

// Each sheet becomes a batch-node child at its own z; a sprite added to a batch must share its
// texture, which addFrameToBatch checks.
GraphicTheme::GraphicTheme()
    : imgMgr_(KxSpriteBatchNode::batchNodeWithFile("anim.pvr.kxz")),
      imgMgrBackgrounds_(KxSpriteBatchNode::batchNodeWithFile("backgrounds.pvr.kxz")),
      sheetGUI_(KxSpriteBatchNode::batchNodeWithFile("gui.pvr.kxz")),
      themePrefix_(kThemePrefixDoodle)
{
    addChild(imgMgr_.get(), kAnimZ);
    addChild(imgMgrBackgrounds_.get(), kBackgroundsZ);
    addChild(sheetGUI_.get(), kGuiZ);
    shadowArray_.reserve(10);
    // The emitter is built stopped and off screen and lives until onExit.
    addParticleEffect();
}

GraphicTheme::~GraphicTheme()
{
    KXLOG("DEALLOCING GRAPHIC THEME");
    removeAllChildrenWithCleanup(true);
    KXLOG("DEALLOCED GRAPHIC THEME");
}

KxRef<GraphicTheme> GraphicTheme::node()
{
    return kxMake<GraphicTheme>();
}

void GraphicTheme::onEnter()
{
    KxLayer::onEnter();
    // Rebuilt here because onExit destroys it; the constructor's emitter covers the first entry.
    if (!emitter_)
        addParticleEffect();
}

void GraphicTheme::onExit()
{
    KxLayer::onExit();
    if (emitter_)
        removeChild(emitter_.get(), true);
    // Cleared so that onEnter rebuilds it and the teleport calls and update skip it meanwhile.
    emitter_ = nullptr;
}

void GraphicTheme::addParticleEffect()
{
    auto emitter = kxMake<KxParticleSystemPoint>();
    // On failure emitter_ keeps its old value, null on the first call, and every use of it checks
    // for null.
    if (!emitter->initWithTotalParticles(50))
        return;
    emitter->setTexture(KxTextureCache::sharedTextureCache()->addImage("doodle_particle2.png").get());
    emitter->setDuration(kKxParticleDurationInfinite);
    emitter->setGravity(KxPointZero);
    emitter->setAngle(0);
    emitter->setAngleVar(0);
    emitter->setSpeed(40);
    emitter->setSpeedVar(10);
    emitter->setRadialAccel(-120);
    emitter->setRadialAccelVar(0);
    emitter->setTangentialAccel(30);
    emitter->setTangentialAccelVar(0);
    emitter->setPosVar(KxPointMake(5, 5));
    emitter->setLife(0.5f);
    emitter->setLifeVar(0);
    emitter->setStartSpin(0);
    emitter->setStartSpinVar(0);
    emitter->setEndSpin(0);
    emitter->setEndSpinVar(0);
    emitter->setStartColor({1, 1, 1, 1});
    emitter->setStartColorVar({0.1f, 0.1f, 0.1f, 1});
    emitter->setEndColor({0.1f, 0.3f, 0.1f, 0.2f});
    emitter->setEndColorVar({0.1f, 0.1f, 0.1f, 0.2f});
    emitter->setStartSize(30);
    emitter->setStartSizeVar(0);
    emitter->setEndSize(1);
    emitter->setEndSizeVar(0);
    // 50 particles over a 0.5 s life gives 100 per second, enough to keep the pool full.
    emitter->setEmissionRate(float(emitter->totalParticles()) / emitter->life());
    emitter->setBlendAdditive(false);
    emitter->setPositionType(kKxPositionTypeFree);
    emitter->setPosition(KxPointMake(160, 240));
    // The later position is the one kept: the emitter waits off screen until startTeleportFor
    // moves it to the player.
    emitter->setPosition(KxPointMake(-100, -100));
    // Stopped, so nothing is emitted until a teleport starts.
    emitter->stopSystem();
    emitter_ = emitter;
    addChild(emitter_.get(), kTeleportZ);
}

void GraphicTheme::startTeleportFor(float)
{
    // The float argument is ignored. The flag makes update keep the emitter on the player until
    // stopTeleport.
    teleportOn_ = true;
    if (!emitter_)
        return;
    PlayerBlock* player = currentPlayer();
    // Without a player sprite the emitter restarts wherever it was last placed.
    if (player && player->mySprite())
        emitter_->setPosition(player->mySprite()->position());
    emitter_->resetSystem();
}

void GraphicTheme::stopTeleport()
{
    teleportOn_ = false;
    if (emitter_)
        emitter_->stopSystem();
}

void GraphicTheme::makeVictoryExplosion(BlockType* block)
{
    // Without a sprite there is no position to burst from.
    if (!block->mySprite())
        return;
    if (KxRef<KxParticleExplosion> burst =
            addBurst(block->mySprite()->position(), 1.5f, "doodle_particle_victory.png", kVictoryZ)) {
        // Smaller particles than addBurst's setup gives: size 4, give or take 1.
        burst->setStartSize(4);
        burst->setStartSizeVar(1);
    }
}

KxRef<KxParticleExplosion> GraphicTheme::addBurst(KxPoint at, float life, const std::string& texture, int z)
{
    KxRef<KxParticleExplosion> burst = KxParticleExplosion::node();
    // Callers treat a null result as no burst and skip their own settings.
    if (!burst)
        return nullptr;
    burst->setBlendAdditive(false);
    burst->setTotalParticles(100);
    // The rate from the preset's own duration, before it is shortened.
    burst->setEmissionRate(float(burst->totalParticles()) / burst->duration());
    burst->setGravity(KxPointZero);
    burst->setSpeed(100);
    burst->setSpeedVar(30);
    burst->setRadialAccel(0);
    burst->setRadialAccelVar(0);
    burst->setTangentialAccel(70);
    burst->setTangentialAccelVar(25);
    burst->setLife(life);
    burst->setLifeVar(0.2f);
    // Emits for only 0.2 s, and auto-removal takes the node away when it finishes.
    burst->setDuration(0.2f);
    burst->setTexture(KxTextureCache::sharedTextureCache()->addImage(texture).get());
    burst->setAutoRemoveOnFinish(true);
    // Raised 14 points above the given point, the same for every caller.
    burst->setPosition(KxPointMake(at.x, at.y + 14));
    addChild(burst.get(), z);
    return burst;
}

void GraphicTheme::removeTheme()
{
    removeAllChildrenWithCleanup(true);
}

void GraphicTheme::loadAnimation(const std::string& frameBase, const std::string& withTag, int withNumFrames,
                                 float withDelay, bool addEmptyFrame)
{
    // Example: base "fire_" with 7 frames looks up fire_00.png to fire_06.png; a missing one is
    // skipped, so the animation may be shorter than asked while the rest keep their order.
    KxAnimation::Frames frames;
    for (int i = 0; i < withNumFrames; ++i)
        if (KxSpriteFrame* frame = frameNamed(frameOf(frameBase, i)))
            frames.emplace_back(frame);
    // Without frame 0 there is no texture to take the empty frame from; none is added.
    if (addEmptyFrame)
        if (KxSpriteFrame* first = frameNamed(frameOf(frameBase, 0))) {
            // A 0x0 rectangle at the texture's far corner on the same texture as the other frames,
            // so the last step of the animation shows nothing.
            KxSize size = first->texture()->contentSize();
            frames.push_back(KxSpriteFrame::frameWithTexture(
                first->texture(), KxRectMake(size.width - 1, size.height - 1, 0, 0)));
        }
    registerAnimation(withTag, withDelay, frames);
}

void GraphicTheme::loadSingleAnimation(const std::string& frameName, const std::string& withTag, float withDelay)
{
    KxAnimation::Frames frames;
    // A missing frame leaves the list empty, and nothing is registered.
    if (KxSpriteFrame* frame = frameNamed(frameName))
        frames.emplace_back(frame);
    registerAnimation(withTag, withDelay, frames);
}

void GraphicTheme::loadMixedAnimation(const std::string& frameBase, const std::string& withTag, KxPoint firstHalf,
                                      KxPoint secondHalf, float withDelay)
{
    KxAnimation::Frames frames;
    // The first half counts up from x to just below y, the second counts down from x to y
    // inclusive: (0,3) and (1,0) give 00, 01, 02, 01, 00.
    for (int i = int(firstHalf.x); i < int(firstHalf.y); ++i)
        if (KxSpriteFrame* frame = frameNamed(frameOf(frameBase, i)))
            frames.emplace_back(frame);
    for (int i = int(secondHalf.x); float(i) >= secondHalf.y; --i)
        if (KxSpriteFrame* frame = frameNamed(frameOf(frameBase, i)))
            frames.emplace_back(frame);
    registerAnimation(withTag, withDelay, frames);
}

KxRef<KxAnimate> GraphicTheme::animate(const std::string& plainName, bool restoreOriginalFrame)
{
    // The plain name is themed before the lookup, so one plain name finds the animation registered
    // for the current theme.
    KxAnimation* animation =
        AnimationsManager::getSingleton()->getAnimation(TextureLoader::themedAnimationName(plainName));
    return animation ? KxAnimate::actionWithAnimation(animation, restoreOriginalFrame) : nullptr;
}

void GraphicTheme::runTagged(BlockType* block, KxAction* action, int tag)
{
    // A null action, as animate() returns for an unknown animation, or a block without a sprite is
    // ignored, so callers can pass animate()'s result straight in.
    if (!action || !block->mySprite())
        return;
    // This tag is what stopTaggedAnimations later stops.
    action->setTag(tag);
    block->mySprite()->runAction(action);
}

void GraphicTheme::stopTaggedAnimations(BlockType* block)
{
    if (KxSprite* sprite = block->mySprite()) {
        // Only the two theme tags are stopped; other actions on the sprite keep running.
        sprite->stopActionByTag(kConstantAnimationTag);
        sprite->stopActionByTag(kEventAnimationTag);
    }
}

bool GraphicTheme::loopAnimation(BlockType* block, const std::string& plainName)
{
    KxRef<KxAnimate> once = animate(plainName, true);
    // False tells the caller the animation is absent, so it can fall back to another loop.
    if (!once)
        return false;
    runTagged(block, KxRepeatForever::actionWithAction(once.get()).get(), kConstantAnimationTag);
    return true;
}

bool GraphicTheme::launchPlayerEvent(BlockType* block, int event)
{
    static const char* const kStarts[] = {"player_left", "player_right", "player_up", "player_down"};
    static const char* const kStops[] = {"player_col_left", "player_col_right", "player_col_up", "player_col_down"};
    // Codes inside each range map by their offset: start-left plus 2 picks "player_up".
    if (event >= kEventPlayerStartLeft && event <= kEventPlayerStartDown) {
        runTagged(block, animate(kStarts[event - kEventPlayerStartLeft], false).get(), kEventAnimationTag);
        return true;
    }
    if (event >= kEventPlayerStopLeft && event <= kEventPlayerStopDown) {
        KxRef<KxAnimate> collision = animate(kStops[event - kEventPlayerStopLeft], false);
        KxRef<KxAnimate> idle = animate("player_idle", false);
        // Both must exist or nothing runs, yet the code still counts as handled, so the caller
        // does not fall through.
        if (collision && idle)
            runTagged(block, KxSequence::actionOne(collision.get(), idle.get()).get(), kEventAnimationTag);
        return true;
    }
    if (event == kEventPlayerOnFire) {
        runTagged(block, animate("player_onfire", false).get(), kEventAnimationTag);
        return true;
    }
    // Any other code is left to the caller.
    return false;
}

void GraphicTheme::loadNamed(const std::string& frameBase, const char* plainName, int frames, float delay,
                             bool addEmptyFrame)
{
    // Only the animation name is themed; the frame base is used as the caller built it.
    loadAnimation(frameBase, TextureLoader::themedAnimationName(plainName), frames, delay, addEmptyFrame);
}

void GraphicTheme::launchConstantAnimationForBlock(BlockType* block)
{
    // The shared loops; any type not listed gets no constant animation.
    switch (block->myType()) {
    case kBlockExit: loopAnimation(block, "exit"); break;
    case kBlockFireball: loopAnimation(block, "fireball"); break;
    case kBlockTeleport: loopAnimation(block, "teleport"); break;
    default: break;
    }
}

void GraphicTheme::launchEventAnimationForBlock(BlockType* block)
{
    // Corner and one-way play their pass once and then go back to their original frame.
    const char* name = block->myType() == kBlockCorner   ? "corner"
                       : block->myType() == kBlockOneWay ? "oneway"
                                                         : nullptr;
    if (name)
        runTagged(block, animate(name, true).get(), kEventAnimationTag);
}

void GraphicTheme::launchNamedAnimationForBlock(BlockType* block, const std::string& name,
                                                bool restoreOriginalFrame)
{
    // Stops first, so the named animation replaces whatever tagged one was running, even when the
    // lookup then fails.
    stopTaggedAnimations(block);
    // Takes the full registered name, not a plain one as animate() does.
    KxAnimation* animation = AnimationsManager::getSingleton()->getAnimation(name);
    if (!animation)
        return;
    runTagged(block, KxAnimate::actionWithAnimation(animation, restoreOriginalFrame).get(), kEventAnimationTag);
}

void GraphicTheme::setSpriteNameForBlock(BlockType* block)
{
    // Indexed by block type; slot 0 is never read.
    static const char* const kFrames[] = {
        nullptr,           "player.png",         "wall_idle_00.png",   "exit_00.png",
        "spike.png",       "tunnel_idle_00.png", "corner_idle_00.png", "oneway_open_00.png",
        "door.png",        "star.png",           "key.png",            "fire_00.png",
        "teleport_00.png",
    };
    int type = block->myType();
    // Type 0 clears the name, so no sprite is built; a type below 0 or past kBlockTeleport keeps
    // whatever name it had.
    if (type == 0)
        block->setMySpriteName("");
    else if (type > 0 && type <= kBlockTeleport)
        block->setMySpriteName(TextureLoader::themedName(kFrames[type]));
}

KxRef<KxSprite> GraphicTheme::createSpriteForBlock(BlockType* block)
{
    // Subclasses may override the name choice; with an empty name no sprite is made, but the
    // constant animation call still runs and finds no sprite.
    setSpriteNameForBlock(block);
    KxRef<KxSprite> sprite;
    if (!block->mySpriteName().empty()) {
        // The player and the tunnel get their own layers; every other block shares kBlockZ.
        int z = block->myType() == kBlockPlayer ? kPlayerZ : block->myType() == kBlockTunnel ? kTunnelZ : kBlockZ;
        sprite = addFrameToBatch(block->mySpriteName(), imgMgr_.get(), z);
        if (sprite) {
            float width = sprite->contentSize().width;
            // Guards the division for a zero-width frame, which keeps scale 1.
            if (width > 0)
                sprite->setScale(kCellWidth / width);
            // Set on the block here, and set again by loadTheme from the return value.
            block->setMySprite(sprite.get());
        }
    }
    launchConstantAnimationForBlock(block);
    return sprite;
}

KxRef<KxSprite> GraphicTheme::addFrameToBatch(const std::string& name, KxSpriteBatchNode* batch, int z)
{
    KxSpriteFrame* frame = frameNamed(name);
    if (!frame) {
        KXLOGERROR("GraphicTheme: no frame \"%s\"", name.c_str());
        return nullptr;
    }
    // The requested batch is used only when it holds the frame's texture; otherwise the frame's
    // own sheet among the three is searched for.
    KxSpriteBatchNode* target = batch && batch->texture() == frame->texture() ? batch : batchForFrame(frame);
    if (!target) {
        KXLOGERROR("GraphicTheme: frame \"%s\" belongs to no sheet of the theme", name.c_str());
        return nullptr;
    }
    auto sprite = KxSprite::spriteWithSpriteFrame(frame);
    target->addChild(sprite.get(), z);
    return sprite;
}

KxSpriteBatchNode* GraphicTheme::batchForFrame(KxSpriteFrame* frame) const
{
    for (KxSpriteBatchNode* batch : {imgMgr_.get(), imgMgrBackgrounds_.get(), sheetGUI_.get()})
        if (frame && frame->texture() && batch->texture() == frame->texture())
            return batch;
    return nullptr;
}

void GraphicTheme::addTopBar(const std::string& name, KxSpriteBatchNode* batch)
{
    if (KxRef<KxSprite> bar = addFrameToBatch(name, batch, 1))
        bar->setPosition(KxPointMake(kScreenWidth / 2, kScreenHeight - bar->contentSize().height / 2));
}

void GraphicTheme::addGameBackground()
{
    if (KxRef<KxSprite> background =
            addFrameToBatch(TextureLoader::themedName("game_background.png"), imgMgrBackgrounds_.get(), 0))
        background->setPosition(KxPointMake(kScreenWidth / 2, kScreenHeight / 2));
    addTopBar(TextureLoader::themedName("topbar.png"), sheetGUI_.get());
}

void GraphicTheme::addMenuBackground()
{
    if (KxRef<KxSprite> background =
            addFrameToBatch(TextureLoader::themedName("menu_background.png"), imgMgrBackgrounds_.get(), 0))
        background->setPosition(KxPointMake(kScreenWidth / 2, kScreenHeight / 2));
    // Here the top bar is asked for in the backgrounds sheet, not the GUI sheet as in
    // addGameBackground; addFrameToBatch moves it to the sheet that holds its texture.
    addTopBar(TextureLoader::themedName("topbar.png"), imgMgrBackgrounds_.get());
}

void GraphicTheme::loadTheme()
{
    GameLayer* layer = gData::getSingleton()->gameLayer();
    // The background is added even without a game layer; only the blocks and the attach need one.
    addBackground();
    if (!layer)
        return;
    for (const auto& block : layer->blocks())
        block->setMySprite(createSpriteForBlock(block.get()).get());
    // The theme adds itself to the game layer at z 0, behind the layer's children with a higher z.
    layer->addChild(this, 0);
}

void GraphicTheme::addPlayerShadowAtPos(KxPoint pos)
{
    static const char* const kDirections[] = {nullptr, "left", "right", "up", "down"};
    PlayerBlock* player = currentPlayer();
    // currMovement must be 1 to 4, the indices of kDirections; any other value adds no shadow.
    if (!player || player->currMovement() < 1 || player->currMovement() > 4)
        return;
    // With the factory suffix, moving left builds "player_left_03.png" before theming.
    std::string plain = std::string("player_") + kDirections[player->currMovement()] + "_" + shadowFrameSuffix() + ".png";
    KxRef<KxSprite> shadow = addFrameToBatch(TextureLoader::themedName(plain), imgMgr_.get(), kBlockZ);
    if (!shadow)
        return;
    shadow->setPosition(pos);
    // Starts half-faded and runs a fade action; update reaps the shadow once that action has
    // finished.
    shadow->setOpacity(kShadowOpacity);
    shadow->runAction(KxFadeTo::actionWithDuration(kShadowFade).get());
    shadowArray_.push_back(shadow);
}

void GraphicTheme::bringPlayerToFront()
{
    PlayerBlock* player = currentPlayer();
    KxSprite* sprite = player ? player->mySprite() : nullptr;
    if (!sprite || sprite->parent() != imgMgr_.get())
        return;
    // Holds a reference so the sprite survives between removal and re-adding.
    KxRef<KxSprite> keep = sprite;
    // Removed without cleanup, so its running actions carry on after it is re-added in front.
    imgMgr_->removeChild(sprite, false);
    imgMgr_->addChild(sprite, kPlayerInFrontZ);
}

void GraphicTheme::update(float)
{
    PlayerBlock* player = currentPlayer();
    KxSprite* sprite = player ? player->mySprite() : nullptr;
    if (teleportOn_ && emitter_ && sprite)
        emitter_->setPosition(sprite->position());
    // The fire emitter follows the player only while the player holds a fireball, offset by (10,
    // 5).
    if (fireEmitter_ && sprite && player->hasFireball())
        fireEmitter_->setPosition(KxPointMake(sprite->position().x + 10, sprite->position().y + 5));
    // Walks backwards, so erasing index i leaves the indices still to visit unchanged.
    for (size_t i = shadowArray_.size(); i-- > 0;) {
        // A shadow whose fade is still running is kept for a later tick.
        if (shadowArray_[i]->numberOfRunningActions() != 0)
            continue;
        gData::getSingleton()->cleanSprite(shadowArray_[i].get());
        shadowArray_.erase(shadowArray_.begin() + long(i));
    }
}
