#pragma once

// The exit popup as a child answers it.

#include "engine/node.h"
#include "support/touch_player.h"

class Exit_PopUp_Ad_View;

namespace testplay {

// The exit popup that is up over the level, or null.
Exit_PopUp_Ad_View* openExitPopup(engine::Node& levelLayer);

// Whether a layer point lies on the Yes button of the exit popup that is up.
bool onYes(engine::Node& levelLayer, engine::Vec2 at);

// Lets go and taps No on the exit popup that is up; false when none is up.
bool answerNo(TouchPlayer& player, engine::Node& levelLayer);

}  // namespace testplay
