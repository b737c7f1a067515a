/*
 * Gives every block its default behaviour: init resets the fields, copy makes a plain block, and
 * the meeting rules refuse the player. Helpers reach the theme, the play layer's player, the
 * editor's toolbar and the sound manager through gData's singleton. Only currentTheme checks that
 * the singleton exists first.
 */
#include "BlockType.h"

#include "PlayerBlock.h"
#include "game/core/Board.h"
#include "game/core/DebugLevel.h"
#include "game/core/GameLayer.h"
#include "game/core/gData.h"
#include "game/screens/EditorLayer.h"
#include "game/sound/soundManager.h"
#include "game/theme/GraphicTheme.h"
#include "game/theme/TextureLoader.h"

BlockType::~BlockType()
{
    GAMELOG_DETAIL("BlockType dealloc start");
}

void BlockType::init()
{
    // Every field goes back to its declared default. The sprite reference is dropped without being
    // removed from its parent.
    mySprite_ = nullptr;
    mySpriteName_.clear();
    mySpot_ = nullptr;
    posX_ = 0;
    posY_ = 0;
    myType_ = 0;
    isSolid_ = true;
    movementModified_ = false;
    myState_ = 0;
    moveDirX_ = 0;
    moveDirY_ = 0;
}

void BlockType::changeState()
{
    // E.g. with a cycle of 4, state 3 goes to 0, and an out-of-range 7 also goes to 0. A cycle of
    // 0 leaves both the state and the picture as they are.
    int cycle = stateCycle();
    if (cycle == 0)
        return;
    // The remainder first, so that no state overflows.
    myState_ = (myState_ % cycle + 1) % cycle;
    setProperties();
}

void BlockType::setState(int state)
{
    // Any value is stored as given, with no check against the cycle.
    myState_ = state;
    setProperties();
}

void BlockType::addToolbarButtons()
{
    // The base asks only for the rotate item.
    addToolbarItem(kToolbarRotate);
}

void BlockType::addToolbarItem(int item)
{
    GameLayer* layer = gData::getSingleton()->gameLayer();
    // Without a play layer or an editor nothing is added.
    if (layer && layer->editorLayer())
        layer->editorLayer()->addItemToToolbar(item);
}

void BlockType::placeMe()
{
    if (mySprite_)
        mySprite_->setPosition(Board::centreOfCell(posX_, posY_));
}

void BlockType::Cleanup()
{
    // The sprite leaves its parent, but mySprite_ still refers to it.
    if (mySprite_ && mySprite_->parent())
        mySprite_->parent()->removeChild(mySprite_.get(), true);
}

void BlockType::placeMeAtBoardSpot(BoardSpot* spot)
{
    // The sprite moves to the block's stored cell; the spot is held as a raw pointer.
    placeMe();
    mySpot_ = spot;
}

KxRef<BlockType> BlockType::copy() const
{
    // A plain BlockType, so only a class that replaces copy copies as itself.
    return makeBlock<BlockType>();
}

bool BlockType::canEnter(BlockType*)
{
    return false;
}

void BlockType::performCollisionForDirection(int) {}

void BlockType::onBlockEnter(BlockType* visitor)
{
    GAMELOG_DEBUG("BlockType - onBlockEnter");
    // Blocks other than the player pass through unnoticed.
    if (visitor->myType() != kBlockPlayer)
        return;
    GAMELOG_DEBUG("MAIN BlockType - reacted to BLOCK_PLAYER");
    // asPlayer cannot be null here, since the type code was checked above.
    if (!canEnter(visitor)) {
        visitor->setMovementModified(true);
        asPlayer(visitor)->stopMovement();
    }
}

void BlockType::onBlockExit(BlockType* visitor)
{
    GAMELOG_DEBUG("BlockType - onBlockExit");
    if (visitor->myType() == kBlockPlayer)
        GAMELOG_DEBUG("MAIN\tBlockType - reacted to BLOCK_PLAYER");
}

void BlockType::makeSprite()
{
    // Without a theme the old sprite, if any, stays.
    if (GraphicTheme* theme = gData::getSingleton()->currTheme())
        mySprite_ = theme->createSpriteForBlock(this);
}

int BlockType::currentThemeId()
{
    GraphicTheme* theme = gData::getSingleton()->currTheme();
    return theme ? theme->themeId() : 0;
}

GraphicTheme* BlockType::currentTheme()
{
    // A player let go of while the shared state goes has no theme left to tell.
    return gData::exists() ? gData::getSingleton()->currTheme() : nullptr;
}

PlayerBlock* BlockType::gamePlayer()
{
    GameLayer* layer = gData::getSingleton()->gameLayer();
    return layer ? layer->player() : nullptr;
}

PlayerBlock* BlockType::asPlayer(BlockType* visitor)
{
    // The static_cast relies on only PlayerBlock carrying the player's type code.
    return visitor && visitor->myType() == kBlockPlayer ? static_cast<PlayerBlock*>(visitor) : nullptr;
}

void BlockType::playSound(const char* name)
{
    soundManager::getSingleton()->playShortSoundNamed(name);
}

void BlockType::runNamedAnimation(BlockType* block, const char* plainName)
{
    if (GraphicTheme* theme = currentTheme())
        theme->launchNamedAnimationForBlock(block, TextureLoader::themedAnimationName(plainName), false);
}

void BlockType::bump(PlayerBlock* player)
{
    // A player that is not moving gets no collision animation, but is still stopped and the sound
    // is played.
    if (player->currMovement() != 0)
        performCollisionForDirection(player->currMovement());
    player->setMovementModified(true);
    player->stopMovement();
    playSound("collision v2.wav");
}

void BlockType::enterPassage(PlayerBlock* player, bool bumpsOnlyWhenSolid)
{
    if (canEnter(player)) {
        GAMELOG_DEBUG("CAN PASS ! ");
        if (GraphicTheme* theme = currentTheme())
            theme->launchEventAnimationForBlock(this);
    } else if (isSolid_ || !bumpsOnlyWhenSolid) {
        GAMELOG_DEBUG("CAN NOT PASS ! ");
        bump(player);
    }
}
