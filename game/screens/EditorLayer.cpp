#include "EditorLayer.h"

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
