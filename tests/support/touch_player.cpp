#include "support/touch_player.h"

#include <algorithm>
#include <cmath>

#include "engine/application.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "support/child_aim.h"
#include "support/level_script.h"

namespace testplay {

namespace {

constexpr int kFingerId = 1;

engine::SceneManager& manager() { return engine::SceneManager::instance(); }

engine::Size windowPixels() {
    const engine::RenderView* view = manager().renderView();
    return view ? view->frameSize() : engine::Size{1024, 768};
}

}  // namespace

TouchPlayer::TouchPlayer(engine::Node& layer, Options options) : layer_(&layer), options_(options) {}

bool TouchPlayer::layerRunning() const {
    const engine::Scene* scene = manager().runningScene();
    if (!scene) return false;
    for (const auto& child : scene->children())
        if (child.get() == layer_) return true;
    return false;
}

std::optional<Vec2> TouchPlayer::toWindow(Vec2 local) const {
    if (!layerRunning()) return std::nullopt;
    const Vec2 design = layer_->toWorld(local);
    const Vec2 pixel = manager().convertToView(design);
    const engine::Size window = windowPixels();
    if (pixel.x < 0 || pixel.y < 0 || pixel.x >= window.width || pixel.y >= window.height)
        return std::nullopt;
    if (pixel.y < float(options_.bannerPixels)) return std::nullopt;
    return pixel;
}

std::optional<Vec2> TouchPlayer::pickPoint(const engine::Node& target,
                                           const engine::Sprite* paintedBy) const {
    if (!layerRunning()) return std::nullopt;
    // A box that is no picture itself (a bar, a tap area) needs the picture that paints there.
    const engine::Sprite* painter = paintedBy ? paintedBy : dynamic_cast<const engine::Sprite*>(&target);
    // A child presses anywhere on the picture, whatever the box the level tests.
    if (aim_ && painter && painter->parent()) return aim_->pressPoint(*this, *layer_, target, *painter);
    const engine::Rect box = target.boundingBox();
    // Rings of points from the centre outwards, so the pick lands well inside.
    constexpr int kSteps = 12;
    std::optional<Vec2> best;
    float bestDistance = 1e9f;
    for (int i = 0; i <= kSteps; ++i) {
        for (int j = 0; j <= kSteps; ++j) {
            const Vec2 p{box.minX() + box.size.width * (0.04f + 0.92f * float(i) / kSteps),
                         box.minY() + box.size.height * (0.04f + 0.92f * float(j) / kSteps)};
            if (!toWindow(p)) continue;
            if (options_.checkPaint && painter && painter->parent()) {
                const Vec2 world = layer_->toWorld(p);
                if (!painter->paintsAt(painter->toLocal(world))) continue;
            }
            const float d = (p - box.center()).length();
            if (d < bestDistance) {
                bestDistance = d;
                best = p;
            }
        }
    }
    return best;
}

void TouchPlayer::refuse(std::string why) {
    ++refusals_;
    lastRefusal_ = std::move(why);
}

void TouchPlayer::frame() {
    manager().stepFrame();
    if (aim_)
        if (HintCopy* copy = aim_->hintCopy()) copy->watch();
}

bool TouchPlayer::down(Vec2 local) {
    if (down_) up();
    HintCopy* copy = aim_ ? aim_->hintCopy() : nullptr;
    if (copy) {
        pressing_ = true;
        const bool ready = copy->readyToPress(*this);
        pressing_ = false;
        if (!ready) return false;
        aim_->drawCopyOffset();
        if (const std::optional<Vec2> hinted = copy->press()) local = aim_->offsetCopy(*hinted);
    }
    const std::optional<Vec2> pixel = toWindow(local);
    if (!pixel) {
        refuse("a touch outside the window or under the banner");
        return false;
    }
    manager().input().touchDown(kFingerId, *pixel);
    if (tries_) tries_->down(triesOf_->where());
    if (aim_) aim_->fingerDown();
    down_ = true;
    finger_ = local;
    lastDown_ = local;
    fingerPixel_ = *pixel;
    frame();
    if (copy) copy->pressed(local);
    return true;
}

Vec2 TouchPlayer::clampTouchable(Vec2 local) const {
    if (toWindow(local)) return local;
    // Walk the point back towards the finger until it can be touched.
    Vec2 from = finger_;
    for (int i = 0; i < 20; ++i) {
        const Vec2 mid = (from + local) * 0.5f;
        if (toWindow(mid)) {
            from = mid;
        } else {
            local = mid;
        }
    }
    return from;
}

bool TouchPlayer::copiedMove() {
    HintCopy* copy = aim_ ? aim_->hintCopy() : nullptr;
    if (!copy || !down_) return false;
    const std::optional<HintCopy::Move> copied = copy->move(finger_);
    if (!copied) return false;
    const Vec2 to = aim_->offsetCopy(copied->to);
    if (copied->lift)
        up();
    else if (copied->rest || (to - finger_).length() < 0.01f)
        frame();  // a finger at rest sends no move
    else
        moveTo(to);
    return true;
}

void TouchPlayer::move(Vec2 local) {
    if (!down_) {
        frame();
        return;
    }
    if (copiedMove()) return;
    moveTo(aim_ ? aim_->steer(local, finger_) : local);
}

void TouchPlayer::moveTo(Vec2 local) {
    const Vec2 target = clampTouchable(local);
    if (const std::optional<Vec2> pixel = toWindow(target)) {
        manager().input().touchMove(kFingerId, *pixel);
        finger_ = target;
        fingerPixel_ = *pixel;
    }
    frame();
}

bool TouchPlayer::moveToward(Vec2 local, float stride) {
    // A copied hint goes its own way; the script is never told it is there.
    if (copiedMove()) return false;
    // The aim moves the goal, not each stride, so that the finger comes there.
    const Vec2 goal = aim_ && down_ ? aim_->steer(local, finger_) : local;
    const Vec2 way = goal - finger_;
    const float distance = way.length();
    const Vec2 to = distance <= stride ? goal : finger_ + way * (stride / distance);
    if (down_)
        moveTo(to);
    else
        frame();
    return distance <= stride;
}

void TouchPlayer::up() {
    if (!down_) return;
    // Where the finger was last put: the layer may be gone with its scene.
    manager().input().touchUp(kFingerId, fingerPixel_);
    down_ = false;
    frame();
    if (aim_)
        if (HintCopy* copy = aim_->hintCopy()) copy->lifted();
    if (tries_) tries_->up(triesOf_->where());
}

void TouchPlayer::wait(int frames) {
    // A child copying a drag that keeps the tool in hand goes on copying.
    if (aim_ && !down_ && !pressing_)
        if (HintCopy* copy = aim_->hintCopy(); copy && copy->pressesAgain() && down(lastDown_)) return;
    for (int n = 0; n < frames; ++n) frame();
}

}  // namespace testplay
