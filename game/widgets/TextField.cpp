/*
 * Keeps the text as UTF-8 and counts, limits and deletes it by code points. Every change only sets
 * dirty_; visit rebuilds the label, caret and clear button once before drawing. Editing goes
 * through the shared platform keyboard, and taking it resigns the TextField that had it. When a
 * delegate is set, it can refuse the start of editing, each insertion and each deletion.
 */
#include "TextField.h"

#include <algorithm>

#include "platform/Utf8.h"

namespace {

constexpr const char* kBullet = "\xe2\x80\xa2";

} // namespace

KxRef<TextField> TextField::fieldWithSize(KxSize size, float fontSize)
{
    KxRef<TextField> field = kxMake<TextField>();
    field->setIsRelativeAnchorPoint(true);
    // With a relative centre anchor, the position given later is the field's centre.
    field->setAnchorPoint({0.5f, 0.5f});
    field->setContentSize(size);
    field->fontSize_ = fontSize;
    return field;
}

TextField::~TextField()
{
    // Resigns from the shared keyboard as the field goes, without the delegate's end-of-editing
    // call.
    platform::Keyboard::shared().resign(this);
}

void TextField::setText(std::string text)
{
    text_ = std::move(text);
    dirty_ = true;
}

size_t TextField::length() const
{
    // Counts code points, not bytes: "a" followed by a two-byte letter is three bytes but a length
    // of 2.
    return platform::decodeUtf8(text_).size();
}

bool TextField::changeFits(size_t replacedLength, const std::string& replacement, size_t maxLength) const
{
    // An empty replacement (a deletion) always fits, even over the limit.
    if (replacement.empty())
        return true;
    // With 8 characters, a limit of 10, and 2 replaced by 3, the field keeps 6 + 3 = 9, which
    // fits.
    const size_t kept = length() - std::min(replacedLength, length());
    return kept + platform::decodeUtf8(replacement).size() <= maxLength;
}

void TextField::setSecureTextEntry(bool secure)
{
    secure_ = secure;
    dirty_ = true;
}

bool TextField::becomeFirstResponder()
{
    // A field already editing answers true without asking the delegate again.
    if (editing_)
        return true;
    if (delegate_ && !delegate_->textFieldShouldBeginEditing(this))
        return false;
    // editing_ is set before the other field resigns, and the keyboard then points at this one.
    editing_ = true;
    dirty_ = true;
    platform::Keyboard& keyboard = platform::Keyboard::shared();
    // The field that had the keyboard ends its editing first.
    if (auto* other = dynamic_cast<TextField*>(keyboard.responder()))
        other->resignFirstResponder();
    keyboard.setResponder(this);
    return true;
}

void TextField::resignFirstResponder()
{
    if (!editing_)
        return;
    editing_ = false;
    dirty_ = true;
    platform::Keyboard::shared().resign(this);
    if (delegate_)
        delegate_->textFieldDidEndEditing(this);
}

void TextField::insertText(const std::string& text)
{
    // The input is repaired before the delegate sees it. The delegate is told of an insertion at
    // the end with nothing replaced, since typing always appends.
    const std::string typed = platform::repairUtf8(text);
    if (delegate_ && !delegate_->textFieldShouldChangeCharacters(this, length(), 0, typed))
        return;
    setText(text_ + typed);
}

void TextField::deleteBackward()
{
    std::u32string codes = platform::decodeUtf8(text_);
    if (codes.empty())
        return;
    // The delegate sees the removal of one code point at the last index.
    if (delegate_ && !delegate_->textFieldShouldChangeCharacters(this, codes.size() - 1, 1, ""))
        return;
    codes.pop_back();
    setText(platform::encodeUtf8(codes));
}

void TextField::returnKey()
{
    // The field does nothing with the answer; what happens on return is left to the delegate.
    if (delegate_)
        delegate_->textFieldShouldReturn(this);
}

void TextField::setClearButton(KxRef<KxSprite> picture)
{
    if (clearButton_)
        removeChild(clearButton_.get(), true);
    clearButton_ = std::move(picture);
    if (clearButton_) {
        const KxSize box = contentSize();
        // The picture sits kInset from the right edge, centred in height.
        clearButton_->setPosition({box.width - kInset - clearButton_->contentSize().width / 2, box.height / 2});
        addChild(clearButton_.get());
    }
    dirty_ = true;
}

bool TextField::clearButtonTapped(KxPoint glPoint)
{
    if (!clearButtonShown())
        return false;
    // A finger's margin round the picture.
    const KxRect box = clearButton_->boundingBox();
    // The box grows by kInset on each side and is compared with the point in the field's own
    // space.
    const KxRect target = KxRectMake(box.origin.x - kInset, box.origin.y - kInset, box.size.width + 2 * kInset,
                                     box.size.height + 2 * kInset);
    if (!KxRectContainsPoint(target, convertToNodeSpace(glPoint)))
        return false;
    // Clearing skips the delegate and only marks the field for redrawing.
    setText("");
    return true;
}

void TextField::visit()
{
    // Any number of changes between draws costs a single rebuild.
    if (dirty_)
        refresh();
    KxNode::visit();
}

void TextField::refresh()
{
    dirty_ = false;
    std::string shown;
    if (secure_)
        for (size_t i = length(); i > 0; --i)
            shown += kBullet;
    else
        shown = text_;
    if (!label_) {
        // The first refresh creates a black label and a black caret 2 points wide and fontSize_ +
        // 2 tall.
        label_ = KxLabelTTF::labelWithString(shown, kSystemFont, fontSize_);
        label_->setColor({0, 0, 0});
        addChild(label_.get());
        caret_ = KxLayerColor::layerWithColor({0, 0, 0, 255}, 2, fontSize_ + 2);
        addChild(caret_.get());
    } else {
        label_->setString(shown);
    }
    const KxSize box = contentSize();
    // The text is centred in what the clear button leaves of the box.
    float textWidth = box.width;
    if (clearButton_) {
        clearButton_->setVisible(clearButtonShown());
        if (clearButtonShown())
            textWidth -= clearButton_->contentSize().width + kInset;
    }
    // An empty text counts as width 0, so the scale stays 1 and the caret sits at the centre.
    const float width = shown.empty() ? 0 : label_->contentSize().width;
    const float room = textWidth - 2 * kInset;
    // Text is shrunk only, never enlarged: a label 240 wide in 180 of room is scaled to 0.75.
    const float scale = width > room ? room / width : 1.0f;
    label_->setScale(scale);
    label_->setPosition({textWidth / 2, box.height / 2});
    label_->setVisible(!shown.empty());
    caret_->setVisible(editing_);
    // The caret sits one point right of the scaled text, with its height of fontSize_ + 2 centred
    // in the box.
    caret_->setPosition({textWidth / 2 + width * scale / 2 + 1, (box.height - fontSize_ - 2) / 2});
}
