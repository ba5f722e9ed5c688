/*
 * Turns design points into window points and hangs new nodes on a parent. The public helpers make
 * a node and hand it to place(), which positions, scales and adds it. A design point goes through
 * the frame's rule first and then joins the path of a point placed already, so either way the
 * factors multiply a position at most once. The factors are read from the scene manager on each
 * call, not cached.
 */
#include "common/design_frame.h"

#include "engine/scene_manager.h"

namespace common {

// The longer window side is measured against 1024 and the shorter against 768, so a 768 x 1024
// portrait window also gives 1 and 1. A 2048 x 1152 window gives sx 2 and sy 1.5; in a square one
// both sides divide by 1024.
DesignFrame DesignFrame::current() {
    const engine::Size win = engine::SceneManager::instance().windowSize();
    DesignFrame frame;
    frame.sx = win.width / (win.width < win.height ? 768.0f : 1024.0f);
    frame.sy = win.height / (win.width > win.height ? 768.0f : 1024.0f);
    return frame;
}

// With sx 2, sy 1.5 and a factor of 0.5, Mean scales both axes by 0.875 and keeps the picture's
// proportions, while Axes gives 1 across and 0.75 up.
void applyScaling(engine::Node& node, Scaling scaling, const DesignFrame& frame) {
    if (scaling.kind == Scaling::Kind::Mean) {
        node.setScale(frame.mean() * scaling.factor);
    } else {
        node.setScale(frame.sx * scaling.factor, frame.sy * scaling.factor);
    }
}

namespace {

template <class T>
T& place(engine::Node& parent, std::unique_ptr<T> node, Placed at, int z, Scaling scaling,
         const DesignFrame& frame = DesignFrame::current()) {
    node->setPosition(at);
    applyScaling(*node, scaling, frame);
    // Ownership moves to the parent here; the caller's reference is good only while the node
    // lives.
    return parent.addChild(std::move(node), z);
}

template <class T>
T& place(engine::Node& parent, std::unique_ptr<T> node, Vec2 designPoint, int z, Scaling scaling) {
    // One frame serves both position and scale. Six arguments fit only the overload above, so this
    // does not call itself.
    const DesignFrame frame = DesignFrame::current();
    return place(parent, std::move(node), frame.at(designPoint), z, scaling, frame);
}

std::unique_ptr<engine::ProgressBar> bar(const std::string& file, Vec2 midpoint, Vec2 rate) {
    auto bar = engine::ProgressBar::create(engine::Sprite::create(file));
    bar->setType(engine::ProgressBar::Type::Bar);
    bar->setMidpoint(midpoint);
    bar->setBarChangeRate(rate);
    bar->setPercentage(0);
    return bar;
}

}  // namespace

engine::Sprite& addSprite(engine::Node& parent, const std::string& file, Vec2 designPoint, int z,
                          Scaling scaling) {
    return place(parent, engine::Sprite::create(file), designPoint, z, scaling);
}

engine::Sprite& addSprite(engine::Node& parent, const std::string& file, Placed at, int z, Scaling scaling) {
    return place(parent, engine::Sprite::create(file), at, z, scaling);
}

engine::Sprite& addEmptySprite(engine::Node& parent, Vec2 designPoint, int z, Scaling scaling) {
    return place(parent, engine::Sprite::create(), designPoint, z, scaling);
}

engine::Sprite& addEmptySprite(engine::Node& parent, Placed at, int z, Scaling scaling) {
    return place(parent, engine::Sprite::create(), at, z, scaling);
}

engine::ParticleSystem& addEffect(engine::Node& parent, const std::string& file, Vec2 designPoint, int z,
                                  Scaling scaling) {
    return place(parent, engine::ParticleSystem::create(file), designPoint, z, scaling);
}

engine::ParticleSystem& addEffect(engine::Node& parent, const std::string& file, Placed at, int z,
                                  Scaling scaling) {
    return place(parent, engine::ParticleSystem::create(file), at, z, scaling);
}

engine::ProgressBar& addBar(engine::Node& parent, const std::string& file, Vec2 designPoint, Vec2 midpoint,
                            Vec2 rate, int z, Scaling scaling) {
    return place(parent, bar(file, midpoint, rate), designPoint, z, scaling);
}

engine::ProgressBar& addBar(engine::Node& parent, const std::string& file, Placed at, Vec2 midpoint,
                            Vec2 rate, int z, Scaling scaling) {
    return place(parent, bar(file, midpoint, rate), at, z, scaling);
}

}  // namespace common
