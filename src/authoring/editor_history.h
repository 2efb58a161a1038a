#pragma once
// The editor's undo and redo: whole snapshots of the level before each step. A step opens at the
// first change after the pointer was released and closes when it is released again, so a sweep
// over many buttons is one step.
#include <optional>
#include <vector>

#include "authoring/draw_obj_data.h"
#include "authoring/level_editor_block.h"
#include "core/int_grid.h"

struct EditorSnapshot {
    IntGrid blocksGrid;
    IntGrid wallsGrid;
    IntGrid patternGrid;
    std::vector<DrawObjData> drawObjectsData;
    std::vector<LevelEditorBlock::Look> looks;  // one per button, in grid order
    bool operator==(const EditorSnapshot&) const = default;
};

class EditorHistory {
public:
    // Called before every change with the state before it; only the first of a step is kept.
    void beforeChange(const EditorSnapshot& current);
    void closeStep() { stepOpen_ = false; }
    // The state to go back (or forward) to; nothing when there is none. `current` is kept for
    // the opposite way.
    std::optional<EditorSnapshot> undo(EditorSnapshot current);
    std::optional<EditorSnapshot> redo(EditorSnapshot current);
    void clear();

private:
    std::vector<EditorSnapshot> undo_;
    std::vector<EditorSnapshot> redo_;
    bool stepOpen_ = false;
};
