#include "support/exit_popup.h"

#include "shell/exit_popup_ad_view.h"
#include "shell/game_state.h"

namespace testplay {

Exit_PopUp_Ad_View* openExitPopup(engine::Node& levelLayer) {
    if (open_check == 0) return nullptr;
    // Popups answered earlier stay in the level, parked; the newest is up.
    Exit_PopUp_Ad_View* latest = nullptr;
    for (const auto& child : levelLayer.children()) {
        if (auto* popup = dynamic_cast<Exit_PopUp_Ad_View*>(child.get())) latest = popup;
    }
    return latest;
}

bool answerNo(TouchPlayer& player, engine::Node& levelLayer) {
    Exit_PopUp_Ad_View* popup = openExitPopup(levelLayer);
    if (!popup) return false;
    player.up();
    engine::Button& no = popup->noButton();
    const engine::Vec2 centre = levelLayer.toLocal(no.parent()->toWorld(no.boundingBox().center()));
    if (player.down(centre)) player.up();
    return true;
}

}  // namespace testplay
