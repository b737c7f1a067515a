// GraphicTheme: the layer that draws the play field in one art style. It owns three sprite
// batches, one per sheet: "anim" (z 5: block sprites and the player's shadows), "backgrounds"
// (z 1) and "gui" (z 2: the play screen's top bar). It gives every block its sprite, plays
// the blocks' animations from those it registered in the AnimationsManager, and draws the
// player's fading shadow trail and the particle effects of teleporting, burning and winning.
// Draw order: backgrounds 1, top bar 2, fire 4, blocks 5, teleport and star bursts 10,
// victory burst 100.
//
// Every themed name is built when it is used from the theme that is current in gData, not
// from the object asked. A sprite always goes into the batch of its own sheet: a frame of
// another sheet than the batch asked for goes into the theme's batch of that sheet, and a
// frame of no batch of the theme is refused with a logged error.
//
// The base has id 0 and the doodle prefix; DoodleTheme (1, "doodle") and FactoryTheme
// (2, "factory") set their own and replace a few operations. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/KxAnimate.h"
#include "engine/core/KxLayer.h"
#include "engine/graphics/KxSprite.h"
#include "engine/graphics/KxSpriteBatchNode.h"
#include "engine/particles/KxParticlePresets.h"
#include "platform/KxRef.h"

class BlockType;

class GraphicTheme : public KxLayer {
public:
    // Draw order of the batches and of the sprites in the "anim" batch.
    static constexpr int kBackgroundsZ = 1;
    static constexpr int kGuiZ = 2;
    static constexpr int kAnimZ = 5;
    static constexpr int kBlockZ = 10;
    static constexpr int kPlayerZ = 69;
    static constexpr int kTunnelZ = 70;
    static constexpr int kPlayerInFrontZ = 555;
    static constexpr int kFireZ = 4;
    static constexpr int kTeleportZ = 10;
    static constexpr int kVictoryZ = 100;

    GraphicTheme();
    ~GraphicTheme() override;
    static KxRef<GraphicTheme> node();

    int themeId() const { return themeId_; }
    void setThemeId(int id) { themeId_ = id; }
    const std::string& themePrefix() const { return themePrefix_; }
    void setThemePrefix(const std::string& prefix) { themePrefix_ = prefix; }
    KxSpriteBatchNode* imgMgr() const { return imgMgr_.get(); }
    KxSpriteBatchNode* imgMgrBackgrounds() const { return imgMgrBackgrounds_.get(); }
    KxSpriteBatchNode* sheetGUI() const { return sheetGUI_.get(); }
    // The batch of the sheet whose texture the frame uses, or null.
    KxSpriteBatchNode* batchForFrame(KxSpriteFrame* frame) const;
    // The player's shadows that are still fading.
    const std::vector<KxRef<KxSprite>>& shadowArray() const { return shadowArray_; }

    // The teleport emitter: made with the theme, destroyed by onExit, made again by onEnter.
    KxParticleSystemPoint* emitter() const { return emitter_.get(); }
    // The burning player's emitter; the player makes it and adds it to this layer.
    KxParticleSystem* fireEmitter() const { return fireEmitter_.get(); }
    void setFireEmitter(KxParticleSystem* emitter) { fireEmitter_ = emitter; }
    bool fireEmitterOn() const { return fireEmitterOn_; }
    void setFireEmitterOn(bool on) { fireEmitterOn_ = on; }
    bool teleportOn() const { return teleportOn_; }

    void onEnter() override;
    void onExit() override;
    // Removes every child with cleanup.
    void removeTheme();

    // Animations: the theme's table registers them (none in the base).
    virtual void loadThemeAnimations() {}
    // Frames 0..n-1 of the base ("%02d.png" appended), those missing skipped, then optionally
    // an empty frame on frame 0's texture, so that an animation left on its last frame shows
    // nothing. Registered under the name unless no frame was found.
    void loadAnimation(const std::string& frameBase, const std::string& withTag, int withNumFrames, float withDelay,
                       bool addEmptyFrame = false);
    // The one frame of exactly that name.
    void loadSingleAnimation(const std::string& frameName, const std::string& withTag, float withDelay);
    // Frames firstHalf.x up to before firstHalf.y, then secondHalf.x down to secondHalf.y.
    void loadMixedAnimation(const std::string& frameBase, const std::string& withTag, KxPoint firstHalf,
                            KxPoint secondHalf, float withDelay);

