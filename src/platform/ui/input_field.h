#pragma once
// InputField: one line of typed text. A press on it gives it the keyboard (the platform's text
// input starts); typed text is appended, Backspace removes the last character, Return ends the
// edit; a press elsewhere ends it too (disabling the field drops the keyboard without ending the
// edit). Its Text shows the value with a caret while focused; the
// placeholder shows while the value is empty and the field is not focused.
#include <string>

#include "platform/core/event.h"
#include "platform/ui/selectable.h"

class Text;

class InputField : public Selectable {
public:
    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;
    int characterLimit = 0;  // 0: no limit, counted in characters (UTF-8 sequences)
    Event onValueChanged;
    Event onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the value without raising onValueChanged.
    void setText(std::string value);
    bool isFocused() const;
    void activate();
    void deactivate();

    void start() override;
    void update() override;
    void onDisable() override;

protected:
    void pointerDown() override { activate(); }
    void deselect() override;

private:
    void show();

    std::string text_;
};
