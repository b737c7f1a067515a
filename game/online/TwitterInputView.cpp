#include "TwitterInputView.h"

#include "TwitterHandler.h"
#include "platform/Bundle.h"
#include "platform/Image.h"

namespace {

KxSize pictureSize(const std::string& image)
{
    const std::string path = platform::Bundle::mainBundle().pathForResource(image, "");
    if (path.empty())
        return KxSizeMake(0, 0);
    const platform::Image picture = platform::Image::fromFile(path);
    return KxSizeMake(float(picture.width()), float(picture.height()));
}

} // namespace

TwitterInputView::TwitterInputView(KxRect frame) : frame_(frame)
{
    setupGUI();
    setupTextFields();
}

void TwitterInputView::place(const std::string& name, const std::string& image, KxPoint centre)
{
    const KxSize size = pictureSize(image);
    elements_[name] = {image, KxRectMake(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height)};
}

void TwitterInputView::setupGUI()
{
    const float h = frame_.size.height;
    place("background", "twitter_bg_small.png", KxPointMake(240, 160));
    place("cancel", "twitter_cancel_off.png", KxPointMake(190, 280));
    place("submit", "twitter_submit_off.png", KxPointMake(290, 280));
    place("info", "twitter_infotext.png", KxPointMake(240, 0.21875f * h));
    place("invalid", "twitter_invalid.png", KxPointMake(240, 0.3125f * h));
    elements_["invalid"].hidden = true;
    place("usernameCaption", "twitter_username.png", KxPointMake(240, 0.41f * h));
    place("passwordCaption", "twitter_pass.png", KxPointMake(240, 0.57f * h));
    place("rememberCaption", "twitter_remember.png", KxPointMake(195, 0.76f * h));
    place("toggleNo", "twitter_toggle_no.png", KxPointMake(302, 0.76f * h));
    place("toggleYes", "twitter_toggle_yes.png", KxPointMake(302, 0.76f * h));
    place("usernameFrame", "twitter_textfield.png", KxPointMake(240, 13 + 0.45f * h));
    place("passwordFrame", "twitter_textfield.png", KxPointMake(240, 13 + 0.61f * h));
}

void TwitterInputView::setupTextFields()
{
    const float h = frame_.size.height;
    twitterName_.frame = KxRectMake(152.5f, 0.45f * h, 175, 25);
    twitterPass_.frame = KxRectMake(152.5f, 0.61f * h, 175, 25);
    twitterPass_.secure = true;
}

void TwitterInputView::onBack()
{
    TwitterHandler::getSingleton()->hideTwitter();
}

void TwitterInputView::onSubmit()
{
    TwitterHandler::getSingleton()->tryToSubmit();
}

void TwitterInputView::loadStoredCredentialsIntoTextboxes()
{
    const TwitterHandler* handler = TwitterHandler::getSingleton();
    if (!handler->twitterUsername().empty())
        twitterName_.text = handler->twitterUsername();
    if (!handler->twitterPassword().empty())
        twitterPass_.text = handler->twitterPassword();
}

bool TwitterInputView::textFieldShouldChangeCharacters(Field which, size_t rangeLength, const std::string&) const
{
    const TextField& edited = which == Field::name ? twitterName_ : twitterPass_;
    return rangeLength > 0 || edited.text.size() < kMaxFieldLength;
}

bool TwitterInputView::textFieldShouldBeginEditing(Field which)
{
    TwitterHandler* handler = TwitterHandler::getSingleton();
    if (!handler->viewMovedForKeyboard()) {
        frame_.origin.x += kKeyboardShift;
        handler->setViewMovedForKeyboard(true);
    }
    field(which).editing = true;
    return true;
}

bool TwitterInputView::textFieldShouldReturn(Field which)
{
    TwitterHandler* handler = TwitterHandler::getSingleton();
    if (handler->viewMovedForKeyboard()) {
        frame_.origin.x -= kKeyboardShift;
        handler->setViewMovedForKeyboard(false);
    }
    field(which).editing = false;
    handOver(which);
    return true;
}

void TwitterInputView::textFieldDidEndEditing(Field which)
{
    field(which).editing = false;
    handOver(which);
}

void TwitterInputView::handOver(Field which)
{
    TwitterHandler* handler = TwitterHandler::getSingleton();
    if (which == Field::name)
        handler->setTwitterUsername(twitterName_.text);
    else
        handler->setTwitterPassword(twitterPass_.text);
}

void TwitterInputView::touchesEnded(KxPoint point)
{
    if (!KxRectContainsPoint(elements_["toggleNo"].frame, point))
        return;
    TwitterHandler* handler = TwitterHandler::getSingleton();
    handler->setRememberPass(!handler->rememberPass());
    handler->togglePassButtonFor(handler->rememberPass());
}
