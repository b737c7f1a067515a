// TwitterInputView: the Twitter panel (480 x 320 points, laid out with y downwards), drawn
// by the engine over the game as a node of an OverlayHostView: a dimming backdrop (apla)
// and, on the presentation view that the show and hide animations scale about its centre,
// the background, the cancel and submit buttons, the info and invalid-account pictures, the
// captions, the remember toggle (its off and on pictures in one place), the frames of the
// two text fields, the user-name and password fields (TextField) and the spinner. While
// shown it takes every touch: the buttons fire as the touch goes down, a touch on a field
// starts editing it (on its clear button, shown while it is edited and holds text, it empties
// it), and a touch that ends on the toggle flips the remember choice. The fields hand their
// texts to TwitterHandler; while one is edited the panel is lifted out of the keyboard's way.
// Pictures are the "@2x" files at scale 2. Main thread only.
#pragma once

#include <map>
#include <string>

#include "OverlayHostView.h"
#include "engine/core/KxLayerColor.h"
#include "engine/graphics/KxSprite.h"
#include "game/widgets/ActivityIndicator.h"
#include "game/widgets/TextField.h"
#include "platform/ViewAnimation.h"

class TwitterInputView : public OverlayNode, public TextFieldDelegate {
public:
    static constexpr float kWidth = 480;
    static constexpr float kHeight = 320;
    static constexpr size_t kMaxFieldLength = 100;
    static constexpr float kKeyboardShift = 110;
    static constexpr double kKeyboardTime = 0.3;
    static constexpr float kFieldFontSize = 16;
    static constexpr const char* kClearButtonImage = "twitter_clear";
    // The dimming backdrop's opacity (0.7 of 255).
    static constexpr uint8_t kAplaOpacity = 178;

    enum class Field { name, pass };

    // The panel over the landscape screen, its pictures and fields built.
    static KxRef<TwitterInputView> viewWithFrame(KxRect frame);
    ~TwitterInputView() override;

    // The pictures and buttons, then the two fields and the spinner.
    void setupGUI();
    void setupTextFields();

    // The buttons.
    void onBack();
    void onSubmit();
    void startSpinner() { activitySpinner_->startAnimating(); }
    void stopSpinner() { activitySpinner_->stopAnimating(); }
    bool spinning() const { return activitySpinner_->isAnimating(); }
    void removePasswordFromTextbox();
    // The handler's user name and password, where present, into the fields.
    void loadStoredCredentialsIntoTextboxes();
    // Lets go of the two fields: they give up the keyboard (handing nothing over) and leave
    // the panel, which then has none.
    void cleanup();

    // The fields' delegate: at most 100 characters typed; editing lifts the panel, Return
    // sets it down, gives up the keyboard and hands the text over, as the end of editing does.
    bool textFieldShouldBeginEditing(TextField* field) override;
    bool textFieldShouldChangeCharacters(TextField* field, size_t location, size_t length,
                                         const std::string& replacement) override;
    bool textFieldShouldReturn(TextField* field) override;
    void textFieldDidEndEditing(TextField* field) override;
    // A touch ending at the point of the panel's layout: on the toggle it flips the choice.
    void touchesEnded(KxPoint layoutPoint);

    bool claimsTouch(KxPoint glPoint) override;
    void touch(platform::TouchPhase phase, KxPoint glPoint) override;

    // A picture by its name ("background", "cancel", "submit", "info", "invalid",
    // "usernameCaption", "passwordCaption", "rememberCaption", "toggleNo", "toggleYes",
    // "usernameFrame", "passwordFrame").
    KxSprite* element(const std::string& name) const { return elements_.at(name).get(); }
    // Null after cleanup.
    TextField* field(Field which) const { return which == Field::name ? twitterName_.get() : twitterPass_.get(); }
    KxNode* presentationView() const { return presentationView_.get(); }
    float presentationScale() const { return presentationView_->scale(); }
    void setPresentationScale(float scale) { presentationView_->setScale(scale); }
    bool hidden() const { return !visible(); }
    void setHidden(bool hidden) { setVisible(!hidden); }
    // How far the panel is lifted (points).
    float keyboardShift() const { return position().y; }
    // A GL point in the panel's layout (y downwards).
    KxPoint layoutPoint(KxPoint glPoint) const;

private:
    KxSprite* place(const std::string& name, const std::string& image, KxPoint centre);
    // A button's picture while it is held.
    KxSprite* placeHighlight(const std::string& name, const std::string& image, KxPoint centre);
    void liftTo(float shift);
    void handOver(TextField* field);
    void highlight(bool held);

    KxRef<KxNode> viewContainer_;
    KxRef<KxLayerColor> apla_;
    KxRef<KxNode> presentationView_;
    std::map<std::string, KxRef<KxSprite>> elements_;
    KxRef<TextField> twitterName_;
    KxRef<TextField> twitterPass_;
    KxRef<ActivityIndicator> activitySpinner_;
    KxRef<platform::ViewAnimation> keyboardAnimation_;
    // The button pressed by the touch in progress ("cancel" or "submit"), else empty.
    std::string held_;
};
