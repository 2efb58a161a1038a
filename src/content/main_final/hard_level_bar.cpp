#include "content/main_final/hard_level_bar.h"

#include "flow/game_controller.h"
#include "flow/hard_level_controller.h"
#include "platform/core/node.h"
#include "platform/ui/text.h"
#include "registry/global_ref.h"

namespace {
// The game controller writes the caption and the coins from now on into `to`.
void takeOver(Ref<Text>& from, const Ref<Text>& to) {
    if (from && to) to->text = from->text;
    if (to) from = to;
}
}  // namespace

void HardLevelBar::start() {
    GameController* game = GlobalRef::gameControllerScript.get();
    Controllers::HardLevelController* hard = GlobalRef::hardLevelControllerScript.get();
    if (!game || !hard || !game->isBonusLevel) return;
    takeOver(game->currentLVLText, caption);
    takeOver(game->moneyText, coins);
    hard->ShowHardLevelTopUI();
    game->showBonusLevelIndicator();
}
