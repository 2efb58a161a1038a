/*
 * Edits a UTF-8 string from the frame's keyboard input while the event system names this field as
 * focused. Focus is not stored here: each check asks the event system, and show() must run after
 * any change of text or focus to bring the label and placeholder up to date.
 */
#include "platform/ui/input_field.h"

#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"

namespace {
size_t characterCount(const std::string& utf8) {
    size_t count = 0;
    // UTF-8 continuation bytes have the top bits 10, so counting the others counts characters: the
    // two bytes C3 A9 count as one.
    for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return count;
}

void popCharacter(std::string& utf8) {
    while (!utf8.empty()) {
        const auto last = static_cast<unsigned char>(utf8.back());
        utf8.pop_back();
        // Removes bytes from the end up to and including the one that starts the character.
        if ((last & 0xC0) != 0x80) return;
    }
}
}  // namespace

void InputField::setText(std::string value) {
    text_ = std::move(value);
    show();
}

bool InputField::isFocused() const {
    return EventSystem::focusedField() == this;
}

void InputField::activate() {
    if (!isInteractable() || isFocused()) return;
    EventSystem::focus(this);
    // Must follow focus(): the field losing focus switches text input off in its deselect().
    Graphics::setTextInput(true);
    show();
}

void InputField::deactivate() {
    if (isFocused()) EventSystem::focus(nullptr);
}

void InputField::deselect() {
    Graphics::setTextInput(false);
    show();
    onEndEdit.invoke();
}

void InputField::start() {
    show();
}

void InputField::onDisable() {
    if (!isFocused()) return;
    EventSystem::dropFocus(*this);
    Graphics::setTextInput(false);
}

void InputField::update() {
    Selectable::update();
    if (!isFocused()) return;
    bool changed = false;
    if (Input::getKeyDown(Key::Backspace) && !text_.empty()) {
        popCharacter(text_);
        changed = true;
    }
    for (const char c : Input::inputString()) {
        const auto byte = static_cast<unsigned char>(c);
        const bool startsCharacter = (byte & 0xC0) != 0x80;
        // The limit is tested only where a character starts, so an accepted character always gets
        // its remaining bytes.
        if (startsCharacter && characterLimit > 0 &&
            characterCount(text_) >= static_cast<size_t>(characterLimit))
            break;
        text_.push_back(c);
        changed = true;
    }
    if (changed) {
        show();
        // Raised once per frame, however many characters arrived.
        onValueChanged.invoke();
    }
    // Handled last, so text typed in the same frame is kept before the edit ends.
    if (Input::getKeyDown(Key::Return)) deactivate();
}

void InputField::show() {
    const bool focused = isFocused();
    if (textComponent) textComponent->text = focused ? text_ + "|" : text_;
    if (placeholder) placeholder->setEnabled(text_.empty() && !focused);
}
