#include "authoring/reshuffle_files_in_folder.h"

#include <numeric>
#include <utility>

#include "platform/core/random.h"
#include "platform/resources/resources.h"

void ReshuffleFilesInFolder::start() {
    files = Resources::listDocuments("LEVELS/GROUPS/Misc");
    std::vector<size_t> order(files.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // From the last index down to index 2, each swapped with a random one below it.
    for (size_t i = order.size(); i-- > 2;)
        std::swap(order[i], order[static_cast<size_t>(Random::range(0, static_cast<int>(i)))]);
    std::vector<TextAsset> shuffled;
    for (size_t index : order) shuffled.push_back(files[index]);
    files = std::move(shuffled);
}
