#include "support/exit_popup.h"

#include "shell/exit_popup_ad_view.h"
#include "shell/game_state.h"

namespace testplay {

Exit_PopUp_Ad_View* openExitPopup(engine::Node& levelLayer) {
    if (open_check == 0) return nullptr;
    // Popups answered earlier stay in the level, parked; the one up is the one
    // whose No is not parked. (Children are kept in z order, and a level may
    // open its popups at different z orders, so the last child need not be it.)
    for (const auto& child : levelLayer.children()) {
        auto* popup = dynamic_cast<Exit_PopUp_Ad_View*>(child.get());
        if (popup && popup->noButton().position() != Exit_PopUp_Ad_View::kParked) return popup;
    }
    return nullptr;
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
