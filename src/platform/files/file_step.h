#pragma once
// A hook called before each step of a file operation; returning false makes that step fail as a
// disk error would. Tests use it to fail or stop an operation at every point.
#include <functional>

namespace Files {
using StepHook = std::function<bool(int step)>;

// Runs the hook (if any) for `step`; false when it asks the step to fail.
inline bool stepAllowed(const StepHook& hook, int step) {
    return !hook || hook(step);
}
}  // namespace Files
