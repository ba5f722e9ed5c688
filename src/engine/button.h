#pragma once

// A button widget: a node showing its normal picture, and its pressed one
// while a touch that began on it is held. It takes every touch that begins
// on it, before the scene's own listener sees it, and tells its callback.

#include <functional>
#include <memory>
#include <string>

#include "engine/input.h"
#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

class Button : public Node {
public:
    enum class TouchEvent { Began, Moved, Ended, Cancelled };
    using Callback = std::function<void(Button&, TouchEvent)>;

    // An empty pressed name uses the normal picture for both looks.
    explicit Button(const std::string& normalImage, const std::string& pressedImage = "");
    static std::unique_ptr<Button> create(const std::string& normalImage,
                                          const std::string& pressedImage = "") {
        return std::make_unique<Button>(normalImage, pressedImage);
    }

    void addTouchEventListener(Callback callback) { callback_ = std::move(callback); }

    bool isPressed() const { return pressed_; }

    // Touch handling, called by the touch dispatch (the button listens from
    // its construction on) with points in world (design) units. Began returns
    // whether the button takes the touch.
    bool touchBegan(Vec2 world);
    void touchMoved(Vec2 world);
    void touchEnded(Vec2 world);
    void touchCancelled();

    // Whether a world point lies on the button (its box, edges included).
    bool hits(Vec2 world) const;

    void draw(DrawContext& context, const Affine& world) override;

private:
    TexturePtr normal_;
    TexturePtr pressedLook_;
    Callback callback_;
    bool pressed_ = false;
    bool tracking_ = false;
};

}  // namespace engine
