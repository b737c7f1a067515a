// TwitterInputView: the Twitter panel (480 x 320 points): a dimming backdrop and, on the
// presentation view that the show and hide animations scale, the background, the cancel and
// submit buttons, the info and invalid-account pictures, the captions, the remember toggle
// (its off and on pictures in one place), the frames of the two text fields, the user-name and
// password fields and the spinner. It keeps the panel's state (what shows, the fields' texts,
// the presentation scale, the keyboard shift) and hands the fields' texts to TwitterHandler.
//
// The panel is not drawn: nothing in the game opens it, and the overlay draws no pictures.
// Main thread only.
#pragma once

#include <map>
#include <string>

#include "platform/KxGeometry.h"
#include "platform/KxObject.h"

class TwitterInputView : public KxObject {
public:
    static constexpr size_t kMaxFieldLength = 100;
    static constexpr float kKeyboardShift = 110;

    struct Element {
        std::string image;
        KxRect frame;
        bool hidden = false;
    };
    struct TextField {
        KxRect frame;
        std::string text;
        bool secure = false;
        bool editing = false;
    };
    enum class Field { name, pass };

    explicit TwitterInputView(KxRect frame);

    // The pictures and buttons, then the two fields.
    void setupGUI();
    void setupTextFields();

    // The buttons (they fire on touch-down).
    void onBack();
    void onSubmit();
    void startSpinner() { spinning_ = true; }
    void stopSpinner() { spinning_ = false; }
    bool spinning() const { return spinning_; }
    void removePasswordFromTextbox() { twitterPass_.text.clear(); }
    // The handler's user name and password, where present, into the fields.
    void loadStoredCredentialsIntoTextboxes();

    // The fields' delegate.
    bool textFieldShouldChangeCharacters(Field field, size_t rangeLength, const std::string& replacement) const;
    bool textFieldShouldBeginEditing(Field field);
    bool textFieldShouldReturn(Field field);
    void textFieldDidEndEditing(Field field);
    // A touch ending at the point (panel points): on the toggle it flips the remember choice.
    void touchesEnded(KxPoint point);

    const Element& element(const std::string& name) const { return elements_.at(name); }
    Element& element(const std::string& name) { return elements_.at(name); }
    TextField& field(Field field) { return field == Field::name ? twitterName_ : twitterPass_; }
    KxRect frame() const { return frame_; }
    void setFrame(KxRect frame) { frame_ = frame; }
    bool hidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    float presentationScale() const { return presentationScale_; }
    void setPresentationScale(float scale) { presentationScale_ = scale; }
    float rotation() const { return rotation_; }
    void setRotation(float radians) { rotation_ = radians; }

private:
    void place(const std::string& name, const std::string& image, KxPoint centre);
    void handOver(Field field);

    KxRect frame_;
    bool hidden_ = false;
    float presentationScale_ = 1;
    float rotation_ = 0;
    std::map<std::string, Element> elements_;
    TextField twitterName_;
    TextField twitterPass_;
    bool spinning_ = false;
};
