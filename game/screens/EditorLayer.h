// EditorLayer: the level editor. Nothing opens it, but the play layer keeps the block
// prototypes in its palette (one of each type, for the life of the program) and makes every
// level block as a copy of one. Its toolbar records the items the selected block asks for.
#pragma once

#include <vector>

#include "BlockDescriptor.h"
#include "engine/core/KxLayer.h"

class BlockType;

class EditorLayer : public KxLayer {
public:
    static KxRef<EditorLayer> node() { return kxMake<EditorLayer>(); }

    void addBlockType(BlockType* block);
    // The palette in one row at y 310, x = 40 + 22 x index; the factory spike at y 320.
    void placeBlockTypes();
    void hideMe(bool) {}
    // A copy of the first prototype of that type, or null (logged) when there is none.
    KxRef<BlockType> getBlockOfType(int type);
    // Items 0 delete, 1 rotate, 2 colour, 3 teleport pair; any other is ignored.
    void addItemToToolbar(int item);
    // Tears the play layer's level down, then forgets the design, the last block first, and
    // empties the toolbar.
    void clearLevel();
    // No block selected; the wall to paint with; the selection at cell (0, 0).
    void resetLayer();
    // Tears the play layer's level down and builds it again from the records, in their order,
    // each block in its recorded state. The argument is not used.
    void reloadEdited(bool);
    // The last record at that cell, or null.
    BlockDescriptor* getBlockDescriptorWithX(int x, int andY) const;
    // Forgets the last record at that cell, if any.
    void deleteBlockDescriptorWithX(int x, int andY);

    // The level as designed, in placing order; the editor holds one reference to each.
    std::vector<KxRef<BlockDescriptor>>& currEdition() { return currEdition_; }
    const std::vector<KxRef<BlockDescriptor>>& currEdition() const { return currEdition_; }
    // The prototype painted with, and the selected cell.
    BlockType* paintBlock() const { return paintBlock_; }
    KxPoint selectedCell() const { return selectedCell_; }

    const std::vector<KxRef<BlockType>>& blockTypes() const { return blockTypes_; }
    const std::vector<int>& toolbarItems() const { return toolbarItems_; }

private:
    std::vector<KxRef<BlockType>> blockTypes_;
    std::vector<int> toolbarItems_;
    std::vector<KxRef<BlockDescriptor>> currEdition_;
    BlockType* paintBlock_ = nullptr;
    KxPoint selectedCell_;
};
