// Outside text through the level editor as `daub edit FILE` opens it: a document the command
// takes is written to a file, the editor's scene opens it and builds its grid of buttons, and
// the document it would save is made. None of it may crash, whatever the document holds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "authoring/level_editor.h"
#include "authoring/makers_folder.h"
#include "core/level_document.h"
#include "core/level_document_writer.h"
#include "game_scene.h"
#include "platform/core/scene.h"

namespace {
namespace fs = std::filesystem;

// A folder of this run's own, kept for the run and removed at its end: the editor's file is
// written in it.
struct RunFolder {
    fs::path path;
    RunFolder() {
        std::string pattern = (fs::temp_directory_path() / "daub-fuzz-editor-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~RunFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

const fs::path& editedFolder() {
    static const RunFolder folder;
    return folder.path;
}

Engine& editorEngine() {
    static Engine& engine = [&]() -> Engine& {
        Engine& made = fuzzedGame();
        made.addService<MakersFolder>(editedFolder());
        return made;
    }();
    return engine;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (editorIssue(readLevelDocument(text))) return 0;  // the command refuses it
    Engine& engine = editorEngine();
    const fs::path file = editedFolder() / "Qel0001.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    LevelEditor::editedFilePath = file.string();
    LevelEditor::isEditingExistingLevel = false;
    LevelEditor::saveAsNew = false;
    engine.scenes().loadScene("LevelEditor");
    engine.applyPendingLoad();
    engine.step();
    if (LevelEditor* editor = engine.activeScene().findComponent<LevelEditor>())
        (void)saveLayout(levelJson(editor->currentDocument()));
    return 0;
}
