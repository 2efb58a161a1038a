#include "content/editor/board_pars.h"

#include "authoring/image_grid_generator.h"
#include "authoring/level_image.h"
#include "content/editor/solver_verdict.h"
#include "platform/core/node.h"
#include "platform/render/text_mesh.h"

std::string parLine(const std::string& verdict) {
    const std::string solvable = "solvable, ";
    // "solvable, par 7" loses its first 10 characters and becomes "par 7".
    if (verdict.rfind(solvable, 0) == 0) return verdict.substr(solvable.size());
    if (verdict.rfind("not playable", 0) == 0) return "not playable";
    return verdict;
}

void BoardPars::update() {
    if (!board) return;
    if (board->generation() != solvedGeneration_) solveAll();
    std::erase_if(pending_, [](const Pending& pending) {
        if (!pending.job.done()) return false;
        if (pending.tile->parLabel) pending.tile->parLabel->text = parLine(*pending.line);
        return true;
    });
}

void BoardPars::solveAll() {
    solvedGeneration_ = board->generation();
    // Jobs of an earlier board finish on their own copies; their tiles are gone.
    pending_.clear();
    for (Node* tileNode : board->levelImgsList) {
        auto* tile = tileNode->getComponent<LevelImage>();
        if (!tile) continue;
        if (tile->parLabel) tile->parLabel->text = "…";
        auto line = std::make_shared<std::string>();
        // One after another: a search holds its states, and their memory is kept for the next
        // one, so that each search beside it would cost some twenty megabytes more; the pack's
        // hundred levels take about a second so.
        std::vector<JobHandle> after;
        if (!pending_.empty()) after.push_back(pending_.back().job);
        JobHandle job = scene().engine().jobs().schedule(
            [line, text = tile->jsonTextData, states = maxStates, seconds = timeoutSeconds] {
                *line = verdictOf(text, states, seconds);
            },
            std::move(after));
        pending_.push_back({tile, std::move(job), std::move(line)});
    }
}
