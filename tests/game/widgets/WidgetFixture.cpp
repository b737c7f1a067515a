/*
 * Sets up the widget fixture's shared objects, and lets the click target record, at each click,
 * how many short sounds the recording backend had seen.
 */
#include "WidgetFixture.h"

#include "game/theme/ThemeIds.h"

void ClickTarget::click()
{
    ++clicks;
    // Counts the playSystemSound calls recorded so far.
    soundsBefore.push_back(audio_->callsOf("playSystemSound").size());
}

void ClickTarget::clickWith(KxObject* arg1, KxObject* arg2)
{
    click();
    args = {arg1, arg2};
}

void WidgetTest::SetUp()
{
    GameTest::SetUp();
    sound_.emplace();
    useTheme(kThemeIdDoodle);
    sheet_ = KxSpriteBatchNode::batchNodeWithFile("gui.pvr.kxz");
    layer_ = KxLayer::node();
    target_ = kxMake<ClickTarget>(sound_->audio());
}

void WidgetTest::TearDown()
{
    layer_ = nullptr;
    sheet_ = nullptr;
    GameTest::TearDown();
    sound_.reset();
}
