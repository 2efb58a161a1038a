/*
 * Converts integer and string lists to and from the JSON text kept in the settings store. Both
 * readers take the key, fetch the text themselves and share one check of its form. The writers
 * only return the text; saving it under the same key is left to the caller, and the reader finds
 * the array by that name.
 */
#include "registry/prefs_custom_class_parser.h"

#include "platform/core/log.h"
#include "platform/json/json.h"
#include "platform/store/settings.h"

namespace {
// The array under the key's own member; an empty array for a value of any other form.
Json storedArray(std::string_view jsonIdentifier) {
    const std::string text = Settings::getString(jsonIdentifier);
    const JsonReadResult read = readJson(text);
    const std::string member(jsonIdentifier);
    // The object test comes first, so the member is looked up only in a value that can have
    // members.
    if (read && read.value.is_object() && read.value.contains(member) &&
        read.value[member].is_array())
        return read.value[member];
    Log::info("The stored list " + member + " is not a list; it reads as empty");
    return Json::array();
}

// For the key recentTags and the elements "a" and null this gives {"recentTags":["a",null]}.
std::string listText(Json array, std::string_view jsonIdentifier) {
    Json object = Json::object();
    object[std::string(jsonIdentifier)] = std::move(array);
    return writeCompact(object);
}
}  // namespace

std::vector<int> PrefsCustomClassParser::jsonStringToIntList(std::string_view jsonIdentifier) {
    std::vector<int> list;
    for (const Json& element : storedArray(jsonIdentifier)) list.push_back(readInt(element));
    return list;
}

std::optional<PrefsStringList> PrefsCustomClassParser::jsonStringToStringList(
    std::string_view jsonIdentifier) {
    // A missing key stays distinct from a stored empty list, which returns a list with no
    // elements.
    if (!Settings::hasKey(jsonIdentifier)) return std::nullopt;
    PrefsStringList list;
    // Every element keeps its place: null becomes an empty optional, and a value that is no string
    // becomes its JSON text, so 5 reads as "5".
    for (const Json& element : storedArray(jsonIdentifier)) {
        if (element.is_string())
            list.push_back(element.get<std::string>());
        else if (element.is_null())
            list.push_back(std::nullopt);
        else
            list.push_back(writeCompact(element));
    }
    return list;
}

std::string PrefsCustomClassParser::intArrayToJSONString(const std::vector<int>& list,
                                                         std::string_view jsonIdentifier) {
    return listText(Json(list), jsonIdentifier);
}

std::string PrefsCustomClassParser::stringArrayToJSONString(const PrefsStringList& list,
                                                            std::string_view jsonIdentifier) {
    Json array = Json::array();
    for (const auto& element : list) array.push_back(element ? Json(*element) : Json(nullptr));
    return listText(std::move(array), jsonIdentifier);
}
