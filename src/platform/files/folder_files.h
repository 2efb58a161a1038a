#pragma once
// The operations on the files of one folder that the makers' tools use: listing, writing and
// removing by a checked name. Every name is checked first; a refused one touches nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_step.h"

namespace Files {
// The plain files of `folder` (not its subfolders) whose names end in `extension` (".json"), in
// name order. Hidden files (a leading '.') and symbolic links are left out.
std::vector<std::string> listFiles(const std::string& folder, std::string_view extension,
                                   std::string* error = nullptr);

bool writeFile(const std::string& folder, std::string_view name, const std::vector<uint8_t>& bytes,
               std::string* error = nullptr, const StepHook& hook = {});

bool removeFile(const std::string& folder, std::string_view name, std::string* error = nullptr);

bool fileExists(const std::string& folder, std::string_view name);
}  // namespace Files
