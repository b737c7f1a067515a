/*
 * Builds the Twitter login panel and routes its touches and text-field events. viewWithFrame makes
 * the node tree (container, dimming layer, centre-anchored presentation view), then setupGUI
 * places named pictures and setupTextFields adds the two fields and the spinner on the
 * presentation view. Touches arrive through touch(): buttons fire on touch down, a touch on a
 * field starts editing it, and an ended touch may flip the remember toggle. The field delegate
 * callbacks raise or lower the panel with one shared animation and copy field texts into the
 * TwitterHandler singleton, which also holds the lifted flag.
 */
#include "TwitterInputView.h"

#include "HostViewPlacement.h"
#include "TwitterHandler.h"

KxRef<TwitterInputView> TwitterInputView::viewWithFrame(KxRect frame)
{
    KxRef<TwitterInputView> view = kxMake<TwitterInputView>();
    view->setContentSize(frame.size);
    view->viewContainer_ = KxNode::node();
    view->addChild(view->viewContainer_.get());
    view->apla_ = KxLayerColor::layerWithColor({0, 0, 0, kAplaOpacity}, frame.size.width, frame.size.height);
    view->viewContainer_->addChild(view->apla_.get());
    view->presentationView_ = KxNode::node();
    // The presentation view is anchored at its centre and placed at the frame's middle, so scaling
    // it keeps it centred; a 480 x 320 frame puts it at (240, 160).
    view->presentationView_->setIsRelativeAnchorPoint(true);
    view->presentationView_->setAnchorPoint({0.5f, 0.5f});
    view->presentationView_->setContentSize(frame.size);
    view->presentationView_->setPosition({frame.size.width / 2, frame.size.height / 2});
    view->viewContainer_->addChild(view->presentationView_.get());
    // setupGUI runs first, so the frame pictures are children of the presentation view before the
    // fields they surround.
    view->setupGUI();
    view->setupTextFields();
    return view;
}

TwitterInputView::~TwitterInputView()
{
    // The animation's callback captures this, so it is stopped before the panel goes away.
    if (keyboardAnimation_)
        keyboardAnimation_->stop();
}

KxSprite* TwitterInputView::place(const std::string& name, const std::string& image, KxPoint centre)
{
    KxRef<KxSprite> picture = hostview::imageView(image, false);
    hostview::setCenter(picture.get(), presentationView_.get(), centre);
    presentationView_->addChild(picture.get());
    // elements_ keeps a reference to each picture by name; a repeated name replaces the map entry
    // while the earlier picture stays a child.
    elements_[name] = picture;
    return picture.get();
}

KxSprite* TwitterInputView::placeHighlight(const std::string& name, const std::string& image, KxPoint centre)
{
    // The held picture is stored under name + "Held", the key highlight() looks up, and it starts
    // hidden.
    KxSprite* held = place(name + "Held", image, centre);
    held->setVisible(false);
    return held;
}

void TwitterInputView::setupGUI()
{
    const float h = contentSize().height;
    place("background", "twitter_bg_small", {240, 160});
    place("cancel", "twitter_cancel_off", {190, 280});
    placeHighlight("cancel", "twitter_cancel_on", {190, 280});
    place("submit", "twitter_submit_off", {290, 280});
    placeHighlight("submit", "twitter_submit_on", {290, 280});
    // Heights scale with the content height; for h = 320, info sits at y 70, invalid at 100 and
    // the user-name frame at 13 + 144 = 157.
    place("info", "twitter_infotext", {240, 0.21875f * h});
    place("invalid", "twitter_invalid", {240, 0.3125f * h})->setVisible(false);
    place("usernameCaption", "twitter_username", {240, 0.41f * h});
    place("passwordCaption", "twitter_pass", {240, 0.57f * h});
    place("rememberCaption", "twitter_remember", {195, 0.76f * h});
    // Both toggle pictures share one centre; touchesEnded tests only the toggleNo frame.
    place("toggleNo", "twitter_toggle_no", {302, 0.76f * h});
    place("toggleYes", "twitter_toggle_yes", {302, 0.76f * h});
    place("usernameFrame", "twitter_textfield", {240, 13 + 0.45f * h});
    place("passwordFrame", "twitter_textfield", {240, 13 + 0.61f * h});
}

void TwitterInputView::setupTextFields()
{
    const float w = contentSize().width;
    const float h = contentSize().height;
    const KxSize size{175, 25};
    twitterName_ = TextField::fieldWithSize(size, kFieldFontSize);
    twitterPass_ = TextField::fieldWithSize(size, kFieldFontSize);
    twitterPass_->setSecureTextEntry(true);
    const float fieldTops[] = {0.45f * h, 0.61f * h};
    TextField* fields[] = {twitterName_.get(), twitterPass_.get()};
    for (int i = 0; i < 2; ++i) {
        fields[i]->setDelegate(this);
        fields[i]->setClearButton(hostview::imageView(kClearButtonImage, false));
        // The 175-wide field centred at 152.5 + 87.5 = 240 spans x 152.5 to 327.5; its top is
        // fieldTops[i], e.g. 0.45 * 320 = 144, giving centre y 156.5.
        hostview::setCenter(fields[i], presentationView_.get(), {152.5f + size.width / 2, fieldTops[i] + size.height / 2});
        presentationView_->addChild(fields[i]);
    }
    activitySpinner_ = ActivityIndicator::whiteLarge();
    hostview::setCenter(activitySpinner_.get(), presentationView_.get(), {0.5f * w, 0.32f * h});
    presentationView_->addChild(activitySpinner_.get());
}

