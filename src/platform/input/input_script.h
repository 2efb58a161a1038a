#pragma once
// InputScript: a timeline of input events for headless runs and tests. Times are seconds of the
// engine's unscaled clock; the input service applies an event at the start of the first frame
// whose time reaches it, so a press and a release that fall within one frame are both seen.
#include <vector>

#include "platform/input/input_event.h"

class InputScript {
public:
    InputScript& move(Vec2 to, double time);
    InputScript& press(Vec2 at, double time, int button = 0);
    InputScript& release(Vec2 at, double time, int button = 0);
    // A press and, `holdSeconds` later, a release at the same point.
    InputScript& click(Vec2 at, double time, double holdSeconds = 0.0);
    // A press at `from`, `steps` moves spread evenly over `duration`, the last one at `to`, and a
    // release there.
    InputScript& drag(Vec2 from, Vec2 to, double startTime, double duration, int steps = 10);
    InputScript& touch(Vec2 at, double time, int finger);
    InputScript& touchMove(Vec2 to, double time, int finger);
    InputScript& untouch(Vec2 at, double time, int finger);
    InputScript& keyDown(Key key, double time);
    InputScript& keyUp(Key key, double time);
    InputScript& keyPress(Key key, double time, double holdSeconds = 0.0);
    InputScript& scroll(float steps, double time);
    InputScript& type(std::string text, double time);
    InputScript& add(InputEvent event, double time);

    // The time of the last event; 0 when empty.
    double endTime() const;
    bool finished() const { return next_ == entries_.size(); }
    // Appends the events due at `now` that were not yet taken, in time order.
    void takeDue(double now, std::vector<InputEvent>& out);

private:
    struct Entry {
        double time;
        InputEvent event;
    };
    InputScript& pointer(InputEventType type, Vec2 at, double time, int button);
    InputScript& keyEvent(InputEventType type, Key key, double time);

    std::vector<Entry> entries_;  // by time; equal times keep the order they were added in
    size_t next_ = 0;
};
