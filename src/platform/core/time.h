#pragma once
// Time: the frame loop's clock. Inside a fixed step, deltaTime() is the fixed step and time() the
// fixed-step time, so movement code reads the same in both.
#include <cstdint>

struct Clock {
    double time = 0.0;  // scaled
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double deltaTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double fixedDeltaTime = 0.02;
    double timeScale = 1.0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static int frameCount();
    static float timeScale();
    static void setTimeScale(float scale);
    static void setFixedDeltaTime(float seconds);
};
