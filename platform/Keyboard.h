// Keyboard: the stand-in of the on-screen keyboard. A text field that starts editing makes
// itself the keyboard's responder; the keys typed in the window then reach it (SDL text
// input: the text as typed, Backspace, Return) until it resigns. One responder at a time:
// a new one takes the keyboard from the old. While there is none, keys are left alone.
// Main thread only.
#pragma once

#include <string>

union SDL_Event;

namespace platform {

class KeyboardResponder {
public:
    virtual ~KeyboardResponder() = default;
    // Text typed (UTF-8, one or more characters).
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
    virtual void returnKey() = 0;
};

class Keyboard {
public:
    static Keyboard& shared();

    // The responder is not owned: it must resign before it ends.
    void setResponder(KeyboardResponder* responder);
    // Takes the keyboard away when the responder has it.
    void resign(KeyboardResponder* responder);
    KeyboardResponder* responder() const { return responder_; }

    // Hands a key or text event to the responder; true when it took it.
    bool handle(const SDL_Event& event);

private:
    KeyboardResponder* responder_ = nullptr;
};

} // namespace platform
