#include "support/exit_popup.h"

#include "shell/exit_popup_ad_view.h"
#include "shell/game_state.h"

namespace testplay {

Exit_PopUp_Ad_View* openExitPopup(engine::Node& levelLayer) {
    if (open_check == 0) return nullptr;
    // Popups answered earlier stay in the level with their controls parked
    // outside the frame; the one that is up has its No button in the frame.
    // (A level that opens popups at two z orders keeps them out of the order
    // they came in, so the last child need not be the newest.)
    Exit_PopUp_Ad_View* up = nullptr;
    for (const auto& child : levelLayer.children()) {
        auto* popup = dynamic_cast<Exit_PopUp_Ad_View*>(child.get());
        if (!popup) continue;
        const engine::Button& no = popup->noButton();
        const engine::Vec2 at = levelLayer.toLocal(no.parent()->toWorld(no.boundingBox().center()));
        if (at.x >= 0 && at.x <= 1024 && at.y >= 0 && at.y <= 768) up = popup;
    }
    return up;
}

bool onYes(engine::Node& levelLayer, engine::Vec2 at) {
    Exit_PopUp_Ad_View* popup = openExitPopup(levelLayer);
    if (!popup) return false;
    const engine::Button& yes = popup->yesButton();
    const engine::Vec2 local = yes.parent()->toLocal(levelLayer.toWorld(at));
    return yes.boundingBox().containsPoint(local);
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
