// The overview board's controller. Sections: start and frame, picking, dragging, the modes.
#include "authoring/level_overview_controller.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "authoring/image_grid_generator.h"
#include "authoring/level_editor.h"
#include "authoring/level_file_backup.h"
#include "authoring/level_image.h"
#include "authoring/makers_folder.h"
#include "authoring/naming_numbers_helper.h"
#include "authoring/overview_options.h"
#include "authoring/rename_multiple_files.h"
#include "core/level_document.h"
#include "core/level_document_writer.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/files/folder_files.h"
#include "platform/files/rename_batch.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/store/settings.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "registry/settings_keys.h"

namespace fs = std::filesystem;
using State = OverviewOptions::OverviewState;

namespace {
constexpr float kLiftDistance = 1.5f;
// Sizes a maker may ask of a new level: what the game's scenes take.
constexpr int kLargestSide = maxSceneSide;

std::string folderOf(const std::string& path) {
    return fs::path(path).parent_path().string();
}

// A whole number of 1 .. kLargestSide, or nothing.
std::optional<int> sideOf(const InputField* field) {
    if (!field) return std::nullopt;
    const std::string& text = field->text();
    int value = 0;
    // from_chars takes no leading space or plus sign and stops at the first character that does
    // not fit, so the text counts only when end reaches its end. "12" gives 12; "12x" stops early,
    // an empty field sets an error and "-3" falls below 1, so these three are refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > kLargestSide)
        return std::nullopt;
    return value;
}
}  // namespace

// --- start and frame ------------------------------------------------------------------------

void LevelOverviewController::start() {
    if (!camera) camera = Camera::main();
    if (!cam && camera) cam = &camera->node();
    if (!ovo) ovo = node().getComponent<OverviewOptions>();
    if (!renameFiles) renameFiles = node().getComponent<RenameMultipleFiles>();
    if (!imGrGnrt) imGrGnrt = node().getComponent<ImageGridGenerator>();
    if (imGrGnrt) imGrGnrt->generateImageGrid();
    for (InputField* field : {rowInput, colInput})
        if (field) field->setText("6");
    // Again now that the tiles and their duplicate buttons exist.
    if (ovo) ovo->updateState(Settings::getInt(Keys::currentOverviewState, 0));
}

// The pointer's spot on the plane is read first, then a press may pick a tile, then a release
// drops it or a held tile follows the pointer. pick overwrites positionOnPlane with the tile's own
// position, so the tile does not jump in the frame it is picked up.
void LevelOverviewController::update() {
    moveCamera();
    // Presses on the board's own buttons and fields are theirs.
    const bool onControl = EventSystem::pointerCaptured();
    if (Input::getMouseButton(0) && camera) {
        // A ray that misses the node named clickPlane leaves positionOnPlane as it was, so a
        // dragged tile stays at the last point found.
        if (auto hit = Physics::raycast(camera->screenPointToRay(Input::mousePosition()), 100.0f,
                                        planeMask);
            hit && hit->node && hit->node->name == "clickPlane")
            positionOnPlane = hit->point;
    }
    if (Input::getMouseButtonDown(0) && !onControl &&
        !(confimationWindow && confimationWindow->activeInHierarchy()) && camera) {
        // Modes that do not drag leave this pointer set after the release, so a new press starts
        // from null.
        currentMovingSprite = nullptr;
        if (auto hit = Physics::raycast(camera->screenPointToRay(Input::mousePosition()), 100.0f,
                                        layerMask);
            hit && hit->node)
            pick(*hit->node);
    }
    if (Input::getMouseButtonUp(0)) {
        if (currentMovingSprite && ovo && ovo->currentOverviewState == State::REARANGING &&
            isMovingSprite)
            drop();
        isMovingSprite = false;
    } else if (isMovingSprite && currentMovingSprite) {
        // Only x and y follow the pointer; z keeps the lift that pick gave the tile.
        const Vec3 at = currentMovingSprite->position();
        currentMovingSprite->setPosition({positionOnPlane.x, positionOnPlane.y, at.z});
    }
}

