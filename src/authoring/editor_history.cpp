/*
 * Keeps two stacks of snapshots; undo and redo each pop one and push the current state onto the
 * other, so steps can be retraced.
 */
#include "authoring/editor_history.h"

#include <utility>

void EditorHistory::beforeChange(const EditorSnapshot& current) {
    if (stepOpen_) return;
    stepOpen_ = true;
    undo_.push_back(current);
    // A new change makes the undone states unreachable.
    redo_.clear();
}

std::optional<EditorSnapshot> EditorHistory::undo(EditorSnapshot current) {
    // Closed even if nothing is undone, so the next change is recorded.
    stepOpen_ = false;
    if (undo_.empty()) return std::nullopt;
    EditorSnapshot previous = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(std::move(current));
    return previous;
}

std::optional<EditorSnapshot> EditorHistory::redo(EditorSnapshot current) {
    stepOpen_ = false;
    if (redo_.empty()) return std::nullopt;
    EditorSnapshot next = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(std::move(current));
    return next;
}

void EditorHistory::clear() {
    undo_.clear();
    redo_.clear();
    stepOpen_ = false;
}
