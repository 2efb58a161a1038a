// The one-line input field: focus by press, scripted typing, backspace, return, limits.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace {

// A component, so that it can be passed as the owner when the listeners are added.
struct EditCounter : Component {
    int changes = 0, ends = 0;
};

class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        Node& node = element("Field", {540, 1170}, {600, 100});
        node.addComponent<Image>();
        // The shown text and the hint are separate children stretched over the same field; the
        // field is told below which is which.
        Node& shown = node.createChild("Text");
        shown.addComponent<RectTransform>().stretchToParent();
        label = &shown.addComponent<Text>();
        Node& hint = node.createChild("Placeholder");
        hint.addComponent<RectTransform>().stretchToParent();
        placeholder = &hint.addComponent<Text>();
        placeholder->text = "Rows";
        field = &node.addComponent<InputField>();
        field->textComponent = label;
        field->placeholder = placeholder;
        field->onValueChanged.addListener(counter, [this] { ++counter.changes; });
        field->onEndEdit.addListener(counter, [this] { ++counter.ends; });
    }

    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    EditCounter& counter = engine.activeScene().createNode("Counter").addComponent<EditCounter>();
};

TEST_F(InputFieldTest, PressFocusesAndTypedTextIsAppended) {
    // Runs a frame with the field still empty, so the placeholder is checked in its settled state.
    engine.step();
    EXPECT_TRUE(placeholder->enabled());
    script().click({540, 1170}, 0.05).type("12", 0.2).type("x", 0.3);
    engine.stepSeconds(0.5);
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->text(), "12x");
    EXPECT_EQ(label->text, "12x|");
    EXPECT_FALSE(placeholder->enabled());
    // Three characters came in two batches, and each batch raises one change.
    EXPECT_EQ(counter.changes, 2);
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCharactersAndReturnEndsTheEdit) {
    // The two escaped bytes are one character in UTF-8; removing just the last byte would leave a
    // broken sequence after the 7.
    script().click({540, 1170}, 0.05).type("7\xC3\xA9", 0.2).keyPress(Key::Backspace, 0.3);
    script().keyPress(Key::Return, 0.4);
    engine.stepSeconds(0.6);
    EXPECT_EQ(field->text(), "7");
    EXPECT_FALSE(field->isFocused());
    // The caret bar, shown in the label but never part of text(), is gone once the edit ends.
    EXPECT_EQ(label->text, "7");
    EXPECT_EQ(counter.ends, 1);
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEditAndTypingGoesNowhere) {
    // The field spans x 240 to 840 and y 1120 to 1220, so the second click misses it and the 9
    // finds no focused field.
    script().click({540, 1170}, 0.05).type("5", 0.1).click({100, 100}, 0.2).type("9", 0.3);
    engine.stepSeconds(0.5);
    EXPECT_EQ(field->text(), "5");
    EXPECT_EQ(counter.ends, 1);
    EXPECT_EQ(EventSystem::focusedField(), nullptr);
}

TEST_F(InputFieldTest, CharacterLimitCountsCharacters) {
    field->characterLimit = 2;
    // Three characters in six bytes: the limit of 2 keeps four bytes, where a byte count would
    // keep one character.
    script().click({540, 1170}, 0.05).type("\xC3\xA9\xC3\xA9\xC3\xA9", 0.2);
    engine.stepSeconds(0.4);
    EXPECT_EQ(field->text(), "\xC3\xA9\xC3\xA9");
}

TEST_F(InputFieldTest, NotInteractableFieldTakesNoFocus) {
    field->interactable = false;
    script().click({540, 1170}, 0.05).type("1", 0.2);
    engine.stepSeconds(0.4);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "");
}

TEST_F(InputFieldTest, SetTextShowsWithoutRaisingChange) {
    field->setText("42");
    // The label and placeholder are checked after a frame, while the change count must stay at
    // zero throughout.
    engine.step();
    EXPECT_EQ(label->text, "42");
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_EQ(counter.changes, 0);
}

}  // namespace