// Only the wheel's sign counts, not its amount: with a frame of 0.02 s and a scrollFactor of 40
// the camera moves 0.8 along its own up axis. An arrow key moves it by moveCamAmount once per
// press, whatever the frame time.
void LevelOverviewController::moveCamera() {
    if (!cam) return;
    const float wheel = Input::getAxis("Mouse ScrollWheel");
    const float step = Time::deltaTime() * scrollFactor;
    if (wheel > 0) cam->setPosition(cam->position() + cam->up() * step);
    if (wheel < 0) cam->setPosition(cam->position() - cam->up() * step);
    if (Input::getKeyDown(Key::DownArrow))
        cam->setPosition(cam->position() - cam->up() * moveCamAmount);
    else if (Input::getKeyDown(Key::UpArrow))
        cam->setPosition(cam->position() + cam->up() * moveCamAmount);
}

// --- picking --------------------------------------------------------------------------------

void LevelOverviewController::pick(Node& hit) {
    if (!ovo) return;
    currentMovingSprite = &hit;
    LevelImage* image = hit.getComponent<LevelImage>();
    switch (ovo->currentOverviewState) {
        case State::REARANGING:
            if (!image || !imGrGnrt) break;
            hit.setPosition(hit.position() - hit.forward() * kLiftDistance);
            // With the collider on, the ray meant for the plane could stop at the lifted tile, as
            // layerMask and planeMask start out with the same value. drop switches it on again.
            if (auto* box = hit.getComponent<BoxCollider>()) box->setEnabled(false);
            // The row goes into x and the column into y: with 5 columns, list position 7 gives row
            // 1, column 2. drop turns the pair back into a list position to learn where the move
            // began.
            selectedSpriteOriginalGridPos = {
                static_cast<float>(image->positionInList / imGrGnrt->cols),
                static_cast<float>(image->positionInList % imGrGnrt->cols)};
            positionOnPlane = hit.position();
            isMovingSprite = true;
            break;
        case State::DELETING:
        case State::ADDING_TAG:
            if (!image) break;
            // One press adds the tile and the next takes it out again. The delete and tag actions
            // work through selectedItems and then empty it.
            if (image->flipSelection())
                selectedItems.push_back(image);
            else
                std::erase(selectedItems, image);
            break;
        case State::EDITING:
            if (!image) break;
            LevelEditor::isEditingExistingLevel = true;
            LevelEditor::saveAsNew = false;
            openLevel(fs::path(image->documentFileName()).stem().string(), "LevelEditor");
            break;
        case State::PLAYING:
            if (image)
                openLevel(fs::path(image->documentFileName()).stem().string(),
                          "SingleLevelPlaying");
            break;
        case State::DUPLICATING:
            // The hit here is the button, not the tile, so the level is found on the button's
            // parent. saveAsNew is what sets this case apart from EDITING.
            if (hit.tag != "WorldBtn" || !hit.parent()) break;
            if (auto* tile = hit.parent()->getComponent<LevelImage>()) {
                LevelEditor::isEditingExistingLevel = true;
                LevelEditor::saveAsNew = true;
                openLevel(fs::path(tile->documentFileName()).stem().string(), "LevelEditor");
            }
            break;
        case State::ADDING:
            break;
    }
}

// A document that cannot be read is logged by loadDocument and does not stop the scene from
// loading. Only an oversized grid returns early, before the edited paths and the stored level name
// are touched.
void LevelOverviewController::openLevel(const std::string& name, const char* sceneName) {
    // A level larger than the scenes take would hold the board for seconds a frame.
    if (const std::optional<TextAsset> document = MakersLevels::loadDocument(name))
        if (const auto tooLarge = sceneSizeIssue(readLevelDocument(document->text).document.grid)) {
            Log::warning("LevelOverviewController: " + name + ": " + tooLarge->what + " (" +
                         tooLarge->where + ")");
            return;
        }
    LevelEditor::editedFilePath.clear();
    LevelEditor::lastSavedPath.clear();
    Settings::setString(Keys::currentTestingLevel, name);
    scene().engine().scenes().loadScene(sceneName);
}

