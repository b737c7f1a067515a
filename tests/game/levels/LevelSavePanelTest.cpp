/*
 * Drives the level save panel through the shared keyboard with synthesized SDL text and key
 * events. The test checks the name field's 20-character limit, that Return ends editing and
 * releases the keyboard, the rendered panel against a golden image, and that a tap on the close
 * point hides the view. The fixture purges the FileReader singleton after each test so the next
 * test starts with a fresh panel.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "game/levels/FileReader.h"
#include "game/levels/LevelSavePanel.h"
#include "platform/Keyboard.h"
#include "tests/game/online/OnlineFixture.h"
#include "tests/support/GoldenImage.h"

namespace {

class LevelSavePanelTest : public OnlineTest {
protected:
    static FileReader* reader() { return FileReader::getSingleton(); }
    static void type(const char* typed)
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // Copies at most one byte less than the buffer, so the zero-initialized event keeps a
        // terminating zero.
        std::string(typed).copy(event.text.text, sizeof event.text.text - 1);
        platform::Keyboard::shared().handle(event);
    }
    static void key(SDL_Keycode code)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = code;
        platform::Keyboard::shared().handle(event);
    }
    void TearDown() override
    {
        FileReader::purgeSingleton();
        OnlineTest::TearDown();
    }
};

TEST_F(LevelSavePanelTest, FieldsTakeTwentyCharactersAndReturnPutsTheKeyboardAway)
{
    reader()->showSaveView();
    ASSERT_TRUE(reader()->saveViewShown());
    LevelSavePanel* panel = reader()->testView();
    // A tap at this panel point starts editing the name field.
    EXPECT_TRUE(tapOverlay(panel->glPoint({225, 40})));
    TextField* name = reader()->nameField();
    ASSERT_TRUE(name->isEditing());
    for (int i = 0; i < 30; ++i)
        type("z");
    // The field starts as "levelX" (6 characters), so only 14 of the 30 typed characters fit
    // before the limit.
    EXPECT_EQ(name->text(), "levelX" + std::string(14, 'z')) << "typing stops at 20";
    key(SDLK_BACKSPACE);
    EXPECT_EQ(name->length(), 19u) << "deleting is allowed";
    type("ab");
    // Two characters on top of 19 would make 21, so the whole event is dropped rather than cut
    // down to one character.
    EXPECT_EQ(name->length(), 19u) << "text arriving at once that would pass 20 is refused";
    type("y");
    EXPECT_EQ(name->length(), 20u);
    key(SDLK_BACKSPACE);
    key(SDLK_RETURN);
    EXPECT_FALSE(name->isEditing());
    EXPECT_EQ(platform::Keyboard::shared().responder(), nullptr);
    // Clears the surface to a fixed colour so the golden comparison sees the same background on
    // every run.
    gl->surface().bind();
    glClearColor(0.3f, 0.6f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_TRUE(matchesGolden("game/level_save_panel", screenWithOverlay()));

    EXPECT_TRUE(tapOverlay(panel->glPoint({220, 175})));
    EXPECT_FALSE(reader()->saveViewShown()) << "CLOSE";
}

} // namespace
