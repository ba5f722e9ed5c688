#include "support/child_aim.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/progress_bar.h"
#include "engine/scene_manager.h"
#include "support/exit_popup.h"
#include "support/hand_fingertip.h"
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
// A tool held near its middle (a rake by its handle) has two far ends: the
// other end of the picture counts as one when it lies at least this share
// of the furthest reach from the finger, on the other side of it.
constexpr float kOtherEndReach = 0.75f;
// A picture of a quarter of the frame or more is a room, not a place in it.
constexpr float kRoomArea = 0.25f * 1024 * 768;

}  // namespace

std::optional<engine::Vec2> drawnTip(const engine::Sprite& picture, engine::Vec2 placedAt,
                                     const engine::Node& layer, engine::Vec2 finger,
                                     std::optional<engine::Vec2> workedAt) {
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
    // An end: what paints on its side of the finger, nearly as far away.
    struct End {
        engine::Vec2 middle;
        int count = 0;
    };
    const auto endAt = [&](engine::Vec2 far) {
        const engine::Vec2 side = far - finger;
        const float sideReach = side.length();
        End end;
        for (const engine::Vec2& p : painted) {
            const engine::Vec2 d = p - finger;
            if (d.length() < kTipBand * sideReach || d.x * side.x + d.y * side.y <= 0) continue;
            end.middle = end.middle + p;
            ++end.count;
        }
        end.middle = end.middle * (1.0f / float(end.count));
        return end;
    };
    const End first = endAt(*furthest);
    // The picture's other end: the paint furthest from the first one.
    const engine::Vec2* other = &painted.front();
    for (const engine::Vec2& p : painted)
        if ((p - *furthest).length() > (*other - *furthest).length()) other = &p;
    const engine::Vec2 away = *other - finger, toFirst = *furthest - finger;
    if ((*other - finger).length() < kOtherEndReach * reach || away.x * toFirst.x + away.y * toFirst.y > 0)
        return first.middle;
    if (!workedAt) return first.middle;
    const End second = endAt(*other);
    return (second.middle - *workedAt).length() < (first.middle - *workedAt).length() ? second.middle
                                                                                      : first.middle;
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
    const std::optional<engine::Vec2> tip =
        drawnTip(*held->picture, held->placedAt, *layer, finger, working.center());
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

void ChildAim::drawCopyOffset() {
    const std::string where = script_.where();
    std::seed_seq seeds{seed_, std::uint32_t(std::hash<std::string>{}(where)), copiesAt_[where]++};
    std::mt19937 random(seeds);
    std::uniform_real_distribution<float> off(-jitter_, jitter_);
    copyOffset_ = {off(random), off(random)};
    if (copy_) copy_->offsetBy(copyOffset_);
}

namespace {

std::uint64_t frameNow() { return engine::SceneManager::instance().frame(); }

std::string pointText(engine::Vec2 p) {
    return "(" + std::to_string(int(std::lround(p.x))) + ", " + std::to_string(int(std::lround(p.y))) + ")";
}

// A way's box and length, for a report.
std::string wayText(const std::vector<engine::Vec2>& way) {
    if (way.empty()) return "nothing";
    engine::Vec2 low = way.front(), high = way.front();
    float length = 0;
    for (std::size_t k = 0; k < way.size(); ++k) {
        low = {std::min(low.x, way[k].x), std::min(low.y, way[k].y)};
        high = {std::max(high.x, way[k].x), std::max(high.y, way[k].y)};
        if (k > 0) length += (way[k] - way[k - 1]).length();
    }
    return "from " + pointText(way.front()) + " to " + pointText(way.back()) + ", " +
           std::to_string(int(length)) + " units in " + std::to_string(way.size()) + " frames within " +
           std::to_string(int(high.x - low.x)) + " x " + std::to_string(int(high.y - low.y));
}

// Nodes whose changes are not the child's work: the hand, the tools.
bool ignored(const engine::Node& node, const FrameFacts& facts) {
    if (&node == facts.hintHand) return true;
    if (facts.held && &node == facts.held->picture) return true;
    for (const ToolPictures& tool : facts.tools)
        if (std::find(tool.pictures.begin(), tool.pictures.end(), &node) != tool.pictures.end()) return true;
    return false;
}

}  // namespace

namespace {

// Whether `tip` lies on `way`, as far as a hand's showing can tell.
bool onTheWay(engine::Vec2 tip, const std::vector<engine::Vec2>& way) {
    return std::any_of(way.begin(), way.end(),
                       [&](engine::Vec2 p) { return (p - tip).length() <= HintCopy::kTravels; });
}

}  // namespace

float HintCopy::Showing::travel() const {
    float furthest = 0;
    for (const engine::Vec2& p : way) furthest = std::max(furthest, (p - way.front()).length());
    return furthest;
}

std::string HintCopy::Showing::describe() const {
    const char* kind = travel() <= kTravels ? "a press in place"
                       : hides              ? "a drag"
                       : closes             ? "a to and fro"
                                            : "a way";
    return std::string(kind) + " " + wayText(way) + (hides ? ", then hides" : closes ? ", round again" : "");
}

bool HintCopy::copying() const { return !gaveUp_ && !skipped_.count(script_.where()) && !popupUp(); }

bool HintCopy::popupUp() const {
    engine::Node* layer = script_.layer();
    return layer && openExitPopup(*layer);
}

void HintCopy::record(const engine::Node& layer, const FrameFacts& facts, const std::string& where) {
    const std::uint64_t frame = frameNow();
    const bool consecutive = frame == lastFrame_ + 1;
    lastFrame_ = frame;
    // A showing is watched whole, at one step, frame after frame.
    if (where != watchingAt_ || !consecutive) {
        // But a showing begun a moment before the step's name changed (a
        // touch lock that clears just after the hand shows) is the one the
        // child sees at the new step: one hand, one showing.
        carried_ = consecutive && !watching_.empty() && fromItsStart_ &&
                   watching_.size() <= std::size_t(kCarriedShowing);
        if (carried_) {
            carriedAt_ = frame;
        } else {
            watching_.clear();
            wentAway_ = false;
        }
        watchingAt_ = where;
        if (!consecutive) handShown_ = false;
    }
    const auto* hand = dynamic_cast<const engine::Sprite*>(facts.hintHand);
    const auto done = [&](bool hides, bool closes) {
        // A flash of the hand as it is put away is no showing, nor is the
        // end of one whose start was not seen, nor one that the child's own
        // press put away part way (a thing taken while the hand showed), nor
        // one carried over to a new step and put away as it came.
        const bool putAwayByPress = hides && frame <= pressedAt_ + 2;
        const bool putAwayAtStep = hides && carried_ && frame <= carriedAt_ + 6;
        if (watching_.size() >= 6 && (fromItsStart_ || !hides) && !putAwayByPress && !putAwayAtStep) {
            shown_[where] = Showing{watching_, hides, closes};
            copiedAgain_.erase(where);
        }
        watching_.clear();
        wentAway_ = false;
    };
    const bool showing = hand && hand->parent() && shown(*hand);
    const bool wasShown = handShown_;
    handShown_ = showing;
    if (!showing) {
        if (!watching_.empty()) done(true, false);
        return;
    }
    handSeen_.insert(where);
    handLastSeen_ = frame;
    const engine::Vec2 tip = layer.toLocal(hand->parent()->toWorld(fingertipOf(*hand)));
    // A hand put somewhere else at once has started a showing afresh.
    const bool jumped = !watching_.empty() && (tip - lastTip_).length() > kTravels;
    lastTip_ = tip;
    if (jumped) {
        watching_.clear();
        wentAway_ = false;
    }
    if (watching_.empty()) fromItsStart_ = !wasShown || jumped;
    if (!watching_.empty() && wentAway_ && (tip - watching_.front()).length() < 1.5f) {
        done(false, true);
        return;
    }
    watching_.push_back(tip);
    if ((tip - watching_.front()).length() > 6) wentAway_ = true;
    if (watching_.size() >= std::size_t(kLongestShowing)) done(false, false);
}

void HintCopy::checkWork(const engine::Node& layer, const FrameFacts& facts) {
    bool work = false;
    const std::function<void(const engine::Node&)> visit = [&](const engine::Node& node) {
        if (ignored(node, facts)) return;
        int look = -1;
        if (const auto* bar = dynamic_cast<const engine::ProgressBar*>(&node))
            look = int(bar->percentage() * 1000);
        else if (dynamic_cast<const engine::Sprite*>(&node) && node.numberOfRunningActions() == 0)
            look = (node.isVisible() ? 256 : 0) + node.opacity();
        if (look >= 0) {
            const auto [at, added] = looks_.emplace(&node, look);
            if (!added && at->second != look) work = true;
            at->second = look;
        }
        for (const auto& child : node.children()) visit(*child);
    };
    visit(layer);
    const int step = script_.stepNumber();
    const std::string where = script_.where();
    // At a step of many things, fewer left than ever before there: one was
    // done (binned, joined), though every picture may look as it did.
    const std::size_t left = facts.awaited.size();
    if (where != awaitedAt_) {
        awaitedAt_ = where;
        fewestLeft_ = left;
    } else if (left < fewestLeft_) {
        fewestLeft_ = left;
        work = true;
        // One of many taken by copying a hint shown at this step: the child
        // looks to the hand again for the next.
        if (plan_ && covered_.count(where) && plan_->seenAt == where) rewatchAt_ = where;
    }
    if (step > furthestStep_ || !reached_.count(where)) {
        work = true;
        newStepSince_ = frameNow();
        if (gaveUp_) {
            // A step not reached before: the child watches again.
            steps_[shortAt_].needed = "the script's aim: " + wayText(neededWay_);
            gaveUp_ = false;
            neededWay_.clear();
        }
    }
    furthestStep_ = std::max(furthestStep_, step);
    reached_.insert(where);
    if (work) {
        lastWork_ = frameNow();
        gesturesSinceWork_ = 0;
        if (plan_ && covered_.count(where)) copyWorked_[where] = lastWork_;
    }
}

void HintCopy::stepChanged(const std::string& from) {
    StepCopy& step = steps_[from];
    if (skipped_.count(from))
        ++step.skipped;
    else if (plan_ && !gaveUp_ && covered_.count(from))
        ++(plan_->moved ? step.copied : step.pressed);
    else if (noHint_.count(from) && !step.isShort)
        ++step.unhinted;
    stepSince_ = frameNow();
}

void HintCopy::watch() {
    const engine::Node* layer = script_.layer();
    const std::string where = script_.where();
    if (where != where_) {
        if (!where_.empty()) stepChanged(where_);
        where_ = where;
    }
    if (!layer) return;
    const FrameFacts facts = script_.frameFacts(std::nullopt);
    record(*layer, facts, where);
    checkWork(*layer, facts);
}

bool HintCopy::readyToPress(TouchPlayer& player) {
    const std::string where = script_.where();
    // After one of many things, a hand that comes back soon is watched
    // afresh; else the last showing is copied again.
    std::optional<Showing> before;
    if (rewatchAt_ == where && copying() && shown_.count(where)) {
        before = shown_.at(where);
        shown_.erase(where);
    }
    rewatchAt_.clear();
    if (!before && copying() && copiedAgain_.count(where) && shown_.count(where)) {
        // A showing copied before is copied again only once the child has
        // looked to the hand: the same way shown again, or no hand, and it
        // copies again; another way (the next of many things under one
        // step) is watched whole and copied. A press that waited for the
        // look is given up, as what the script aimed at may have moved.
        const std::uint64_t lookedFrom = frameNow();
        switch (lookToHand(player, where, shown_.at(where))) {
            case Look::Gone:
                lifted_.reset();
                return false;
            case Look::Same:
                copiedAgain_.erase(where);
                return frameNow() == lookedFrom;
            case Look::Other:
                before = shown_.at(where);
                shown_.erase(where);
                break;
        }
    }
    if (!copying() || shown_.count(where) || noHint_.count(where)) return true;
    const int patience = before ? kRewatchPatience : kPatience;
    // Watch for the hand, then for one whole showing of it.
    for (int waited = 0;; ++waited) {
        if (script_.where() != where || shown_.count(where)) {
            if (before) lifted_.reset();
            return false;
        }
        if (waited >= patience + kLongestShowing || (waited >= patience && watching_.empty())) break;
        player.wait();
    }
    if (before) {
        shown_[where] = *before;
        return true;
    }
    noHint_.insert(where);
    return false;
}

HintCopy::Look HintCopy::lookToHand(TouchPlayer& player, const std::string& where, const Showing& copied) {
    for (int waited = 0; waited < kRewatchPatience && !handShown_; ++waited) {
        if (script_.where() != where) return Look::Gone;
        player.wait();
    }
    // Along with the hand, for as long as the copied way lasts: a
    // fingertip off that way shows another.
    for (std::size_t n = 0; n < copied.way.size() && handShown_; ++n) {
        if (script_.where() != where) return Look::Gone;
        if (!onTheWay(lastTip_, copied.way)) return Look::Other;
        player.wait();
    }
    return Look::Same;
}

bool HintCopy::pressesAgain() const { return lifted_ && copying() && script_.where() == liftedAt_; }

void HintCopy::lifted() {
    // Pressed again only at the step the copy lifted at, when the lift left it as it was.
    if (!copyLifts_ || !plan_ || script_.where() != liftedAt_) lifted_.reset();
    copyLifts_ = false;
    plan_.reset();
}

std::optional<engine::Vec2> HintCopy::press() {
    pressedAt_ = frameNow();
    // A press on the exit popup answers it: no hint is copied there.
    if (popupUp()) return std::nullopt;
    const std::string where = script_.where();
    const std::optional<Plan> again = pressesAgain() ? lifted_ : std::nullopt;
    plan_.reset();
    lifted_.reset();
    covered_.clear();
    if (!copying()) return std::nullopt;
    const auto showing = shown_.find(where);
    if (showing == shown_.end() && !again) return std::nullopt;
    if (frameNow() - newStepSince_ > kLongestCopy) {
        giveUp(where);
        return std::nullopt;
    }
    plan_ = showing != shown_.end() ? Plan{showing->second, where} : *again;
    covered_.insert(where);
    copiedAgain_.insert(where);
    // A copy starts with its full span to get something done.
    lastWork_ = frameNow();
    if (plan_->showing.travel() <= kTravels) return std::nullopt;
    // A press where the hint's way starts that took nothing, three times over.
    if (++gesturesSinceWork_ > 3) {
        giveUp(where);
        return std::nullopt;
    }
    return plan_->showing.way.front();
}

void HintCopy::pressed(engine::Vec2 at) {
    if (gaveUp_) neededWay_.push_back(at);
    if (plan_) covered_.insert(script_.where());
}

void HintCopy::giveUp(const std::string& where) {
    StepCopy& step = steps_[where];
    if (!step.isShort) {
        step.isShort = true;
        const auto worked = copyWorked_.find(where);
        step.handGone = worked != copyWorked_.end() && handLastSeen_ < worked->second;
        const auto showing = covered_.count(where) && plan_ ? std::optional(plan_->showing) : std::nullopt;
        step.shows = showing               ? showing->describe()
                     : shown_.count(where) ? shown_.at(where).describe()
                                           : "no hint at this step; the hint before it copied on";
    }
    gaveUp_ = true;
    shortAt_ = where;
    neededWay_.clear();
    plan_.reset();
    lifted_.reset();
}

std::optional<HintCopy::Move> HintCopy::move(engine::Vec2 at) {
    const std::string where = script_.where();
    if (gaveUp_) neededWay_.push_back(at);
    // Where the finger stands on the hint's way: the offset is the player's
    // to add, once, to where the copy sends it.
    const engine::Vec2 finger = at - offset_;
    if (!plan_ || !copying()) return std::nullopt;
    // A hint shown at a step the gesture has come to since: watch it, then copy it.
    if (const auto showing = shown_.find(where); showing != shown_.end() && where != plan_->seenAt) {
        plan_ = Plan{showing->second, where};
        covered_.insert(where);
        lastWork_ = frameNow();
    } else if (where != plan_->seenAt && showing == shown_.end() && handSeen_.count(where) &&
               restedAt_[where]++ < kPatience + kLongestShowing) {
        return Move{false, true, finger};
    }
    Plan& plan = *plan_;
    const std::vector<engine::Vec2>& way = plan.showing.way;
    const std::uint64_t now = frameNow();
    const std::uint64_t idle = now - std::max(lastWork_, stepSince_);
    if (idle > std::max<std::uint64_t>(3 * way.size(), 240) || now - newStepSince_ > kLongestCopy) {
        giveUp(where);
        return std::nullopt;
    }
    if (!plan.moved) {
        plan.reaching = (finger - way.front()).length() > 6;
        // A copy that moves counts as one, whoever pressed.
        if (plan.showing.travel() <= kTravels) ++gesturesSinceWork_;
        if (gesturesSinceWork_ > 3) {
            giveUp(where);
            return std::nullopt;
        }
    }
    plan.moved = true;
    if (plan.reaching) {
        // To the way's start at the hint's pace.
        float length = 0;
        for (std::size_t k = 1; k < way.size(); ++k) length += (way[k] - way[k - 1]).length();
        const float pace = std::clamp(length / float(way.size()), 3.0f, 30.0f);
        const engine::Vec2 to = way.front() - finger;
        if (to.length() <= pace) {
            plan.reaching = false;
            return Move{false, false, way.front()};
        }
        return Move{false, false, finger + to * (pace / to.length())};
    }
    if (way.size() == 1) return Move{false, false, way.front()};
    const long next = long(plan.at) + plan.direction;
    if (next >= long(way.size())) {
        if (plan.showing.hides) {
            plan.at = 0;
            copyLifts_ = true;
            lifted_ = plan;
            lifted_->direction = 1;
            lifted_->reaching = false;
            lifted_->moved = false;
            liftedAt_ = where;
            return Move{true, false, way.back()};
        }
        if (plan.showing.closes) {
            plan.at = 0;
        } else {
            plan.direction = -1;
            plan.at = way.size() - 2;
        }
    } else if (next < 0) {
        plan.direction = 1;
        plan.at = 1;
    } else {
        plan.at = std::size_t(next);
    }
    return Move{false, false, way[plan.at]};
}

}  // namespace testplay
