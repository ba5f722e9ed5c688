#pragma once

// The squash-and-stretch that the shell's buttons play: six scale steps of
// 0.1 s each around the frame's axis scales.

#include "common/design_frame.h"
#include "engine/action.h"

namespace shell {

inline engine::Sequence buttonWobble(const common::DesignFrame& f) {
    using engine::scaleTo;
    const float sx = f.sx, sy = f.sy;
    return engine::sequence(scaleTo(0.1f, 0.8f * sx, sy), scaleTo(0.1f, sx, 0.8f * sy), scaleTo(0.1f, sx, sy),
                            scaleTo(0.1f, 1.1f * sx, 0.9f * sy), scaleTo(0.1f, 0.9f * sx, sy),
                            scaleTo(0.1f, sx, sy));
}

// The video button's look: the wobble for ever and, beside it, a slow pulse
// between 0.6 and 0.5 of the mean scale.
inline void runVideoButtonLoop(engine::Node& button, const common::DesignFrame& f) {
    button.run(engine::repeatForever(buttonWobble(f)));
    button.run(engine::repeatForever(
        engine::sequence(engine::scaleTo(0.5f, 0.6f * f.mean()), engine::scaleTo(0.5f, 0.5f * f.mean()))));
}

}  // namespace shell
