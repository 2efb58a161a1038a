/*
 * Lists, writes, removes and looks up files in one folder by bare name. Writing and removing pass
 * through entryProblem before touching the disk, while fileExists needs just the name check and a
 * look at the entry's type. Functions that take `error` fill it if it is not null, and wording
 * comes from refusal so messages look alike.
 */
#include "platform/files/folder_files.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/files/file_name.h"
#include "platform/files/file_writer.h"

namespace fs = std::filesystem;

namespace Files {
namespace {

std::string pathOf(const std::string& folder, std::string_view name) {
    return (fs::path(folder) / std::string(name)).string();
}

bool refuse(std::string* error, const std::string& folder, std::string_view name,
            const std::string& problem) {
    if (error) *error = refusal(folder, name, problem);
    return false;
}

}  // namespace

std::vector<std::string> listFiles(const std::string& folder, std::string_view extension,
                                   std::string* error) {
    std::vector<std::string> names;
    std::error_code failure;
    // The error_code overloads keep the walk from throwing on a failed open or step. If a step
    // fails, the names found so far are still returned, with `error` set.
    for (fs::directory_iterator it(folder, failure), end; !failure && it != end;
         it.increment(failure)) {
        const std::string name = it->path().filename().string();
        // An empty extension matches every name that is not hidden.
        if (name.starts_with('.') || !name.ends_with(extension)) continue;
        if (it->symlink_status(failure).type() != fs::file_type::regular) continue;
        names.push_back(name);
    }
    if (failure && error) *error = folder + ": cannot list the folder (" + failure.message() + ")";
    // Directory order is unspecified. The sort compares bytes, so "B.json" comes before "a.json".
    std::sort(names.begin(), names.end());
    return names;
}

bool writeFile(const std::string& folder, std::string_view name, const std::vector<uint8_t>& bytes,
               std::string* error, const StepHook& hook) {
    // An absent entry passes this check, which is how new files get created.
    if (auto problem = entryProblem(folder, name)) return refuse(error, folder, name, *problem);
    return writeAtomically(pathOf(folder, name), bytes, error, hook);
}

bool removeFile(const std::string& folder, std::string_view name, std::string* error) {
    if (auto problem = entryProblem(folder, name)) return refuse(error, folder, name, *problem);
    // An absent file also got past the check above, so it is reported here as a failed unlink.
    if (::unlink(pathOf(folder, name).c_str()) != 0)
        return refuse(error, folder, name,
                      std::string("cannot remove it (") + std::strerror(errno) + ")");
    syncFolder(folder);
    return true;
}

bool fileExists(const std::string& folder, std::string_view name) {
    std::error_code failure;
    // The name is checked first, so a refused one is not looked up. A failed lookup gives a type
    // other than regular and so answers false.
    return !nameProblem(name) &&
           fs::symlink_status(pathOf(folder, name), failure).type() == fs::file_type::regular;
}

}  // namespace Files
