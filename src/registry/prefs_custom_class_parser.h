#pragma once
// PrefsCustomClassParser: the JSON list values of the settings store. A list is kept as the
// compact text of an object with one member, named like its key, holding the array.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

// A string list element may have no value (a level without a tag); it is stored as null.
using PrefsStringList = std::vector<std::optional<std::string>>;

class PrefsCustomClassParser : public Component {
public:
    // The integers stored under the key; text of another form reads as an empty list.
    static std::vector<int> jsonStringToIntList(std::string_view jsonIdentifier);
    // Nothing when the key is missing.
    static std::optional<PrefsStringList> jsonStringToStringList(std::string_view jsonIdentifier);
    static std::string intArrayToJSONString(const std::vector<int>& list,
                                            std::string_view jsonIdentifier);
    static std::string stringArrayToJSONString(const PrefsStringList& list,
                                               std::string_view jsonIdentifier);
};
