/*
 * Builds the JSON object for a progression event, mapping the status to its text.
 */
#include "platform/services/analytics_event.h"

namespace {

const char* statusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    return "";
}

}  // namespace

Json progressionEvent(ProgressionStatus status, std::string_view name, std::optional<int> score) {
    Json event = {{"event", "progression"}, {"status", statusName(status)}, {"name", name}};
    // The key is absent without a score, so a score of 0 stays distinct from none.
    if (score) event["score"] = *score;
    return event;
}