// --- dragging -------------------------------------------------------------------------------

void LevelOverviewController::drop() {
    Node& dragged = *currentMovingSprite;
    const int from = imGrGnrt->listPosition(selectedSpriteOriginalGridPos);
    // Above the first row counts as the first row.
    const int to = std::max(0, imGrGnrt->listPosition(imGrGnrt->gridCellOf(positionOnPlane)));
    const int last = static_cast<int>(imGrGnrt->levelImgsList.size()) - 1;
    if (auto* box = dragged.getComponent<BoxCollider>()) box->setEnabled(true);
    dragged.setPosition(dragged.position() + dragged.forward() * kLiftDistance);
    // moveLevel cuts its target to the last tile, so the same cut is made for the spot: a release
    // at list position 12 on a board of 10 tiles lands on position 9.
    if (!moveLevel(from, to))
        dragged.setPosition(imGrGnrt->placeOf(from));
    else
        dragged.setPosition(imGrGnrt->placeOf(std::min(to, last)));
    currentMovingSprite = nullptr;
}

// The new order is planned on a copy, both batches are checked, the files are renamed, and only
// then do the tiles change. A refusal therefore leaves both the board and the files as they were.
bool LevelOverviewController::moveLevel(int from, int to) {
    if (!imGrGnrt) return false;
    std::vector<Node*>& tiles = imGrGnrt->levelImgsList;
    const int last = static_cast<int>(tiles.size()) - 1;
    if (from < 0 || from > last) return false;
    to = std::clamp(to, 0, last);
    std::vector<Node*> order = tiles;
    Node* moving = order[static_cast<size_t>(from)];
    // Taking the tile out first makes `to` its final place: in A B C D, moving 1 to 3 gives A C D
    // B. Positions outside the span between the two indexes do not change, so the loops below
    // cover that span alone.
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, moving);
    // Every level whose place changes takes the name of its new place, pictures and documents
    // alike, in one crash-safe batch per folder.
    std::vector<Files::Rename> pictures, documents;
    std::string pictureFolder, documentFolder;
    for (int p = std::min(from, to); p <= std::max(from, to); ++p) {
        auto* image = order[static_cast<size_t>(p)]->getComponent<LevelImage>();
        if (!image) return false;
        const std::string name = NamingNumbersHelper::getNameFromNumber(p + 1, "Qel");
        // Each pass overwrites both folders, so the tiles in the span must share one picture
        // folder and one document folder.
        pictureFolder = folderOf(image->path_img);
        documentFolder = folderOf(image->path_json);
        // Files that already bear their new name stay out of the batch. Moving 1 to 3 makes a ring
        // of names: Qel0002 becomes Qel0004, Qel0003 becomes Qel0002 and Qel0004 becomes Qel0003.
        // Each new name is still held by another file, so renaming them one by one would collide.
        if (image->imageFileName() != name + ".png")
            pictures.push_back({image->imageFileName(), name + ".png"});
        if (image->documentFileName() != name + ".json")
            documents.push_back({image->documentFileName(), name + ".json"});
    }
    // Both batches are checked before either runs, so a problem with the documents shows up while
    // the pictures still have their old names. An empty batch has nothing to check and is skipped.
    for (const auto& [folder, batch] :
         {std::pair{&pictureFolder, &pictures}, {&documentFolder, &documents}})
        if (auto problem = batch->empty() ? std::nullopt : Files::renameProblem(*folder, *batch)) {
            Log::warning("LevelOverviewController: " + *problem + "; nothing was moved");
            return false;
        }
    std::string error;
    if ((!pictures.empty() && !Files::renameFiles(pictureFolder, pictures, &error)) ||
        (!documents.empty() && !Files::renameFiles(documentFolder, documents, &error))) {
        Log::warning("LevelOverviewController: " + error);
        imGrGnrt->generateImageGrid();  // the board shows what the folders now hold
        return false;
    }
    for (int p = std::min(from, to); p <= std::max(from, to); ++p) {
        auto* image = order[static_cast<size_t>(p)]->getComponent<LevelImage>();
        const std::string name = NamingNumbersHelper::getNameFromNumber(p + 1, "Qel");
        image->moveTo(p, imGrGnrt->placeOf(p));
        image->path_img = (fs::path(pictureFolder) / (name + ".png")).string();
        image->path_json = (fs::path(documentFolder) / (name + ".json")).string();
        image->levelImgPath = image->path_img;
    }
    return true;
}

