#pragma once
// InputService: the frame's input. At the start of each frame it takes the events queued since the
// last frame, those of its sources and those of its script that are due, in that order, and
// updates the state that Input and Screen read.
#include <array>
#include <bitset>
#include <optional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input_event.h"
#include "platform/input/input_script.h"
#include "platform/input/screen.h"

// Something that delivers events each frame, e.g. a window polling its platform.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void poll(std::vector<InputEvent>& out) = 0;
    // Blocks until an event is there to poll or `seconds` pass; false when it cannot wait.
    virtual bool waitForEvent(double /*seconds*/) { return false; }
};

class InputService : public FrameService {
public:
    static constexpr int kButtonCount = 3;

    InputService();

    // The running engine's input service if it has one.
    static InputService* find();

    // Applied at the start of the next frame.
    void queue(InputEvent event);
    // Polled at the start of every frame; the source must outlive the service or be removed.
    void addSource(InputSource& source);
    void removeSource(InputSource& source);
    InputScript& script() { return script_; }

    void beginFrame() override;
    // A script still to play, or events queued, need the next frame at once.
    std::optional<double> frameNeededWithin() const override;
    bool waitForInput(double seconds) override;

    // --- state of this frame ---
    Vec2 pointerPosition() const { return pointerPosition_; }
    bool buttonHeld(int button) const { return valid(button) && held_[index(button)]; }
    bool buttonDown(int button) const { return valid(button) && down_[index(button)]; }
    bool buttonUp(int button) const { return valid(button) && up_[index(button)]; }
    bool keyHeld(Key key) const { return keysHeld_[keyIndex(key)]; }
    bool keyDown(Key key) const { return keysDown_[keyIndex(key)]; }
    bool keyUp(Key key) const { return keysUp_[keyIndex(key)]; }
    float scrollSteps() const { return scroll_; }
    const std::string& typedText() const { return typed_; }
    int touchCount() const { return static_cast<int>(fingers_.size()); }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int width, int height);
    ScreenInsets safeArea() const { return safeArea_; }
    void setSafeArea(ScreenInsets insets) { safeArea_ = insets; }
    float dpi() const { return dpi_; }
    void setDpi(float dpi) { dpi_ = dpi > 0.0f ? dpi : 0.0f; }

private:
    static bool valid(int button) { return button >= 0 && button < kButtonCount; }
    static size_t index(int button) { return static_cast<size_t>(button); }
    static size_t keyIndex(Key key) { return static_cast<size_t>(key); }
    void clearFrameState();
    void apply(const InputEvent& event);
    void setButton(int button, bool pressed);
    void setKey(Key key, bool pressed);
    void applyTouch(const InputEvent& event);

    std::vector<InputEvent> queued_;
    std::vector<InputEvent> frameEvents_;
    std::vector<InputSource*> sources_;
    InputScript script_;

    Vec2 pointerPosition_{0.0f};
    std::array<bool, kButtonCount> held_{};
    std::array<bool, kButtonCount> down_{};
    std::array<bool, kButtonCount> up_{};
    static constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);
    std::bitset<kKeyCount> keysHeld_;
    std::bitset<kKeyCount> keysDown_;
    std::bitset<kKeyCount> keysUp_;
    float scroll_ = 0.0f;
    std::string typed_;
    std::vector<int> fingers_;  // fingers down, in press order
    int primaryFinger_ = -1;    // the finger that drives the pointer
    int screenWidth_;
    int screenHeight_;
    ScreenInsets safeArea_;
    float dpi_ = 0.0f;
};
