// BlockType: the base of everything on the board. A block knows its cell (posX, posY), its
// type code, a small state whose meaning depends on the type (axis, quarter turns, colour or
// teleport pair) and the sprite that shows it. It is a node but never enters the tree: the
// current theme makes its sprite in the theme's batch; the block places, turns and removes it.
//
// Blocks are made in two steps, by makeBlock<T>(): construction, then init, which sets the
// type code and asks the current theme (gData's) for the sprite, so that the theme can choose
// the picture by type. The play layer keeps one prototype of each type; level blocks are
// copies, new blocks of the same class in state 0 at (0, 0) with sprites of their own.
//
// The rules of meeting the player (canEnter, onBlockEnter, onBlockExit and the bump
// animation) are virtual here; the block classes replace them.
#pragma once

#include <string>

#include "DeallocEnd.h"
#include "engine/core/KxNode.h"
#include "engine/graphics/KxSprite.h"
#include "platform/KxRef.h"

class BoardSpot;
class GraphicTheme;
class PlayerBlock;

// Type codes, as level files store them.
enum BlockTypeCode : int {
    kBlockPlayer = 1,
    kBlockWall = 2,
    kBlockExit = 3,
    kBlockSpike = 4,
    kBlockTunnel = 5,
    kBlockCorner = 6,
    kBlockOneWay = 7,
    kBlockDoor = 8,
    kBlockStar = 9,
    kBlockKey = 10,
    kBlockFireball = 11,
    kBlockTeleport = 12,
};

// The editor's toolbar items a block asks for.
enum ToolbarItem : int {
    kToolbarDelete = 0,
    kToolbarRotate = 1,
    kToolbarColour = 2,
    kToolbarPair = 3,
};

// Action tags on block sprites: the looping animation and the one-shot event animation.
inline constexpr int kConstantAnimationTag = 12345;
inline constexpr int kEventAnimationTag = 54321;

// Released, it logs "BlockType dealloc start" (detail) and, once its node is gone,
// "BlockType dealloc end".
class BlockType : private DeallocEnd<"BlockType dealloc end">, public KxNode {
public:
    BlockType() = default;
    ~BlockType() override;

    // Sets the initial field values; subclasses set their type, then make their sprite.
    virtual void init();

    // The next state of the type's cycle, applied to the picture; nothing for types that
    // have no states.
    virtual void changeState();
    // Applies the state to the picture.
    virtual void setProperties() {}
    // Stores the state, then applies it.
    void setState(int state);
    // Asks the level editor for the toolbar items of the type.
    virtual void addToolbarButtons();
    // Moves the sprite to the centre of the block's cell.
    virtual void placeMe();
    // Removes the sprite from its parent with cleanup.
    void Cleanup();
    void placeMeAtBoardSpot(BoardSpot* spot);
    // A new block of the same class, made by its own init.
    virtual KxRef<BlockType> copy() const;

    // Meeting the player. The base refuses everyone and does nothing.
    virtual bool canEnter(BlockType* visitor);
    virtual void performCollisionForDirection(int direction);
    // The base stops a player it refuses.
    virtual void onBlockEnter(BlockType* visitor);
    virtual void onBlockExit(BlockType* visitor);

    KxSprite* mySprite() const { return mySprite_.get(); }
    void setMySprite(KxSprite* sprite) { mySprite_ = sprite; }
    const std::string& mySpriteName() const { return mySpriteName_; }
    void setMySpriteName(const std::string& name) { mySpriteName_ = name; }
    BoardSpot* mySpot() const { return mySpot_; }
    void setMySpot(BoardSpot* spot) { mySpot_ = spot; }
    // The setters of the position move neither the sprite nor the board entry.
    int posX() const { return posX_; }
    void setPosX(int x) { posX_ = x; }
    int posY() const { return posY_; }
    void setPosY(int y) { posY_ = y; }
    int myType() const { return myType_; }
    void setMyType(int type) { myType_ = type; }
    bool isSolid() const { return isSolid_; }
    void setIsSolid(bool solid) { isSolid_ = solid; }
    bool movementModified() const { return movementModified_; }
    void setMovementModified(bool modified) { movementModified_ = modified; }
    // Stores the state without applying it.
    int myState() const { return myState_; }
    void setMyState(int state) { myState_ = state; }
    int moveDirX() const { return moveDirX_; }
    void setMoveDirX(int x) { moveDirX_ = x; }
    int moveDirY() const { return moveDirY_; }
    void setMoveDirY(int y) { moveDirY_ = y; }

protected:
    // The number of states changeState cycles through; 0 for none.
    virtual int stateCycle() const { return 0; }
    // The current theme's sprite for this block (none without a theme).
    void makeSprite();
    void addToolbarItem(int item);
    // The current theme's id, 0 without one.
    static int currentThemeId();
    static GraphicTheme* currentTheme();
    // The play layer's player, or null.
    static PlayerBlock* gamePlayer();
    // The visitor as the player, or null for any other block.
    static PlayerBlock* asPlayer(BlockType* visitor);
    static void playSound(const char* name);
    // The current theme's animation of the plain name, once, left on its last frame.
    static void runNamedAnimation(BlockType* block, const char* plainName);
    // The refused player stops in its cell with this block's bump animation and a thud.
    void bump(PlayerBlock* player);
    // A tunnel, corner or one-way passage the player comes into: the theme's pass
    // animation when it may enter; else the bump (a passage that is not solid lets it be).
    void enterPassage(PlayerBlock* player, bool bumpsOnlyWhenSolid);

    // The sprite is kept, so that a block never points at a sprite its batch has let go.
    KxRef<KxSprite> mySprite_;
    std::string mySpriteName_;
    BoardSpot* mySpot_ = nullptr;
    int posX_ = 0;
    int posY_ = 0;
    int myType_ = 0;
    bool isSolid_ = true;
    bool movementModified_ = false;
    int myState_ = 0;
    int moveDirX_ = 0;
    int moveDirY_ = 0;
};

// A new block of class T, initialised.
template <class T>
KxRef<T> makeBlock()
{
    auto block = kxMake<T>();
    block->init();
    return block;
}