// --- the modes ------------------------------------------------------------------------------

void LevelOverviewController::onDeleteBtnPress() {
    if (confimationWindow) confimationWindow->setActive(true);
}

void LevelOverviewController::onConfirmationWindowAction(bool actionConfirmed) {
    if (confimationWindow) confimationWindow->setActive(false);
    if (!actionConfirmed) return;
    // Stays at 10000 when nothing is selected, and the test below then skips the renumbering.
    int lowest = 10000;
    std::string error;
    for (LevelImage* image : selectedItems) {
        lowest = std::min(lowest, image->positionInList);
        for (const std::string& path : {image->path_img, image->path_json})
            if (!path.empty() &&
                !Files::removeFile(folderOf(path), fs::path(path).filename().string(), &error))
                Log::warning("LevelOverviewController: " + error);
    }
    selectedItems.clear();
    // Levels before the first gap keep their names. Deleting positions 3 and 7 gives a lowest of
    // 3; renumber then starts at the fourth remaining file and, with a startingNumber of 1, calls
    // it Qel0004.
    if (renameFiles && lowest < 10000) {
        renameFiles->currentMode = RenameMultipleFiles::ChangeNameMode::REPLACE_NAME_ADD_PREFIX;
        renameFiles->prefix = "Qel";
        renameFiles->startingNumber = 1;
        if (imGrGnrt)
            renameFiles->renumber(imGrGnrt->imageFolderPath, imGrGnrt->jsonFolderPath, lowest);
    }
    if (imGrGnrt) imGrGnrt->generateImageGrid();
}

void LevelOverviewController::onNewLevelPress() {
    // Both sizes are checked before any editor state or setting is written, so a bad entry leaves
    // the earlier values in place.
    const std::optional<int> rows = sideOf(rowInput), columns = sideOf(colInput);
    if (!rows || !columns) {
        Log::warning("LevelOverviewController: a new level's size is a whole number from 1 to " +
                     std::to_string(kLargestSide));
        return;
    }
    LevelEditor::isEditingExistingLevel = false;
    LevelEditor::saveAsNew = false;
    LevelEditor::editedFilePath.clear();
    LevelEditor::lastSavedPath.clear();
    Settings::setInt(Keys::currentEdit_ROW, *rows);
    Settings::setInt(Keys::currentEdit_COL, *columns);
    scene().engine().scenes().loadScene("LevelEditor");
}

// A missing tagInput or an empty field writes an empty tag. Each tile is handled on its own: a
// failure is logged and the loop goes on to the next.
void LevelOverviewController::onTagAddPress() {
    const std::string tag = tagInput ? tagInput->text() : std::string();
    for (LevelImage* image : selectedItems) {
        if (image->selectionIndicator) image->selectionIndicator->setActive(false);
        JsonReadResult read = readJson(image->jsonTextData);
        if (!read || !read.value.is_object()) {
            Log::warning("LevelOverviewController: " + image->path_json +
                         ": not a level document (" + read.error + "); its tag is unchanged");
            continue;
        }
        read.value["tag"] = tag;
        const std::string text = tagLayout(read.value);
        std::string error;
        if (!writeLevelWithBackup(folderOf(image->path_json), image->documentFileName(), text,
                                  &error)) {
            Log::warning("LevelOverviewController: " + error);
            continue;
        }
        // The tile's own copy changes only once the file is written, so the next tag edit starts
        // from the text that was saved.
        image->jsonTextData = text;
        image->showTag();
    }
    selectedItems.clear();
}
