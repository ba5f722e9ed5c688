#pragma once

// A scene is the root of what the window shows; every screen is one layer
// subclass in a scene of its own. Both are as big as the frame (the design
// size once it is set).

#include <memory>

#include "node.h"

namespace engine {

class Scene : public Node {
public:
    Scene();
    static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }
};

// A frame-sized node placed by its bottom-left corner. It scales and turns
// about its anchor, the centre unless set otherwise; changing the anchor does
// not move it.
class Layer : public Node {
public:
    Layer();
    static std::unique_ptr<Layer> create() { return std::make_unique<Layer>(); }
};

}  // namespace engine
