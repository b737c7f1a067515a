#include "FatalBlock.h"

#include "game/core/Board.h"
#include "game/theme/ThemeIds.h"

void FatalBlock::init()
{
    BlockType::init();
    myType_ = kBlockSpike;
    makeSprite();
}

void FatalBlock::placeMe()
{
    switch (currentThemeId()) {
    case kThemeIdDoodle:
        BlockType::placeMe();
        break;
    case kThemeIdFactory:
        if (mySprite_) {
            KxPoint centre = Board::centreOfCell(posX_, posY_);
            float height = mySprite_->contentSize().height;
            mySprite_->setPosition(KxPointMake(centre.x, centre.y + (height - 10)));
        }
        break;
    default:
        break;
    }
}
