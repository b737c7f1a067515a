// AlertView: a modal message box with a title, a message and buttons, the stand-in of the
// platform's alert view. Shown, it lies in the Overlay over a dimmed screen, takes every
// touch, and stays until one of its buttons is touched: the delegate then hears the button's
// index and the alert goes away. Buttons are numbered as made: the cancel button (when there
// is one) is 0, the other buttons follow in order.
//
// Two buttons stand side by side (the cancel button on the left); more stand in a column
// with the cancel button at the bottom. While several alerts are shown, only the last one
// shown is seen and answered; the others wait behind it.
//
// Tests answer an alert by button index with clickButton(), exactly as a touch on that
// button does. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "FontRasterizer.h"
#include "KxRef.h"
#include "OverlayView.h"

namespace platform {

class AlertView;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    // A button was touched; the alert goes away after this returns.
    virtual void alertView(AlertView* alertView, int clickedButtonAtIndex) = 0;
};

class AlertView : public OverlayView {
public:
    static constexpr const char* kFontName = "Helvetica";
    static constexpr float kWidth = 284;

    // The delegate is not retained and may be null. An empty cancel title: no cancel button.
    static KxRef<AlertView> alertWithTitle(const std::string& title, const std::string& message,
                                           AlertViewDelegate* delegate, const std::string& cancelButtonTitle,
                                           const std::vector<std::string>& otherButtonTitles = {});

    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    AlertViewDelegate* delegate() const { return delegate_; }
    void setDelegate(AlertViewDelegate* delegate) { delegate_ = delegate; }
    int numberOfButtons() const { return int(buttons_.size()); }
    // "" for an index out of range.
    std::string buttonTitleAtIndex(int index) const;
    // -1 without a cancel button.
    int cancelButtonIndex() const { return hasCancel_ ? 0 : -1; }

    // Puts the alert on top of the overlay; the overlay holds it while it is shown.
    void show();
    bool isVisible() const { return isInOverlay(); }
    // Takes the alert away without telling the delegate.
    void dismiss();
    // As a touch on the button: the delegate hears the index, then the alert goes away.
    // An index that is not a button's is refused by an assertion.
    void clickButton(int index);

    // The alerts shown, the one on top last.
    static std::vector<KxRef<AlertView>> visibleAlerts();
    // The alert on top, or null.
    static AlertView* topAlert();

    // Where the box and each button lie on the screen (laid out at the given scale).
    KxRect boxRect(float scale);
    KxRect buttonRect(int index, float scale);

    void draw(OverlayCanvas& canvas) override;
    bool claimsTouch(KxPoint point) const override;
    bool isModal() const override { return true; }
    void touch(TouchPhase phase, KxPoint point) override;

private:
    struct Button {
        std::string title;
        KxRect rect;
        AlphaBitmap label;
    };

    void layout(float scale);
    int buttonAt(KxPoint point) const;

    std::string title_;
    std::string message_;
    AlertViewDelegate* delegate_ = nullptr;
    bool hasCancel_ = false;
    std::vector<Button> buttons_;
    float layoutScale_ = 0;
    KxRect box_;
    KxRect titleRect_;
    KxRect messageRect_;
    AlphaBitmap titleBitmap_;
    AlphaBitmap messageBitmap_;
    int pressed_ = -1;
    bool pressedInside_ = false;
};

} // namespace platform
