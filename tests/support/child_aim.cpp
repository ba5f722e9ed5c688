#include "support/child_aim.h"

#include <algorithm>
#include <cmath>

#include "support/level_script.h"
#include "support/touch_player.h"

namespace testplay {

namespace {

// A picture whose paint lies within this of the finger works with all of it.
constexpr float kAllAroundReach = 80;
// The tip: what paints at least this share of the furthest reach away, on
// the furthest pixel's side of the finger.
constexpr float kTipBand = 0.8f;
constexpr int kGrid = 48;
// A picture of a quarter of the frame or more is a room, not a place in it.
constexpr float kRoomArea = 0.25f * 1024 * 768;

}  // namespace

std::optional<engine::Vec2> drawnTip(const engine::Sprite& picture, engine::Vec2 placedAt,
                                     const engine::Node& layer, engine::Vec2 finger) {
    const engine::Size size = picture.contentSize();
    if (!picture.texture() || size.width <= 0 || size.height <= 0) return std::nullopt;
    // Where the picture will stand for this finger, if it is not there yet.
    engine::Vec2 moved;
    if (const engine::Node* parent = picture.parent())
        moved = parent->toWorld(placedAt) - parent->toWorld(picture.position());
    std::vector<engine::Vec2> painted;
    for (int i = 0; i < kGrid; ++i) {
        for (int j = 0; j < kGrid; ++j) {
            const engine::Vec2 local{size.width * (float(i) + 0.5f) / kGrid,
                                     size.height * (float(j) + 0.5f) / kGrid};
            if (!picture.paintsAt(local)) continue;
            painted.push_back(layer.toLocal(picture.toWorld(local) + moved));
        }
    }
    if (painted.empty()) return std::nullopt;
    const engine::Vec2* furthest = &painted.front();
    engine::Vec2 middle;
    for (const engine::Vec2& p : painted) {
        middle = middle + p;
        if ((p - finger).length() > (*furthest - finger).length()) furthest = &p;
    }
    middle = middle * (1.0f / float(painted.size()));
    const float reach = (*furthest - finger).length();
    if (reach < kAllAroundReach) return middle;
    const engine::Vec2 side = *furthest - finger;
    engine::Vec2 tip;
    int count = 0;
    for (const engine::Vec2& p : painted) {
        const engine::Vec2 d = p - finger;
        if (d.length() < kTipBand * reach || d.x * side.x + d.y * side.y <= 0) continue;
        tip = tip + p;
        ++count;
    }
    return tip * (1.0f / float(count));
}

bool paintsIn(const engine::Sprite& picture, engine::Vec2 placedAt, const engine::Node& layer,
              const engine::Rect& box) {
    const engine::Node* parent = picture.parent();
    if (!parent) return false;
    const engine::Vec2 moved = parent->toWorld(placedAt) - parent->toWorld(picture.position());
    constexpr int kSamples = 9;
    for (int i = 0; i < kSamples; ++i) {
        for (int j = 0; j < kSamples; ++j) {
            const engine::Vec2 p{box.minX() + box.size.width * float(i) / (kSamples - 1),
                                 box.minY() + box.size.height * float(j) / (kSamples - 1)};
            if (picture.paintsAt(picture.toLocal(layer.toWorld(p) - moved))) return true;
        }
    }
    return false;
}

TryCount::Row& TryCount::row(const std::string& step) {
    const auto [at, added] = index_.emplace(step, rows_.size());
    if (added) rows_.push_back({step});
    return rows_[at->second];
}

void TryCount::down(const std::string& where) {
    downAt_ = where;
    ++row(where).gestures;
}

void TryCount::up(const std::string& where) {
    if (downAt_ && *downAt_ == where) ++row(where).tries;
    downAt_.reset();
}

const TryCount::Row* TryCount::worst() const {
    const Row* worst = nullptr;
    for (const Row& r : rows_)
        if (!worst || r.tries > worst->tries) worst = &r;
    return worst;
}

std::optional<engine::Vec2> ChildAim::pressPoint(const TouchPlayer& player, const engine::Node& layer,
                                                 const engine::Node& target, const engine::Sprite& painter) {
    const engine::Size size = painter.contentSize();
    if (!painter.parent() || size.width <= 0 || size.height <= 0) return std::nullopt;
    const engine::Rect drawn = boxInLayer(painter, layer);
    const engine::Rect box = boxInLayer(target, layer);
    const bool part = &target != &painter &&
                      drawn.size.width * drawn.size.height > kPartOf * box.size.width * box.size.height;
    std::uniform_real_distribution<float> across(0, 1);
    if (part) {
        for (int attempt = 0; attempt < 600; ++attempt) {
            const engine::Vec2 p{box.minX() + box.size.width * across(random_),
                                 box.minY() + box.size.height * across(random_)};
            if (painter.paintsAt(painter.toLocal(layer.toWorld(p))) && player.toWindow(p)) return p;
        }
        return std::nullopt;
    }
    for (int attempt = 0; attempt < 600; ++attempt) {
        const engine::Vec2 local{size.width * across(random_), size.height * across(random_)};
        if (!painter.paintsAt(local)) continue;
        const engine::Vec2 p = layer.toLocal(painter.toWorld(local));
        if (player.toWindow(p)) return p;
    }
    return std::nullopt;
}

engine::Rect boxInLayer(const engine::Node& node, const engine::Node& layer) {
    const engine::Rect box = node.boundingBox();
    if (!node.parent() || node.parent() == &layer) return box;
    const engine::Vec2 a = layer.toLocal(node.parent()->toWorld({box.minX(), box.minY()}));
    const engine::Vec2 b = layer.toLocal(node.parent()->toWorld({box.maxX(), box.maxY()}));
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
}

bool HandWatch::follows(const engine::Node& node, const engine::Node& layer, engine::Vec2 finger) {
    const engine::Vec2 at = boxInLayer(node, layer).center();
    now_[&node] = at;
    const auto last = last_.find(&node);
    return last != last_.end() && lastFinger_ && (finger - *lastFinger_).length() > 0.5f &&
           ((at - last->second) - (finger - *lastFinger_)).length() < 1.0f;
}

std::optional<HandWatch::InHand> HandWatch::look(const LevelScript& script,
                                                 std::optional<engine::Vec2> finger) {
    const engine::Node* layer = script.layer();
    now_.clear();
    std::optional<InHand> inHand;
    if (layer && finger) {
        const FrameFacts facts = script.frameFacts(finger);
        InHand seen;
        for (const engine::Node* marker : script.hitMarkers())
            if (follows(*marker, *layer, *finger)) seen.marker = marker;
        if (facts.held) {
            seen.tool = facts.held->tool;
            seen.picture = dynamic_cast<const engine::Sprite*>(facts.held->picture);
            seen.placedAt = facts.held->at;
        }
        for (const ToolPictures& tool : facts.tools) {
            for (const engine::Node* node : tool.pictures) {
                const auto* picture = dynamic_cast<const engine::Sprite*>(node);
                if (!picture || !shown(*picture) || !follows(*picture, *layer, *finger) || seen.picture)
                    continue;
                seen.tool = tool.tool;
                seen.picture = picture;
                seen.placedAt = picture->position();
            }
        }
        if (seen.picture) inHand = seen;
    }
    last_ = now_;
    lastFinger_ = finger;
    return inHand;
}

engine::Vec2 ChildAim::tipShift(engine::Vec2 finger) {
    const std::optional<HandWatch::InHand> held = hand_.look(script_, finger);
    const engine::Node* layer = script_.layer();
    if (!layer || !held) return {};
    ToolMoves& moves = toolMoves_[held->tool];
    ++moves.moves;
    if (!held->marker) return {};
    // Where the picture paints in the level's working box, the child sees
    // the tool work there: the finger stays as the script has it.
    const engine::Rect working = boxInLayer(*held->marker, *layer);
    if (paintsIn(*held->picture, held->placedAt, *layer, working)) return {};
    const std::optional<engine::Vec2> tip = drawnTip(*held->picture, held->placedAt, *layer, finger);
    if (!tip) return {};
    ++moves.movedForTip;
    return working.center() - *tip;
}

namespace {

// Where a node's placed point stands in `layer`'s space.
engine::Vec2 placedPoint(const engine::Node& node, const engine::Node& layer) {
    const engine::Node* parent = node.parent();
    return parent ? layer.toLocal(parent->toWorld(node.position())) : node.position();
}

// The shown pictures under `node` whose placed point or middle is `goal`,
// but for those in `skip`.
void picturesAt(const engine::Node& node, const engine::Node& layer, engine::Vec2 goal,
                const std::vector<const engine::Node*>& skip, std::vector<const engine::Sprite*>& found) {
    for (const auto& child : node.children()) {
        if (!child->isVisible() || std::find(skip.begin(), skip.end(), child.get()) != skip.end()) continue;
        const auto* picture = dynamic_cast<const engine::Sprite*>(child.get());
        if (picture && picture->texture() && shown(*picture) &&
            ((placedPoint(*picture, layer) - goal).length() < 0.5f ||
             (boxInLayer(*picture, layer).center() - goal).length() < 0.5f))
            found.push_back(picture);
        picturesAt(*child, layer, goal, skip, found);
    }
}

}  // namespace

engine::Vec2 ChildAim::dropPoint(engine::Vec2 goal, engine::Vec2 finger) {
    const engine::Node* layer = script_.layer();
    if (!layer) return goal;
    // The place drawn for this gesture, while the script still aims at it
    // (a place that moves takes its point along).
    if (drop_ && drop_->picture && drop_->picture->parent() &&
        ((placedPoint(*drop_->picture, *layer) - goal).length() < 0.5f ||
         (boxInLayer(*drop_->picture, *layer).center() - goal).length() < 0.5f))
        return layer->toLocal(drop_->picture->toWorld(drop_->local));
    if (drop_ && !drop_->picture && (drop_->goal - goal).length() < 0.5f) return goal;
    drop_ = Drop{goal, nullptr, {}};
    const FrameFacts facts = script_.frameFacts(finger);
    std::vector<const engine::Node*> skip{facts.hintHand};
    if (facts.held) skip.push_back(facts.held->picture);
    std::vector<const engine::Sprite*> found;
    picturesAt(*layer, *layer, goal, skip, found);
    // The smallest picture placed there is the place; one as large as a
    // room is what the place is drawn on.
    const engine::Sprite* place = nullptr;
    float least = kRoomArea;
    for (const engine::Sprite* picture : found) {
        const engine::Rect box = boxInLayer(*picture, *layer);
        const float area = box.size.width * box.size.height;
        if (area > 0 && area < least) {
            least = area;
            place = picture;
        }
    }
    if (!place) return goal;
    const engine::Size size = place->contentSize();
    std::uniform_real_distribution<float> across(0, 1);
    for (int attempt = 0; attempt < 600; ++attempt) {
        const engine::Vec2 local{size.width * across(random_), size.height * across(random_)};
        if (!place->paintsAt(local)) continue;
        drop_->picture = place;
        drop_->local = local;
        ++dropsMoved_[script_.where()];
        return layer->toLocal(place->toWorld(local));
    }
    return goal;
}

engine::Vec2 ChildAim::steer(engine::Vec2 goal, engine::Vec2 finger) {
    std::uniform_real_distribution<float> off(-jitter_, jitter_);
    return dropPoint(goal, finger) + tipShift(finger) + engine::Vec2{off(random_), off(random_)};
}

}  // namespace testplay
