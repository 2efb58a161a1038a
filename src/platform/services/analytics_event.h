#pragma once
// Analytics events as the sink writes them: one JSON object each, its kind under "event".
#include <optional>
#include <string_view>

#include "platform/json/json.h"

enum class ProgressionStatus { Start, Complete, Fail };

// {"event":"progression","status":"start"|"complete"|"fail","name":…[,"score":…]}
Json progressionEvent(ProgressionStatus status, std::string_view name,
                      std::optional<int> score = std::nullopt);
