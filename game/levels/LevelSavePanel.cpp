/*
 * Builds the level editor's save panel as a white box centred on a 480 x 320 screen, with one
 * caption, frame and text field per row, two framed buttons and a result label, and routes touches
 * to them. Layout positions are given from the box's top-left with y downwards, and framed() and
 * hostview::setCenter turn them into the box's own y-up space. In touch(), a touch going down
 * remembers the button under it in held_ and shades that button. Lifting or cancelling the touch
 * clears held_ again, and a button's action runs only when the touch is lifted on the same button
 * it went down on.
 */
#include "LevelSavePanel.h"

#include "game/online/HostViewPlacement.h"

namespace {

constexpr kxColor4B kBorder{150, 150, 155, 255};
constexpr kxColor4B kButtonFace{225, 228, 235, 255};
constexpr kxColor4B kButtonHeld{150, 170, 220, 255};
constexpr KxSize kFieldSize{120, 30};
constexpr KxSize kButtonSize{100, 30};
// Rows sit 45 points apart from y 40: the fields at 40, 85 and 130, the buttons at 40 + 45 * 3 =
// 175.
constexpr float kRowTop = 40;
constexpr float kRowStep = 45;

// A rectangle of the colour with a one-point border, centred at the box's layout point.
KxRef<KxLayerColor> framed(KxNode* box, kxColor4B fill, KxSize size, KxPoint centre)
{
    KxRef<KxLayerColor> border = KxLayerColor::layerWithColor(kBorder, size.width, size.height);
    // Flips the layout y into the box's y-up space. For a 30-high field centred at (225, 40) in
    // the 230-high box, the frame's corner lands at (165, 230 - 40 - 15) = (165, 175).
    border->setPosition({centre.x - size.width / 2, box->contentSize().height - centre.y - size.height / 2});
    // The face is 2 points smaller and sits at (1, 1), which leaves a one-point kBorder edge
    // showing on every side.
    KxRef<KxLayerColor> face = KxLayerColor::layerWithColor(fill, size.width - 2, size.height - 2);
    face->setPosition({1, 1});
    border->addChild(face.get());
    box->addChild(border.get());
    // The face is returned so that press() can recolour it. Its parent, the bordered rectangle, is
    // the area that touch() tests for hits.
    return face;
}

} // namespace

KxRef<LevelSavePanel> LevelSavePanel::panel(const std::vector<TextField*>& fields, std::function<void()> save,
                                            std::function<void()> close)
{
    KxRef<LevelSavePanel> panel = kxMake<LevelSavePanel>();
    panel->box_ = KxLayerColor::layerWithColor({255, 255, 255, 255}, kWidth, kHeight);
    // Centres the 320 x 230 box on a 480 x 320 screen, which puts its corner at (80, 45).
    panel->box_->setPosition({(480 - kWidth) / 2, (320 - kHeight) / 2});
    panel->addChild(panel->box_.get());
    const char* captions[] = {"Filename:", "Level number:", "Moves:"};
    // Only as many rows are laid out as there are both fields and captions, so at most three.
    for (size_t i = 0; i < fields.size() && i < std::size(captions); ++i) {
        const float y = kRowTop + kRowStep * float(i);
        panel->caption(captions[i], {80, y});
        const KxPoint centre{225, y};
        framed(panel->box_.get(), {255, 255, 255, 255}, kFieldSize, centre);
        hostview::setCenter(fields[i], panel->box_.get(), centre);
        panel->box_->addChild(fields[i]);
    }
    panel->fields_ = fields;
    const float buttonsY = kRowTop + kRowStep * 3;
    panel->addButton("SAVE", {100, buttonsY}, std::move(save));
    panel->addButton("CLOSE", {220, buttonsY}, std::move(close));
    // The result line is centred 32 points below the buttons, at layout y 207 of the box's 230.
    panel->resultLabel_ = panel->caption("", {160, buttonsY + 32});
    panel->resultLabel_->setVisible(false);
    // The panel starts hidden, and claimsTouch() gives it no touches until it is made visible.
    panel->setVisible(false);
    return panel;
}

KxRef<KxLabelTTF> LevelSavePanel::caption(const std::string& text, KxPoint centre)
{
    KxRef<KxLabelTTF> label = KxLabelTTF::labelWithString(text, TextField::kSystemFont, kFontSize);
    label->setColor({0, 0, 0});
    hostview::setCenter(label.get(), box_.get(), centre);
    box_->addChild(label.get());
    return label;
}

void LevelSavePanel::addButton(const std::string& title, KxPoint centre, std::function<void()> action)
{
    Button button;
    button.face = framed(box_.get(), kButtonFace, kButtonSize, centre);
    button.title = caption(title, centre);
    button.action = std::move(action);
    buttons_.push_back(std::move(button));
}

KxPoint LevelSavePanel::glPoint(KxPoint layoutPoint) const
{
    // The layout y is measured from the top, so it is flipped against kHeight first. For example,
    // (160, 207) becomes box point (160, 23) before it is converted to world space.
    return box_->convertToWorldSpace({layoutPoint.x, kHeight - layoutPoint.y});
}

bool LevelSavePanel::claimsTouch(KxPoint)
{
    // Every touch is claimed while the panel is visible, including touches outside the box, so
    // nothing underneath receives them.
    return visible();
}

void LevelSavePanel::press(Button* button, bool held)
{
    // A null button means the touch did not begin on any button, and nothing is recoloured.
    if (button)
        button->face->setColor(held ? kxColor3B{kButtonHeld.r, kButtonHeld.g, kButtonHeld.b}
                                    : kxColor3B{kButtonFace.r, kButtonFace.g, kButtonFace.b});
}

void LevelSavePanel::touch(platform::TouchPhase phase, KxPoint glPoint)
{
    // The hit test works in the node's own space, against its content rectangle from the origin.
    const auto on = [glPoint](KxNode* node) {
        const KxPoint local = node->convertToNodeSpace(glPoint);
        return KxRectContainsPoint({{0, 0}, node->contentSize()}, local);
    };
    if (phase == platform::TouchPhase::Began) {
        // The bordered rectangle (the face's parent) is tested, so a touch on the border also
        // counts as a touch on the button.
        for (Button& button : buttons_)
            if (on(button.face->parent()))
                held_ = &button;
        press(held_, true);
        // A touch going down on a field makes that field the first responder, which starts editing
        // it.
        for (TextField* field : fields_)
            if (on(field))
                field->becomeFirstResponder();
        return;
    }
    // Moved phases are ignored, so a button stays shaded while the finger slides off it.
    if (phase != platform::TouchPhase::Ended && phase != platform::TouchPhase::Cancelled)
        return;
    // held_ is cleared and the face is reset before the action runs.
    Button* released = held_;
    held_ = nullptr;
    press(released, false);
    // Held: an action may let the panel go.
    KxRef<LevelSavePanel> keep(this);
    // A Cancelled touch never runs the action. An Ended touch runs it only when it is lifted
    // inside the same button it went down on.
    if (released && phase == platform::TouchPhase::Ended && on(released->face->parent()) && released->action)
        released->action();
}
