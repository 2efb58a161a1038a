/*
 * Checks the parser that turns lines of "SECONDS press|move|release X Y" into timed pointer
 * events. One test follows a good script through to its events, the other pairs bad scripts with
 * the exact error each must give. Scripts measure Y from the top of the screen, events from the
 * bottom.
 */
#include <gtest/gtest.h>

#include "platform/input/pointer_script.h"

namespace {
const Vec2 kScreen(540.0f, 1170.0f);
}  // namespace

TEST(PointerScript, LinesBecomeEventsWithYUpward) {
    // Mixes in a comment, a blank line, a carriage return and stray spaces, which must all be
    // passed over; two events may share the time 0.5.
    const PointerScriptRead read = readPointerScript(
        "# a flick\n\n0.5 press 100 200\n0.5 move 100 300\r\n 0.6 release 100 300 \n", kScreen);
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.events.size(), 3u);
    EXPECT_EQ(read.events[0].event.type, InputEventType::PointerDown);
    EXPECT_EQ(read.events[1].event.type, InputEventType::PointerMove);
    EXPECT_EQ(read.events[2].event.type, InputEventType::PointerUp);
    EXPECT_DOUBLE_EQ(read.events[2].seconds, 0.6);
    // The height is 1170, so 200 from the top becomes 1170 - 200 = 970.
    EXPECT_EQ(read.events[0].event.position, Vec2(100.0f, 970.0f));
}

TEST(PointerScript, ABadLineIsNamedAndNothingIsRead) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"0 press 1 1\n1 tap 5 5", "line 2: expected press, move or release, found \"tap\""},
        {"0 press 1", "line 1: expected SECONDS press|move|release X Y, found \"0 press 1\""},
        {"0 press 1 2 3", "line 1: unexpected \"3\" after the event"},
        {"zero press 1 2", "line 1: expected numbers for SECONDS, X and Y in \"zero press 1 2\""},
        {"0 press 1x 2", "line 1: expected numbers for SECONDS, X and Y in \"0 press 1x 2\""},
        {"-1 press 1 2", "line 1: the time -1 is not 0 or more"},
        {"nan press 1 2", "line 1: the time nan is not 0 or more"},
        {"2 press 1 2\n1 release 1 2", "line 2: the time 1 comes before the line above"},
        {"0 press 541 2", "line 1: the point 541 2 lies outside the screen"},
        {"0 press 1 -2", "line 1: the point 1 -2 lies outside the screen"},
    };
    for (const Case& c : cases) {
        const PointerScriptRead read = readPointerScript(c.text, kScreen);
        EXPECT_EQ(read.error, c.error) << c.text;
        EXPECT_TRUE(read.events.empty()) << c.text;
    }
}
