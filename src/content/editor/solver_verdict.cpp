/*
 * Turns a level document into one line of text by running the solver on it, and keeps that line
 * current for the editor. Each update first collects a finished answer, then starts a solve if the
 * editor's revision has moved on, then writes the text. A held answer_ also means that a job is
 * under way, so several changes made during one solve lead to a single new solve.
 */
#include "content/editor/solver_verdict.h"

#include "analysis/solver/solver.h"
#include "authoring/level_editor.h"
#include "core/level_document_writer.h"
#include "core/logical_board.h"
#include "platform/ui/text.h"

namespace {
std::string verdictOfDocument(const LevelReadResult& read, std::uint64_t maxStates,
                              double timeoutSeconds) {
    if (!read.usable())
        return "not playable: " + read.errors.front().what +
               (read.errors.front().where.empty() ? "" : " (" + read.errors.front().where + ")");
    if (read.document.sponges.empty()) return "not playable: no sponge";
    SolveOptions options;
    options.maxStates = maxStates;
    options.timeoutSeconds = timeoutSeconds;
    const SolveResult result = solve(LogicalBoard(read.document), options);
    switch (result.status) {
        case SolveStatus::Solved:
            return "solvable, par " + std::to_string(result.moves.size());
        case SolveStatus::Unsolvable:
            return "unsolvable";
        case SolveStatus::Unknown:
            break;
    }
    return "unknown";
}
}  // namespace

std::string verdictOf(const std::string& documentText, std::uint64_t maxStates,
                      double timeoutSeconds) {
    return verdictOfDocument(readLevelDocument(documentText), maxStates, timeoutSeconds);
}

bool SolverVerdict::current() const {
    return editor && shownRevision_ == editor->revision();
}

void SolverVerdict::update() {
    if (!editor) return;
    if (answer_ && job_.done()) {
        verdict_ = answer_->verdict;
        // Takes the revision the solve began with, not the editor's present one. If it began at 5
        // and the editor is now at 7, current() stays false and the next step starts a solve for
        // 7.
        shownRevision_ = solvedRevision_;
        answer_.reset();
    }
    if (!answer_ && solvedRevision_ != editor->revision()) startSolve();
    // verdict_ is empty only until the first answer; after that an outdated verdict stays
    // readable, marked by the trailing dots.
    if (verdictText)
        verdictText->text =
            verdict_.empty() ? "solving…" : (current() ? verdict_ : verdict_ + " …");
}

void SolverVerdict::startSolve() {
    solvedRevision_ = editor->revision();
    // The job owns its copies: the scene may be gone before it ends.
    auto answer = std::make_shared<Answer>();
    const std::string text = writeCompact(levelJson(editor->currentDocument()));
    job_ = scene().engine().jobs().schedule(
        [answer, text, states = maxStates, seconds = timeoutSeconds] {
            answer->verdict = verdictOf(text, states, seconds);
        });
    answer_ = std::move(answer);
}
