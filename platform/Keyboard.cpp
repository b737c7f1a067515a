/*
 * Routes SDL events to the one responder held by the shared Keyboard, and starts or stops SDL text
 * input as a responder arrives or leaves. While no responder is set, handle takes nothing. It
 * passes text whole and maps Backspace and both Enter keys. Any other key returns false so the
 * caller can use it.
 */
#include "Keyboard.h"

#include <SDL.h>

namespace platform {

namespace {

// SDL sends text events only while its text input runs; it needs the video subsystem.
void startTextInput(bool start)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    if (start)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

} // namespace

Keyboard& Keyboard::shared()
{
    static Keyboard keyboard;
    return keyboard;
}

void Keyboard::setResponder(KeyboardResponder* responder)
{
    responder_ = responder;
    startTextInput(responder != nullptr);
}

void Keyboard::resign(KeyboardResponder* responder)
{
    // A responder that has already lost the keyboard cannot take it away from its successor.
    if (responder_ == responder)
        setResponder(nullptr);
}

bool Keyboard::handle(const SDL_Event& event)
{
    if (!responder_)
        return false;
    if (event.type == SDL_TEXTINPUT) {
        responder_->insertText(event.text.text);
        return true;
    }
    if (event.type != SDL_KEYDOWN)
        return false;
    switch (event.key.keysym.sym) {
    case SDLK_BACKSPACE:
        responder_->deleteBackward();
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        responder_->returnKey();
        return true;
    default:
        return false;
    }
}

} // namespace platform
