#pragma once
// Checks of names that reach a file operation from outside (the store, a text field, a document):
// a name is one entry of one folder and nothing else.
#include <optional>
#include <string>
#include <string_view>

namespace Files {
constexpr size_t kMaxNameBytes = 255;  // the usual file system limit of one entry

// Why `name` cannot name a file of a folder; nullopt when it can.
std::optional<std::string> nameProblem(std::string_view name);

// Why the entry `name` of `folder` must not be read, replaced or removed: a bad name, or an entry
// that is a symbolic link or not a plain file. Nullopt when it is a plain file or is absent.
std::optional<std::string> entryProblem(const std::string& folder, std::string_view name);

// "folder: name: problem", the form every refusal takes.
std::string refusal(const std::string& folder, std::string_view name, const std::string& problem);
}  // namespace Files
