// TextField: a one-line text field drawn by the engine: its text in a system font, black,
// centred in its box (shrunk to fit when longer), bullets in place of a secure entry's
// characters, and a caret after the text while it is edited. The stand-in of the toolkit's
// text field: a field that begins editing takes the keyboard (platform::Keyboard); typed
// text goes in at the end, Backspace takes the last character and Return asks the delegate.
// A field may have a clear button, shown at its right end while it is edited and holds text.
// The delegate decides whether editing may begin and each change (lengths count
// characters), and hears that editing ended. The label is made when the field is first
// drawn, so fields can exist before there is anything to draw with. Main thread only.
#pragma once

#include <string>

#include "engine/core/KxLayerColor.h"
#include "engine/core/KxNode.h"
#include "engine/graphics/KxSprite.h"
#include "engine/labels/KxLabelTTF.h"
#include "platform/Keyboard.h"

class TextField;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField*) { return true; }
    // The characters from location, length long, to be replaced by the replacement.
    virtual bool textFieldShouldChangeCharacters(TextField*, size_t /*location*/, size_t /*length*/,
                                                 const std::string& /*replacement*/)
    {
        return true;
    }
    // Return: by default nothing more happens.
    virtual bool textFieldShouldReturn(TextField*) { return true; }
    virtual void textFieldDidEndEditing(TextField*) {}
};

class TextField : public KxNode, public platform::KeyboardResponder {
public:
    static constexpr const char* kSystemFont = "Helvetica";
    // Points between the text and the box's edges.
    static constexpr float kInset = 4;

    // A field of that size (points), placed by its centre.
    static KxRef<TextField> fieldWithSize(KxSize size, float fontSize);
    ~TextField() override;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // In characters.
    size_t length() const;
    // Whether replacing `replacedLength` characters by `replacement` leaves at most maxLength
    // characters; a removal always does.
    bool changeFits(size_t replacedLength, const std::string& replacement, size_t maxLength) const;
    bool secureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure);
    // Not owned.
    TextFieldDelegate* delegate() const { return delegate_; }
    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }

    bool isEditing() const { return editing_; }
    // Takes the keyboard when the delegate lets editing begin; a field that has it keeps it.
    bool becomeFirstResponder();
    // Gives the keyboard up; the delegate hears that editing ended.
    void resignFirstResponder();

    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void returnKey() override;

    // The clear button's picture (shown while editing); a tap on it empties the field, which
    // goes on being edited.
    void setClearButton(KxRef<KxSprite> picture);
    bool clearButtonShown() const { return clearButton_ && editing_ && !text_.empty(); }
    // A tap at the GL point: on the clear button while it is shown, the field is emptied (true).
    bool clearButtonTapped(KxPoint glPoint);

    void visit() override;
    // The label as drawn (null before the first drawing).
    KxLabelTTF* label() const { return label_.get(); }

private:
    void refresh();

    std::string text_;
    bool secure_ = false;
    bool editing_ = false;
    bool dirty_ = true;
    float fontSize_ = 16;
    TextFieldDelegate* delegate_ = nullptr;
    KxRef<KxLabelTTF> label_;
    KxRef<KxLayerColor> caret_;
    KxRef<KxSprite> clearButton_;
};