    // Block animations: the looping one of a new sprite, the pass-through one of a corner or
    // one-way passage, the event ones by code, and one by full animation name.
    virtual void launchConstantAnimationForBlock(BlockType* block);
    virtual void launchEventAnimationForBlock(BlockType* block);
    virtual void launchEventAnimationForBlock(BlockType*, int) {}
    // Stops both tagged animations, then runs the named one, if registered, once.
    void launchNamedAnimationForBlock(BlockType* block, const std::string& name, bool restoreOriginalFrame);
    void launchNamedAnimationForBlock(BlockType* block, const std::string& name)
    {
        launchNamedAnimationForBlock(block, name, true);
    }

    // Block sprites.
    virtual void setSpriteNameForBlock(BlockType* block);
    // The block's sprite in the "anim" batch (z 69 player, 70 tunnel, 10 others), 20 points
    // wide, stored in the block, its constant animation started; null when the type has no
    // frame or the sheet lacks it.
    KxRef<KxSprite> createSpriteForBlock(BlockType* block);

    // Backgrounds of the current theme, centred on the 480 x 320 screen, with the top bar
    // against the top edge.
    void addGameBackground();
    void addMenuBackground();
    virtual void addBackground() {}
    // The background, a new sprite for every block of the play layer, then itself into the
    // play layer.
    void loadTheme();

    // A fading shadow of the player where it passed, by the direction it moves.
    virtual void addPlayerShadowAtPos(KxPoint pos);
    // Draws the player over every block.
    void bringPlayerToFront();
    // Once a frame while play runs: the teleport and fire emitters follow the player, and
    // the shadows whose fade is over go.
    void update(float dt) override;

    // The teleport emitter: stopped, away from the screen.
    void addParticleEffect();
    // The teleport emitter restarts at the player and follows it until stopTeleport.
    void startTeleportFor(float seconds);
    // Stops emitting; the live particles run out.
    void stopTeleport();
    // A burst of stars at the block's sprite, removed when it has finished.
    void makeVictoryExplosion(BlockType* block);
    // A non-additive explosion of 100 particles for 0.2 s at 14 points above the point, its
    // particles living `life` seconds, added at z; removed when it has finished.
    KxRef<KxParticleExplosion> addBurst(KxPoint at, float life, const std::string& texture, int z);

protected:
    // The frame index of the shadow pictures.
    virtual const char* shadowFrameSuffix() const { return "02"; }
    // The themed frame of the full name as a new sprite in the batch of its sheet
    // (preferably `batch`); null, logged, when the theme has no batch of that sheet.
    KxRef<KxSprite> addFrameToBatch(const std::string& name, KxSpriteBatchNode* batch, int z);
    // A KxAnimate of the registered animation, or null.
    static KxRef<KxAnimate> animate(const std::string& plainName, bool restoreOriginalFrame);
    // Runs the action on the block's sprite under the tag.
    static void runTagged(BlockType* block, KxAction* action, int tag);
    static void stopTaggedAnimations(BlockType* block);
    // Repeats the plain animation forever under the constant tag; false when it is missing.
    static bool loopAnimation(BlockType* block, const std::string& plainName);
    // The player's start, stop and fire animations, alike in both themes; false for the
    // other codes.
    static bool launchPlayerEvent(BlockType* block, int event);
    // Registers the animation under its themed name from the frames of the full base.
    void loadNamed(const std::string& frameBase, const char* plainName, int frames, float delay,
                   bool addEmptyFrame = false);

    int themeId_ = 0;
    KxRef<KxSpriteBatchNode> imgMgr_;
    KxRef<KxSpriteBatchNode> imgMgrBackgrounds_;
    KxRef<KxSpriteBatchNode> sheetGUI_;
    std::string themePrefix_;
    KxRef<KxParticleSystemPoint> emitter_;
    KxRef<KxParticleSystem> fireEmitter_;
    bool teleportOn_ = false;
    bool fireEmitterOn_ = false;
    std::vector<KxRef<KxSprite>> shadowArray_;

    // The bar of the full name against the top edge of the screen.
    void addTopBar(const std::string& name, KxSpriteBatchNode* batch);
};