void TwitterInputView::onBack()
{
    TwitterHandler::getSingleton()->hideTwitter();
}

void TwitterInputView::onSubmit()
{
    TwitterHandler::getSingleton()->tryToSubmit();
}

void TwitterInputView::removePasswordFromTextbox()
{
    // The field is null after cleanup(), and the check keeps this call harmless then.
    if (twitterPass_)
        twitterPass_->setText("");
}

void TwitterInputView::loadStoredCredentialsIntoTextboxes()
{
    const TwitterHandler* handler = TwitterHandler::getSingleton();
    // Only non-empty stored values are written, so an empty stored name or password leaves
    // whatever the field already holds.
    if (twitterName_ && !handler->twitterUsername().empty())
        twitterName_->setText(handler->twitterUsername());
    if (twitterPass_ && !handler->twitterPassword().empty())
        twitterPass_->setText(handler->twitterPassword());
}

void TwitterInputView::cleanup()
{
    for (KxRef<TextField>* field : {&twitterName_, &twitterPass_}) {
        if (!*field)
            continue;
        (*field)->setDelegate(nullptr);
        (*field)->resignFirstResponder();
        (*field)->removeFromParentAndCleanup(true);
        *field = nullptr;
    }
}

bool TwitterInputView::textFieldShouldChangeCharacters(TextField* edited, size_t, size_t length,
                                                       const std::string& replacement)
{
    // The start location is ignored; changeFits decides from the replaced length and the new text
    // against the 100-character limit.
    return edited->changeFits(length, replacement, kMaxFieldLength);
}

void TwitterInputView::liftTo(float shift)
{
    // A running lift is stopped first so two animations never set the position at once; the new
    // one starts from the current y.
    if (keyboardAnimation_)
        keyboardAnimation_->stop();
    keyboardAnimation_ = platform::ViewAnimation::animate(position().y, shift, kKeyboardTime,
                                                          [this](float y) { setPosition({position().x, y}); });
}

bool TwitterInputView::textFieldShouldBeginEditing(TextField*)
{
    TwitterHandler* handler = TwitterHandler::getSingleton();
    // Moving from one field to the other begins editing again while already lifted; the handler's
    // flag keeps the panel from being lifted twice.
    if (!handler->viewMovedForKeyboard()) {
        liftTo(kKeyboardShift);
        handler->setViewMovedForKeyboard(true);
    }
    return true;
}

bool TwitterInputView::textFieldShouldReturn(TextField* edited)
{
    TwitterHandler* handler = TwitterHandler::getSingleton();
    if (handler->viewMovedForKeyboard()) {
        liftTo(0);
        handler->setViewMovedForKeyboard(false);
    }
    // Ending the edit hands the text over.
    edited->resignFirstResponder();
    return true;
}

void TwitterInputView::textFieldDidEndEditing(TextField* edited)
{
    handOver(edited);
}

void TwitterInputView::handOver(TextField* edited)
{
    TwitterHandler* handler = TwitterHandler::getSingleton();
    // Any field other than the name field counts as the password field.
    if (edited == twitterName_.get())
        handler->setTwitterUsername(twitterName_->text());
    else
        handler->setTwitterPassword(twitterPass_->text());
}

void TwitterInputView::touchesEnded(KxPoint point)
{
    if (!hostview::frameContains(elements_.at("toggleNo").get(), presentationView_.get(), point))
        return;
    TwitterHandler* handler = TwitterHandler::getSingleton();
    handler->setRememberPass(!handler->rememberPass());
    handler->togglePassButtonFor(handler->rememberPass());
}

KxPoint TwitterInputView::layoutPoint(KxPoint glPoint) const
{
    return hostview::layoutPoint(presentationView_.get(), glPoint);
}

bool TwitterInputView::claimsTouch(KxPoint)
{
    // While visible, the panel claims every touch, whatever the point.
    return visible();
}

void TwitterInputView::highlight(bool held)
{
    // With no button held, such as for a touch that began elsewhere, the pictures are left alone.
    if (held_.empty())
        return;
    elements_.at(held_)->setVisible(!held);
    elements_.at(held_ + "Held")->setVisible(held);
}

void TwitterInputView::touch(platform::TouchPhase phase, KxPoint glPoint)
{
    const KxPoint point = layoutPoint(glPoint);
    KxNode* view = presentationView_.get();
    // Held: a button may end in the panel being let go.
    KxRef<TwitterInputView> keep(this);
    if (phase == platform::TouchPhase::Began) {
        // Buttons are checked before the fields and fire at once on touch down; the held picture
        // shows until the touch ends or is cancelled.
        for (const char* button : {"cancel", "submit"}) {
            if (hostview::frameContains(elements_.at(button).get(), view, point)) {
                held_ = button;
                highlight(true);
                held_ == "cancel" ? onBack() : onSubmit();
                return;
            }
        }
        // A touch on a field's clear button does not make that field first responder.
        for (TextField* edited : {twitterName_.get(), twitterPass_.get()})
            if (edited && hostview::frameContains(edited, view, point) && !edited->clearButtonTapped(glPoint))
                edited->becomeFirstResponder();
        return;
    }
    if (phase == platform::TouchPhase::Ended || phase == platform::TouchPhase::Cancelled) {
        highlight(false);
        held_.clear();
        // Only a real end can flip the toggle; a cancelled touch just drops the highlight.
        if (phase == platform::TouchPhase::Ended)
            touchesEnded(point);
    }
}
