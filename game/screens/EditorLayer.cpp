#include "EditorLayer.h"

#include <iterator>

#include "game/core/GameLayer.h"
#include "game/core/blocks/BlockType.h"
#include "game/core/gData.h"
#include "game/theme/GraphicTheme.h"
#include "game/theme/ThemeIds.h"
#include "platform/KxLog.h"

void EditorLayer::addBlockType(BlockType* block)
{
    blockTypes_.emplace_back(block);
}

void EditorLayer::placeBlockTypes()
{
    GraphicTheme* theme = gData::getSingleton()->currTheme();
    bool factory = theme && theme->themeId() == kThemeIdFactory;
    for (size_t i = 0; i < blockTypes_.size(); ++i) {
        KxSprite* sprite = blockTypes_[i]->mySprite();
        if (!sprite)
            continue;
        float y = factory && blockTypes_[i]->myType() == kBlockSpike ? 320 : 310;
        sprite->setPosition(KxPointMake(40 + 22 * float(i), y));
    }
}

KxRef<BlockType> EditorLayer::getBlockOfType(int type)
{
    for (const auto& prototype : blockTypes_)
        if (prototype->myType() == type)
            return prototype->copy();
    KXLOG("NO SUCH TYPE YET IN THE ARRAY");
    return nullptr;
}

void EditorLayer::addItemToToolbar(int item)
{
    if (item >= kToolbarDelete && item <= kToolbarPair)
        toolbarItems_.push_back(item);
}

void EditorLayer::clearLevel()
{
    if (GameLayer* layer = gData::getSingleton()->gameLayer())
        layer->destroyLevel();
    while (!currEdition_.empty())
        currEdition_.pop_back();
    toolbarItems_.clear();
}

void EditorLayer::resetLayer()
{
    paintBlock_ = blockTypes_.size() > 1 ? blockTypes_[1].get() : nullptr;
    selectedCell_ = KxPointZero;
}

void EditorLayer::reloadEdited(bool)
{
    GameLayer* layer = gData::getSingleton()->gameLayer();
    if (!layer)
        return;
    layer->destroyLevel();
    // A second player drops the first one's record while the level is rebuilt, so the
    // records are walked as they were when the rebuild began.
    const std::vector<KxRef<BlockDescriptor>> records = currEdition_;
    for (const auto& record : records) {
        KxRef<BlockType> block = getBlockOfType(record->myType());
        if (!block)
            continue;
        layer->addBlock(block.get(), KxPointMake(float(record->posX()), float(record->posY())));
        block->setState(record->myState());
    }
}

BlockDescriptor* EditorLayer::getBlockDescriptorWithX(int x, int andY) const
{
    for (auto it = currEdition_.rbegin(); it != currEdition_.rend(); ++it)
        if ((*it)->posX() == x && (*it)->posY() == andY)
            return it->get();
    return nullptr;
}

void EditorLayer::deleteBlockDescriptorWithX(int x, int andY)
{
    for (auto it = currEdition_.rbegin(); it != currEdition_.rend(); ++it) {
        if ((*it)->posX() == x && (*it)->posY() == andY) {
            currEdition_.erase(std::next(it).base());
            return;
        }
    }
}
