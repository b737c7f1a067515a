#include "GUILayer.h"

#include "game/core/Direction.h"
#include "game/core/GameLayer.h"
#include "game/core/blocks/PlayerBlock.h"
#include "game/core/gData.h"

void GUILayer::move(int direction)
{
    GameLayer* layer = gData::getSingleton()->gameLayer();
    if (PlayerBlock* player = layer ? layer->player() : nullptr)
        player->moveInDirection(direction, false);
}

void GUILayer::moveLeft() { move(kDirectionLeft); }
void GUILayer::moveRight() { move(kDirectionRight); }
void GUILayer::moveUp() { move(kDirectionUp); }
void GUILayer::moveDown() { move(kDirectionDown); }
