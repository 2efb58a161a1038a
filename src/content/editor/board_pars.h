#pragma once
// BoardPars: the solver's par of every level on the overview board, under its picture. Each
// level is solved as a job of its own after the board is built, one after another; labels fill
// in as jobs finish.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/job_pool.h"

class ImageGridGenerator;
class LevelImage;

class BoardPars : public Component {
public:
    ImageGridGenerator* board = nullptr;
    std::uint64_t maxStates = 400'000;
    double timeoutSeconds = 4.0;

    void update() override;

private:
    struct Pending {
        LevelImage* tile;
        JobHandle job;
        std::shared_ptr<std::string> line;
    };
    void solveAll();

    int solvedGeneration_ = -1;
    std::vector<Pending> pending_;
};

// The line under a picture: "par 7", "unsolvable", "unknown" or "not playable".
std::string parLine(const std::string& verdict);
