/*
 * Static accessors over the current engine's Clock, looked up again on each call and narrowed from
 * double to float for most callers. Without an engine they share one idle Clock, so setters then
 * change that object and no engine sees the values.
 */
#include "platform/core/time.h"

#include "platform/core/engine.h"

namespace {
Clock* engineClock() {
    static Clock idle;  // no engine: time stands still
    Engine* engine = Engine::current();
    return engine ? &engine->clock() : &idle;
}
}  // namespace

float Time::deltaTime() {
    const Clock& c = *engineClock();
    // With the default step of 0.02, code in a fixed step reads 0.02 however long the frame was.
    return static_cast<float>(c.inFixedStep ? c.fixedDeltaTime : c.deltaTime);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(engineClock()->unscaledDeltaTime);
}
float Time::fixedDeltaTime() {
    return static_cast<float>(engineClock()->fixedDeltaTime);
}
float Time::time() {
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
    const Clock& c = *engineClock();
    return c.inFixedStep ? c.fixedTime : c.time;
}
float Time::unscaledTime() {
    return static_cast<float>(engineClock()->unscaledTime);
}
int Time::frameCount() {
    return static_cast<int>(engineClock()->frameCount);
}
float Time::timeScale() {
    return static_cast<float>(engineClock()->timeScale);
}
void Time::setTimeScale(float scale) {
    // A negative scale such as -1 becomes 0, which keeps scaled time from running backwards.
    engineClock()->timeScale = scale < 0.0f ? 0.0f : scale;
}
void Time::setFixedDeltaTime(float seconds) {
    engineClock()->fixedDeltaTime = seconds;
}
