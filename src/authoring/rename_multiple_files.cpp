/*
 * Renames the pictures and documents of a level list so that their names carry running numbers.
 * The entry points choose the folders and a first index, and all of them end in renumber, which
 * lists both folders, pairs the files by position, builds the new names and runs one batch per
 * folder. Because pairing goes by position, nothing is renamed unless both folders hold the same
 * number of files.
 */
#include "authoring/rename_multiple_files.h"

#include <filesystem>

#include "authoring/makers_folder.h"
#include "authoring/naming_numbers_helper.h"
#include "platform/core/log.h"
#include "platform/files/folder_files.h"
#include "platform/files/rename_batch.h"
#include "platform/resources/resources.h"
#include "registry/global_ref.h"

namespace fs = std::filesystem;

void RenameMultipleFiles::start() {
    if (!useCustomPath) {
        folder_img = GlobalRef::mainLevelsFolderPath_img;
        folder_json = GlobalRef::mainLevelsFolderPath_json;
    }
    if (renameAtStart) renameAllFiles();
}

bool RenameMultipleFiles::renameAllFiles() {
    return renameAllFilesFromIndex(0);
}

bool RenameMultipleFiles::renameAllFilesFromIndex(int index) {
    if (!useCustomPath) {
        const MakersLevelFolders folders = MakersLevels::folders();
        return renumber(folders.pictures.string(), folders.documents.string(), index);
    }
    // relative_path strips a leading slash, since joining an absolute path would discard the root.
    const fs::path root = Resources::root();
    return renumber((root / fs::path(folder_img).relative_path()).string(),
                    (root / "Resources" / fs::path(folder_json).relative_path()).string(), index);
}

// For number 12, prefix "Qel" and the old name "abc.png", the modes give "Qel0012.png",
// "0012abc.png" and "0012.png" in the order of the cases. The second adds no extension because
// oldName still has its own.
std::string RenameMultipleFiles::newName(const std::string& oldName, int number,
                                         const std::string& extension) const {
    switch (currentMode) {
        case ChangeNameMode::REPLACE_NAME_ADD_PREFIX:
            return NamingNumbersHelper::getNameFromNumber(number, prefix) + extension;
        case ChangeNameMode::ADD_NUM_TO_BEGINIG:
            return NamingNumbersHelper::getNameFromNumber(number, "") + oldName;
        case ChangeNameMode::REPLACE_NAME_WITH_NUM:
            break;
    }
    return NamingNumbersHelper::getNameFromNumber(number, "") + extension;
}

bool RenameMultipleFiles::renumber(const std::string& imageFolder,
                                   const std::string& documentFolder, int fromIndex) {
    currNum = startingNumber < 2 ? 1 : startingNumber;
    std::string error;
    // Recovery comes before the listing, so the lists are read from the folders as it leaves them.
    if (!Files::recoverRenames(imageFolder, &error) ||
        !Files::recoverRenames(documentFolder, &error)) {
        Log::warning("RenameMultipleFiles: " + error);
        return false;
    }
    // The two folders may be the same one; the extension then keeps pictures and documents apart.
    info_img = Files::listFiles(imageFolder, ".png");
    info_json = Files::listFiles(documentFolder, ".json");
    Log::info(std::to_string(info_img.size()));
    if (info_json.size() != info_img.size()) {
        Log::warning("RenameMultipleFiles: " + documentFolder + " holds " +
                     std::to_string(info_json.size()) + " documents for " +
                     std::to_string(info_img.size()) + " pictures in " + imageFolder +
                     "; nothing was renamed");
        return false;
    }
    std::vector<Files::Rename> pictures, documents;
    const size_t first = static_cast<size_t>(std::max(0, fromIndex));
    for (size_t i = first; i < info_img.size(); ++i, ++currNum) {
        // The first index is added to the running number: index 3 with a startingNumber of 1 gives
        // 4, then 5, so a file at list position i gets i + 1. A startingNumber of 10 would give 13
        // there.
        const int number = static_cast<int>(first) + currNum;
        pictures.push_back({info_img[i], newName(info_img[i], number, ".png")});
        documents.push_back({info_json[i], newName(info_json[i], number, ".json")});
    }
    // Both batches are checked before either runs. Pictures go first: a crash between the two
    // keeps the pairs, which go by position.
    for (const auto& [folder, batch] :
         {std::pair{&imageFolder, &pictures}, {&documentFolder, &documents}})
        if (auto problem = Files::renameProblem(*folder, *batch)) {
            Log::warning("RenameMultipleFiles: " + *problem + "; nothing was renamed");
            return false;
        }
    if (!Files::renameFiles(imageFolder, pictures, &error) ||
        !Files::renameFiles(documentFolder, documents, &error)) {
        Log::warning("RenameMultipleFiles: " + error);
        return false;
    }
    return true;
}
