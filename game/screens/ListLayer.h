// ListLayer: what the pack list and the level list share. The fixed parts, made once: the
// themed game background in a "backgrounds" sheet (z 0), the scroll layer (z 0) with the rows'
// "gui" sheet inside it (z 1, tag 5555), a front "gui" sheet (z 2) with the themed bottom bar,
// and a group of fixed controls: a caption on the bar and "Back". The rows are built inside
// the scroll layer while the list is on stage; their touch areas go into the row container
// (which the scroll layer feeds) and their pictures and labels leave the tree when the list
// leaves the stage. The list's own touches go to the fixed controls. Main thread only.
#pragma once

#include <string>

#include "engine/core/KxLayer.h"
#include "engine/graphics/KxSpriteBatchNode.h"
#include "engine/labels/KxLabelBMFont.h"
#include "game/theme/ThemeSprite.h"
#include "game/widgets/ButtonContainer.h"
#include "game/widgets/ScrollLayer.h"

class ListLayer : public KxLayer {
public:
    static constexpr int kSheetScrollTag = 5555;
    static constexpr const char* kRowFont = "font_text_big_2.fnt";
    static constexpr const char* kRowFontDisabled = "font_text_big_disabled.fnt";
    static constexpr kxColor3B kBlack = {0, 0, 0};
    static constexpr kxColor3B kRed = {255, 0, 0};

    ~ListLayer() override;

    // The background and the bar take the current theme's frames; the controls follow it.
    void reloadLayer();

    void kxTouchesBegan(const platform::TouchSet& touches, const platform::Event& event) override;
    void kxTouchesMoved(const platform::TouchSet& touches, const platform::Event& event) override;
    void kxTouchesEnded(const platform::TouchSet& touches, const platform::Event& event) override;

    ButtonContainer* buttonContainer() const { return buttonContainer_.get(); }
    KxSpriteBatchNode* sheetScroll() const { return sheetScroll_.get(); }
    KxSpriteBatchNode* sheetBack() const { return sheetBack_.get(); }
    KxSpriteBatchNode* sheetFront() const { return sheetFront_.get(); }
    ThemeSprite* bg() const { return bg_.get(); }
    ThemeSprite* barBottom() const { return barBottom_.get(); }

protected:
    // Touches on; the fixed parts around the scroll layer; the caption (label only, in the
    // bottom-bar font) and "Back" (a medium button running back on this layer).
    void buildFixedParts(ScrollLayer* scroll, const std::string& caption, KxPoint captionAt, ButtonSelector back);
    // The rows' sheet again when the last exit dropped it, and a row container when none.
    void prepareRows();
    // The rows' pictures, labels and touch-area pictures out of the tree; the rows' sheet
    // forgotten; the row buttons let go.
    void removeRows();

    // Row pieces at z 0: a themed picture in the node, and a label in the current theme's file
    // of the plain font in the scroll layer. Null (nothing added) when the frame or font is
    // missing.
    ThemeSprite* addRowPicture(const std::string& plainName, KxPoint at, KxNode* to);
    KxLabelBMFont* addRowLabel(const std::string& text, const std::string& plainFont, KxPoint at, kxColor3B color,
                               KxPoint anchor = KxPointMake(0.5f, 0.5f));
    // A row's invisible touch area: the themed "cell.png" on the rows' sheet, scaled up to the
    // row, running the action with the argument; the row container takes it over.
    void addTouchArea(KxPoint at, float scaleY, ButtonSelector action, KxObject* argument);

    // The pattern with its one integer conversion filled in.
    static std::string numbered(const char* pattern, int value);

    ScrollLayer* scroll() const { return scroll_; }
    ButtonContainer* rows() const { return rows_.get(); }
    void setRows(ButtonContainer* rows) { rows_ = rows; }
    ButtonSprite* caption() const { return caption_; }

private:
    void makeSheetScroll();

    // A child of this layer.
    ScrollLayer* scroll_ = nullptr;
    KxRef<ButtonContainer> rows_;
    KxRef<ButtonContainer> buttonContainer_;
    // Owned by buttonContainer_.
    ButtonSprite* caption_ = nullptr;
    KxRef<KxSpriteBatchNode> sheetScroll_;
    KxRef<KxSpriteBatchNode> sheetBack_;
    KxRef<KxSpriteBatchNode> sheetFront_;
    KxRef<ThemeSprite> bg_;
    KxRef<ThemeSprite> barBottom_;
};
