/*
 * Lays out, draws and handles touches for the overlay alert. Creation stores the titles and makes
 * the view span the whole canvas; layout computes the box, text and button rectangles and renders
 * the text bitmaps, caching them per scale. draw and touch act only for the alert on top, found by
 * searching the Overlay's views from the end. A touch on a button reaches clickButton, which tells
 * the delegate and then dismisses.
 */
#include "AlertView.h"

#include <algorithm>
#include <cmath>

#include "KxAssert.h"
#include "Overlay.h"
#include "Screen.h"

namespace platform {

namespace {

// Sizes in canvas points: padding inside the box, gaps between parts, button height, font sizes,
// and the margin kept between the box and the screen edges when the message is cut.
constexpr float kPadding = 16;
constexpr float kGap = 8;
constexpr float kButtonHeight = 40;
constexpr float kTitleSize = 18;
constexpr float kMessageSize = 15;
constexpr float kButtonSize = 17;
constexpr float kScreenMargin = 10;

constexpr OverlayColor kBackdrop{0, 0, 0, 0.45f};
constexpr OverlayColor kBorder{0.82f, 0.86f, 0.95f, 0.95f};
constexpr OverlayColor kBox{0.08f, 0.13f, 0.30f, 0.95f};
constexpr OverlayColor kButton{0.30f, 0.40f, 0.62f, 1};
constexpr OverlayColor kCancelButton{0.20f, 0.27f, 0.45f, 1};
constexpr OverlayColor kPressedButton{0.55f, 0.66f, 0.88f, 1};
constexpr OverlayColor kText{1, 1, 1, 1};

// The text's height in points when wrapped at width points, measured at the scale.
float textHeight(const std::string& text, float size, float width, float scale)
{
    if (text.empty())
        return 0;
    // Measured in pixels at size and width times scale, then turned back into points and rounded
    // up; at scale 2 a 15-point message wrapped at 252 points is measured at 30 pixels within 504.
    return std::ceil(FontRasterizer::shared().measure(text, AlertView::kFontName, size * scale, width * scale).height / scale);
}

AlphaBitmap renderText(const std::string& text, float size, KxRect rect, float scale)
{
    if (text.empty())
        return {};
    // The bitmap's pixel size is the rect's size times scale, truncated to whole pixels.
    return FontRasterizer::shared().render(text, AlertView::kFontName, size * scale, int(rect.size.width * scale),
                                           int(rect.size.height * scale), TextAlignment::Center);
}

} // namespace

KxRef<AlertView> AlertView::alertWithTitle(const std::string& title, const std::string& message,
                                           AlertViewDelegate* delegate, const std::string& cancelButtonTitle,
                                           const std::vector<std::string>& otherButtonTitles)
{
    auto alert = kxMake<AlertView>();
    alert->title_ = title;
    alert->message_ = message;
    alert->delegate_ = delegate;
    alert->hasCancel_ = !cancelButtonTitle.empty();
    // The cancel button goes in first, which is what makes its index 0.
    if (alert->hasCancel_)
        alert->buttons_.push_back({cancelButtonTitle, {}, {}});
    for (const std::string& other : otherButtonTitles)
        alert->buttons_.push_back({other, {}, {}});
    alert->setFrame(KxRectMake(0, 0, OverlayCanvas::kWidth, OverlayCanvas::kHeight));
    return alert;
}

std::string AlertView::buttonTitleAtIndex(int index) const
{
    return index >= 0 && index < numberOfButtons() ? buttons_[size_t(index)].title : "";
}

void AlertView::show()
{
    // A press left from an earlier showing must not carry over.
    pressed_ = -1;
    Overlay::shared().addView(this);
}

void AlertView::dismiss()
{
    pressed_ = -1;
    Overlay::shared().removeView(this);
}

void AlertView::clickButton(int index)
{
    KXAssert(index >= 0 && index < numberOfButtons(), "AlertView: no button at that index");
    // keep holds the alert through dismiss, which removes it from the overlay that may hold the
    // only other reference; the delegate runs first, while the alert is still shown.
    KxRef<AlertView> keep(this);
    if (delegate_)
        delegate_->alertView(this, index);
    dismiss();
}

std::vector<KxRef<AlertView>> AlertView::visibleAlerts()
{
    std::vector<KxRef<AlertView>> alerts;
    for (const KxRef<OverlayView>& view : Overlay::shared().views())
        if (auto* alert = kxCast<AlertView>(view.get()))
            alerts.emplace_back(alert);
    return alerts;
}

AlertView* AlertView::topAlert()
{
    const auto& views = Overlay::shared().views();
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if (auto* alert = kxCast<AlertView>(it->get()))
            return alert;
    return nullptr;
}

void AlertView::layout(float scale)
{
    // The layout depends only on the scale and on contents fixed at creation, so it is redone only
    // when the scale changes.
    if (scale == layoutScale_)
        return;
    layoutScale_ = scale;
    const float inner = kWidth - 2 * kPadding;
    const size_t count = buttons_.size();
    // Up to two buttons share one row (none without buttons); more take a row each: three buttons
    // give 3 rows and buttonsHeight 3*40 + 2*8 = 136.
    const size_t rows = count <= 2 ? std::min<size_t>(count, 1) : count;
    const float buttonsHeight = rows ? rows * kButtonHeight + (rows - 1) * kGap : 0;
    const float titleHeight = textHeight(title_, kTitleSize, inner, scale);
    // The gap between title and message counts only when both are present.
    const float fixed = kPadding + titleHeight + (title_.empty() || message_.empty() ? 0 : kGap) + kPadding +
                        buttonsHeight + kPadding;
    // A message too long for the screen is cut to whole lines that fit.
    const float messageHeight = std::max(0.f, std::min(textHeight(message_, kMessageSize, inner, scale),
                                                       OverlayCanvas::kHeight - 2 * kScreenMargin - fixed));
    const float height = fixed + messageHeight;
    box_ = KxRectMake(std::round((OverlayCanvas::kWidth - kWidth) / 2), std::round((OverlayCanvas::kHeight - height) / 2),
                      kWidth, height);
    float y = box_.origin.y + kPadding;
    titleRect_ = KxRectMake(box_.origin.x + kPadding, y, inner, titleHeight);
    y += titleHeight + (title_.empty() || message_.empty() ? 0 : kGap);
    messageRect_ = KxRectMake(box_.origin.x + kPadding, y, inner, messageHeight);
    y += messageHeight + kPadding;
    titleBitmap_ = renderText(title_, kTitleSize, titleRect_, scale);
    messageBitmap_ = renderText(message_, kMessageSize, messageRect_, scale);

    const float x = box_.origin.x + kPadding;
    if (count <= 2) {
        // inner is 284 - 32 = 252, so two buttons are 122 wide each and the second starts 130 to
        // the right of the first.
        const float width = count == 2 ? (inner - kGap) / 2 : inner;
        for (size_t i = 0; i < count; ++i)
            buttons_[i].rect = KxRectMake(x + i * (width + kGap), y, width, kButtonHeight);
    } else {
        // The other buttons from the top, the cancel button last.
        size_t row = 0;
        // With a cancel button and two others, buttons 1 and 2 take rows 0 and 1, and the cancel
        // button takes row 2.
        for (size_t i = hasCancel_ ? 1 : 0; i < count; ++i, ++row)
            buttons_[i].rect = KxRectMake(x, y + row * (kButtonHeight + kGap), inner, kButtonHeight);
        if (hasCancel_)
            buttons_[0].rect = KxRectMake(x, y + row * (kButtonHeight + kGap), inner, kButtonHeight);
    }
    for (Button& button : buttons_) {
        // Each label is measured within its own button's width, capped at the button height and
        // centred vertically in it.
        const float labelHeight = std::min(kButtonHeight, textHeight(button.title, kButtonSize, button.rect.size.width, scale));
        KxRect labelRect = button.rect;
        labelRect.origin.y += std::round((kButtonHeight - labelHeight) / 2);
        labelRect.size.height = labelHeight;
        button.label = renderText(button.title, kButtonSize, labelRect, scale);
    }
}

KxRect AlertView::boxRect(float scale)
{
    layout(scale);
    return box_;
}

KxRect AlertView::buttonRect(int index, float scale)
{
    layout(scale);
    return index >= 0 && index < numberOfButtons() ? buttons_[size_t(index)].rect : KxRectZero;
}

void AlertView::draw(OverlayCanvas& canvas)
{
    // Only the top alert draws, so alerts behind it show neither their box nor a second backdrop.
    if (topAlert() != this)
        return;
    layout(canvas.scale());
    canvas.fillRect(KxRectMake(0, 0, OverlayCanvas::kWidth, OverlayCanvas::kHeight), kBackdrop);
    canvas.fillRect(KxRectMake(box_.origin.x - 2, box_.origin.y - 2, box_.size.width + 4, box_.size.height + 4), kBorder);
    canvas.fillRect(box_, kBox);
    canvas.drawBitmap(titleBitmap_, titleRect_, kText);
    canvas.drawBitmap(messageBitmap_, messageRect_, kText);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const Button& button = buttons_[i];
        const bool pressed = int(i) == pressed_ && pressedInside_;
        // The pressed colour shows only while the touch is still over the button it began on; the
        // cancel button has its own colour.
        canvas.fillRect(button.rect, pressed ? kPressedButton : (hasCancel_ && i == 0 ? kCancelButton : kButton));
        KxRect labelRect = button.rect;
        // The label height comes back from the rendered bitmap, in pixels divided by the scale, so
        // it is centred as in layout.
        const float labelHeight = float(button.label.height) / canvas.scale();
        labelRect.origin.y += std::round((kButtonHeight - labelHeight) / 2);
        labelRect.size.height = labelHeight;
        canvas.drawBitmap(button.label, labelRect, kText);
    }
}

bool AlertView::claimsTouch(KxPoint) const
{
    return !isHidden() && topAlert() == this;
}

int AlertView::buttonAt(KxPoint point) const
{
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (KxRectContainsPoint(buttons_[i].rect, point))
            return int(i);
    return -1;
}

void AlertView::touch(TouchPhase phase, KxPoint point)
{
    // Button rects must exist before the first draw: the last layout scale is reused, or the main
    // screen's scale when nothing has been laid out.
    layout(layoutScale_ > 0 ? layoutScale_ : float(Screen::mainScreen().scale()));
    switch (phase) {
    case TouchPhase::Began:
        pressed_ = buttonAt(point);
        pressedInside_ = pressed_ >= 0;
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        pressedInside_ = pressed_ >= 0 && buttonAt(point) == pressed_;
        break;
    case TouchPhase::Ended:
        // A click needs the touch to end on the button it began on; pressed_ is cleared whether or
        // not a click happens, so the next touch starts fresh.
        if (pressed_ >= 0 && buttonAt(point) == pressed_) {
            const int index = pressed_;
            pressed_ = -1;
            clickButton(index);
        }
        pressed_ = -1;
        break;
    case TouchPhase::Cancelled:
        pressed_ = -1;
        break;
    }
}

} // namespace platform
