// Reading skeleton data (JSON) and atlases (text), and posing a figure.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>

#include "log.h"
#include "skeleton.h"

namespace engine {

namespace {

using nlohmann::json;

// Thrown inside the parser only, turned into the problem text at its edge.
struct Damaged {
    std::string why;
};

// Marked noreturn so that a function such as curveOf() may end in a call to it without returning a
// value, and so that code after a check can rely on what was checked.
[[noreturn]] void damaged(std::string why) { throw Damaged{std::move(why)}; }

// An absent key gives the fallback, but a key that is present with another type, null included,
// damages the file. A mistyped value is thus reported and not quietly replaced by the default.
float number(const json& object, const char* key, float fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) damaged(where + ": \"" + key + "\" is not a number");
    const double value = it->get<double>();
    if (!std::isfinite(value)) damaged(where + ": \"" + key + "\" is not finite");
    return float(value);
}

// Unlike number(), this has no fallback: an absent name is as much an error as one that is not a
// string.
std::string text(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) damaged(where + ": \"" + key + "\" must be a name");
    return it->get<std::string>();
}

const json& array(const json& object, const char* key, const std::string& where) {
    // Static because the function returns a reference; a local empty list would be gone before the
    // caller could read it.
    static const json empty = json::array();
    auto it = object.find(key);
    if (it == object.end()) return empty;
    if (!it->is_array()) damaged(where + ": \"" + key + "\" must be a list");
    return *it;
}

Curve curveOf(const json& key, const std::string& where) {
    auto it = key.find("curve");
    if (it == key.end()) return Curve::Linear;
    // Comparing a JSON value of another type with a string is simply unequal, so a number or an
    // object falls through to the error below.
    if (*it == "linear") return Curve::Linear;
    if (*it == "smooth") return Curve::Smooth;
    if (*it == "stepped") return Curve::Stepped;
    // Named, not printed: the value may be nested far too deep to print.
    damaged(where + ": unknown curve " +
            (it->is_string() ? "\"" + printable(it->get_ref<const std::string&>(), 40) + "\""
                             : std::string("(") + it->type_name() + ")"));
}

// "RRGGBB" or "RRGGBBAA".
Color4B colorOf(const json& slot, const std::string& where) {
    auto it = slot.find("color");
    if (it == slot.end()) return {};
    // A value that is not a string becomes an empty one, which the length check below refuses with
    // the same message.
    const std::string hex = it->is_string() ? it->get<std::string>() : "";
    if (hex.size() != 6 && hex.size() != 8) damaged(where + ": colour must be RRGGBB or RRGGBBAA");
    // Starts opaque, so six digits leave the alpha at 255: "FF8000" gives 255, 128, 0, 255.
    std::uint8_t parts[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        const char* begin = hex.data() + 2 * i;
        auto [end, error] = std::from_chars(begin, begin + 2, parts[i], 16);
        // The end is checked as well, because from_chars stops without an error after one good
        // digit: in "F?" it would accept the F alone.
        if (error != std::errc() || end != begin + 2) damaged(where + ": colour must be RRGGBB or RRGGBBAA");
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

// Fills a SkeletonData in place from the JSON tree, replacing names by indices as it goes. Any
// fault leaves by way of damaged(), with the data half filled; parse() then drops it whole, so a
// partly read skeleton never reaches a caller.
class Reader {
    static constexpr std::size_t kMaxBones = SkeletonData::kMaxBones, kMaxSlots = SkeletonData::kMaxSlots,
                                 kMaxAnimations = SkeletonData::kMaxAnimations,
                                 kMaxKeys = SkeletonData::kMaxKeys,
                                 kMaxAttachments = SkeletonData::kMaxAttachments;

public:
    Reader(SkeletonData& data, float scale) : data_(data), scale_(scale) {}

    // The order matters: slots look up their bones by name, and animations look up both bones and
    // slots, so each list must be complete before the next one refers to it.
    void read(const json& root) {
        if (!root.is_object()) damaged("the file is not a JSON object");
        readBones(array(root, "bones", "skeleton"));
        readSlots(array(root, "slots", "skeleton"));
        readAnimations(array(root, "animations", "skeleton"));
    }

private:
    void readBones(const json& bones) {
        if (bones.empty()) damaged("the skeleton has no bones");
        if (bones.size() > kMaxBones) damaged("more than " + std::to_string(kMaxBones) + " bones");
        for (const json& entry : bones) {
            if (!entry.is_object()) damaged("a bone is not an object");
            BoneData bone;
            bone.name = text(entry, "name", "a bone");
            const std::string where = "bone \"" + printable(bone.name, 40) + "\"";
            if (data_.findBone(bone.name) >= 0) damaged(where + " is given twice");
            if (entry.contains("parent")) {
                const std::string parent = text(entry, "parent", where);
                // Searches only the bones read so far, as this one is not in the list yet. A
                // parent therefore has a lower index than its child, which rules out cycles and
                // lets updateWorldTransforms() work in a single pass.
                bone.parent = data_.findBone(parent);
                if (bone.parent < 0)
                    damaged(where + ": parent \"" + printable(parent, 40) + "\" is not an earlier bone");
            }
            // Positions and lengths take the scale. Rotations and the bone's scale factors are
            // ratios or angles and must not, or the figure would be resized twice.
            bone.x = number(entry, "x", 0, where) * scale_;
            bone.y = number(entry, "y", 0, where) * scale_;
            bone.rotation = number(entry, "rotation", 0, where);
            bone.scaleX = number(entry, "scaleX", 1, where);
            bone.scaleY = number(entry, "scaleY", 1, where);
            bone.length = number(entry, "length", 0, where) * scale_;
            data_.bones.push_back(std::move(bone));
        }
    }

    void readSlots(const json& slots) {
        if (slots.size() > kMaxSlots) damaged("more than " + std::to_string(kMaxSlots) + " slots");
        for (const json& entry : slots) {
            if (!entry.is_object()) damaged("a slot is not an object");
            SlotData slot;
            slot.name = text(entry, "name", "a slot");
            const std::string where = "slot \"" + printable(slot.name, 40) + "\"";
            if (data_.findSlot(slot.name) >= 0) damaged(where + " is given twice");
            const std::string bone = text(entry, "bone", where);
            slot.bone = data_.findBone(bone);
            if (slot.bone < 0) damaged(where + ": no bone \"" + printable(bone, 40) + "\"");
            // Set-up attachments are entered in the name table here, before those that only
            // animation keys mention.
            slot.attachment = attachment(entry, "attachment", where);
            slot.color = colorOf(entry, where);
            data_.slots.push_back(std::move(slot));
        }
    }

    void readAnimations(const json& animations) {
        if (animations.size() > kMaxAnimations)
            damaged("more than " + std::to_string(kMaxAnimations) + " animations");
        for (const json& entry : animations) {
            if (!entry.is_object()) damaged("an animation is not an object");
            AnimationData animation;
            animation.name = text(entry, "name", "an animation");
            const std::string where = "animation \"" + printable(animation.name, 40) + "\"";
            if (data_.findAnimation(animation.name)) damaged(where + " is given twice");

            if (auto bones = entry.find("bones"); bones != entry.end()) {
                if (!bones->is_object()) damaged(where + ": \"bones\" must be an object");
                // The default JSON object type iterates in key order and not in file order. This
                // does no harm, since each bone and kind of timeline sets values that no other
                // timeline of the same animation sets.
                for (const auto& [name, lines] : bones->items()) {
                    const int bone = data_.findBone(name);
                    if (bone < 0) damaged(where + ": no bone \"" + printable(name, 40) + "\"");
                    readBoneTimelines(animation, bone, lines,
                                      where + ", bone \"" + printable(name, 40) + "\"");
                }
            }
            if (auto slots = entry.find("slots"); slots != entry.end()) {
                if (!slots->is_object()) damaged(where + ": \"slots\" must be an object");
                for (const auto& [name, lines] : slots->items()) {
                    const int slot = data_.findSlot(name);
                    if (slot < 0) damaged(where + ": no slot \"" + printable(name, 40) + "\"");
                    readSlotTimelines(animation, slot, lines,
                                      where + ", slot \"" + printable(name, 40) + "\"");
                }
            }
            // readKeys() refuses an empty list and keeps times ascending, so back() exists and
            // holds the timeline's latest time. An animation without timelines gets 0.
            float last = 0;
            for (const Timeline& timeline : animation.timelines)
                last = std::max(last, timeline.keys.back().time);
            // A given duration may differ from the last key's time. With the last key at 2 and a
            // duration of 1.5, a loop wraps at 1.5; with a duration of 3, the last pose is held
            // for a second before it wraps.
            animation.duration = number(entry, "duration", last, where);
            if (animation.duration < 0) damaged(where + ": the duration is negative");
            data_.animations.push_back(std::move(animation));
        }
    }

    void readBoneTimelines(AnimationData& animation, int bone, const json& lines, const std::string& where) {
        if (!lines.is_object()) damaged(where + " must hold an object of timelines");
        for (const auto& [kind, keys] : lines.items()) {
            Timeline timeline;
            timeline.target = bone;
            if (kind == "rotate") {
                timeline.property = Timeline::Property::Rotate;
            } else if (kind == "translate") {
                timeline.property = Timeline::Property::Translate;
            } else if (kind == "scale") {
                timeline.property = Timeline::Property::Scale;
            } else {
                damaged(where + ": unknown timeline \"" + printable(kind, 40) + "\"");
            }
            // The property must be set before this call, because readKeys() chooses by it which
            // fields to read and whether to scale them.
            readKeys(timeline, keys, where + ", " + kind);
            animation.timelines.push_back(std::move(timeline));
        }
    }

    void readSlotTimelines(AnimationData& animation, int slot, const json& lines, const std::string& where) {
        if (!lines.is_object()) damaged(where + " must hold an object of timelines");
        for (const auto& [kind, keys] : lines.items()) {
            Timeline timeline;
            timeline.target = slot;
            if (kind == "alpha") {
                timeline.property = Timeline::Property::Alpha;
            } else if (kind == "attachment") {
                timeline.property = Timeline::Property::Attachment;
            } else {
                damaged(where + ": unknown timeline \"" + printable(kind, 40) + "\"");
            }
            readKeys(timeline, keys, where + ", " + kind);
            animation.timelines.push_back(std::move(timeline));
        }
    }

    // Reads one timeline's keys and guarantees what sample() depends on: at least one key, and
    // times that never go down.
    void readKeys(Timeline& timeline, const json& keys, const std::string& where) {
        if (!keys.is_array() || keys.empty()) damaged(where + ": the keys must be a non-empty list");
        if (keys.size() > kMaxKeys) damaged(where + ": more than " + std::to_string(kMaxKeys) + " keys");
        for (const json& entry : keys) {
            if (!entry.is_object()) damaged(where + ": a key is not an object");
            Key key;
            key.time = number(entry, "time", 0, where);
            if (key.time < 0) damaged(where + ": a key has a negative time");
            // Equal times are allowed, which gives a sudden jump: with keys at 0, 1, 1 and 2, the
            // value arrives at the second key and leaves from the third.
            if (!timeline.keys.empty() && key.time < timeline.keys.back().time)
                damaged(where + ": the keys are not in time order");
            // Read for every kind of timeline, so an unknown curve damages the file even on an
            // attachment key, whose curve is replaced below.
            key.curve = curveOf(entry, where);
            switch (timeline.property) {
                case Timeline::Property::Rotate:
                    key.a = number(entry, "angle", 0, where);
                    break;
                case Timeline::Property::Translate:
                    // These are offsets in the same units as the bone's position, so they take the
                    // same scale.
                    key.a = number(entry, "x", 0, where) * scale_;
                    key.b = number(entry, "y", 0, where) * scale_;
                    break;
                case Timeline::Property::Scale:
                    // Scales multiply the set-up scale, so a missing axis falls back to 1 and
                    // leaves that axis unchanged; 0 would flatten it.
                    key.a = number(entry, "x", 1, where);
                    key.b = number(entry, "y", 1, where);
                    break;
                case Timeline::Property::Alpha:
                    // Out-of-range values are pulled into 0 to 1 and do not count as damage.
                    key.a = std::clamp(number(entry, "alpha", 1, where), 0.0f, 1.0f);
                    break;
                case Timeline::Property::Attachment:
                    key.attachment = attachment(entry, "name", where);
                    // There is nothing to blend between two pictures, so whatever curve the file
                    // gave is set aside.
                    key.curve = Curve::Stepped;
                    break;
            }
            timeline.keys.push_back(key);
        }
    }

    // An attachment name (null or absent for none) as an index into the
    // data's table of names.
    int attachment(const json& object, const char* key, const std::string& where) {
        auto it = object.find(key);
        // An explicit null is how a key hides a slot's picture; for a slot's set-up it means the
        // same as leaving the attachment out.
        if (it == object.end() || it->is_null()) return -1;
        if (!it->is_string()) damaged(where + ": \"" + key + "\" must be a region name or null");
        const std::string name = it->get<std::string>();
        auto& names = data_.attachmentNames;
        auto found = std::find(names.begin(), names.end(), name);
        // Each name is stored once, so every slot and key that shows the same region shares one
        // index, and the limit below counts distinct names only.
        if (found != names.end()) return int(found - names.begin());
        if (names.size() >= kMaxAttachments)
            damaged(where + ": more than " + std::to_string(kMaxAttachments) + " region names");
        names.push_back(name);
        return int(names.size() - 1);
    }

    SkeletonData& data_;
    float scale_;
};

// Splits a line into words at blanks.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// The whole word must be used up: "12" passes, while "12px" and "1.5" stop early and are refused.
// A value too large for an int is refused through the error code.
bool toInt(const std::string& word, int& out) {
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    return error == std::errc() && end == word.data() + word.size();
}

// from_chars also reads words such as "inf" and "nan", hence the check that the result is finite.
bool toFloat(const std::string& word, float& out) {
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    return error == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::parse(std::string_view text, float scale, std::string& problem) {
    // Checked before parsing, so the limit also holds for text that did not come through a file
    // read.
    if (text.size() > kMaxFileBytes) {
        problem = "larger than " + std::to_string(kMaxFileBytes / 1024) + " KB";
        return nullptr;
    }
    // The parser keeps no stack of calls; what is nested deeper than the
    // limit is dropped as it is met, and the file is taken as damaged.
    bool tooDeep = false;
    // The outermost value is met at depth 0, so 32 nested levels pass at depths 0 to 31, and the
    // next object or array, at depth 32, is dropped.
    const json::parser_callback_t depthCheck = [&tooDeep](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= kMaxDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    // The last argument turns exceptions off: a syntax error gives a discarded value, tested
    // below.
    const json root = json::parse(text, depthCheck, false);
    // Tested before the discarded value, so that a file with both troubles is reported as too
    // deep. It needs a test of its own because what remains after dropping the inner part may
    // still be a valid tree.
    if (tooDeep) {
        problem = "nested more than " + std::to_string(kMaxDepth) + " deep";
        return nullptr;
    }
    if (root.is_discarded()) {
        problem = "not valid JSON";
        return nullptr;
    }
    // Also turns away NaN and infinity. A scale of 0 would fold the figure to a point, since the
    // scale sizes both bone positions and region pixels.
    if (!std::isfinite(scale) || scale <= 0) {
        problem = "the scale must be above 0";
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->scale = scale;
    try {
        Reader(*data, scale).read(root);
    } catch (const Damaged& fault) {
        problem = fault.why;
        return nullptr;
    } catch (const json::exception& fault) {
        problem = fault.what();
        return nullptr;
    }
    return data;
}

// A plain search from the front, also used while the list is still being read. Names are unique in
// a parsed skeleton, so at most one bone can match.
int SkeletonData::findBone(std::string_view name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return int(i);
    return -1;
}

int SkeletonData::findSlot(std::string_view name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return int(i);
    return -1;
}

// The pointer reaches into the animations vector, so it holds only while the data lives and that
// list is not changed.
const AnimationData* SkeletonData::findAnimation(std::string_view name) const {
    for (const AnimationData& animation : animations)
        if (animation.name == name) return &animation;
    return nullptr;
}

// page <file name, may hold blanks>
// size <width> <height>
// region <name> <x> <y> <width> <height> <pivot x> <pivot y>
// Blank lines and lines starting with '#' are ignored.
std::shared_ptr<Atlas> Atlas::parse(std::string_view text, std::string& problem) {
    if (text.size() > kMaxFileBytes) {
        problem = "larger than " + std::to_string(kMaxFileBytes / 1024) + " KB";
        return nullptr;
    }
    auto atlas = std::make_shared<Atlas>();
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so the number in a problem matches
        // what a text editor shows.
        ++number;
        // Lines ending in CR LF keep the CR after getline. Splitting into words would drop it, but
        // the page name is cut from the raw line and would end in it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> parts = words(line);
        if (parts.empty() || parts[0][0] == '#') continue;
        const std::string where = "line " + std::to_string(number);
        if (parts[0] == "page") {
            // Taken from the line and not from the words, so blanks inside the name survive. For
            // "page my hero.png" the name starts at 5, just past the keyword and its blank, and
            // runs to the last character that is not a blank.
            const size_t start = line.find_first_not_of(" \t", line.find("page") + 4);
            const size_t end = line.find_last_not_of(" \t");
            // No start means nothing follows the keyword; a page already set means this is a
            // second page line.
            if (start == std::string::npos || !atlas->page.empty()) {
                problem = where + ": one page with a file name is expected";
                return nullptr;
            }
            atlas->page = line.substr(start, end + 1 - start);
        } else if (parts[0] == "size") {
            // Both sides must be at least 1, so that a width of 0 after the loop can only mean
            // that no size was given, and so that draw() never divides by zero.
            if (parts.size() != 3 || !toInt(parts[1], atlas->pageWidth) ||
                !toInt(parts[2], atlas->pageHeight) || atlas->pageWidth <= 0 || atlas->pageHeight <= 0 ||
                atlas->pageWidth > kMaxPageSide || atlas->pageHeight > kMaxPageSide) {
                problem =
                    where + ": size takes a width and a height from 1 to " + std::to_string(kMaxPageSide);
                return nullptr;
            }
        } else if (parts[0] == "region") {
            AtlasRegion region;
            // Exactly eight words are needed, so unlike the page a region's name cannot hold
            // blanks. The pivot may be fractional or lie outside the region; only the rectangle is
            // held to the page.
            if (parts.size() != 8 || !toInt(parts[2], region.x) || !toInt(parts[3], region.y) ||
                !toInt(parts[4], region.width) || !toInt(parts[5], region.height) ||
                !toFloat(parts[6], region.pivotX) || !toFloat(parts[7], region.pivotY)) {
                problem = where + ": region takes a name, x, y, width, height and the pivot's x and y";
                return nullptr;
            }
            region.name = parts[1];
            if (atlas->regions.size() >= kMaxRegions) {
                problem = where + ": more than " + std::to_string(kMaxRegions) + " regions";
                return nullptr;
            }
            if (atlas->find(region.name)) {
                problem = where + ": region \"" + printable(region.name, 40) + "\" is given twice";
                return nullptr;
            }
            // A positive size and a corner that is not negative are needed for the bounds test
            // after the loop, which relies on them.
            if (region.width <= 0 || region.height <= 0 || region.x < 0 || region.y < 0) {
                problem = where + ": region \"" + printable(region.name, 40) + "\" has no area on the page";
                return nullptr;
            }
            atlas->regions.push_back(std::move(region));
        } else {
            problem = where + ": unknown entry \"" + printable(parts[0], 40) + "\"";
            return nullptr;
        }
    }
    if (atlas->page.empty() || atlas->pageWidth == 0) {
        problem = "the page and its size are missing";
        return nullptr;
    }
    // Done after the loop because the size line may come after the regions. On a page 1024 wide, a
    // region 30 wide may start at 994 at the latest; one that starts at 1000 is refused.
    for (const AtlasRegion& region : atlas->regions) {
        // Each side is positive, so neither difference can overflow.
        if (region.x > atlas->pageWidth - region.width || region.y > atlas->pageHeight - region.height) {
            problem = "region \"" + printable(region.name, 40) + "\" reaches beyond the page";
            return nullptr;
        }
    }
    return atlas;
}

// Null when no region has the name, which create() uses to refuse a skeleton and parse() to notice
// duplicates. The pointer reaches into the regions vector and holds as long as that vector is
// unchanged.
const AtlasRegion* Atlas::find(std::string_view name) const {
    for (const AtlasRegion& region : regions)
        if (region.name == name) return &region;
    return nullptr;
}

// --- pose --------------------------------------------------------------------

float curveProgress(Curve curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
        case Curve::Linear:
            return t;
        case Curve::Smooth:
            // Starts and ends with no speed and meets the linear curve halfway: 0.25 gives
            // 0.15625, 0.5 gives 0.5 and 0.75 gives 0.84375.
            return t * t * (3 - 2 * t);
        case Curve::Stepped:
            // Stays at the first key for the whole span, even at t = 1. The jump comes from
            // sample(), which moves on to the next pair once the time reaches the second key.
            return 0;
    }
    return t;
}

namespace {

// The keyed value at time t: the first key before it, the last after it, and
// between two keys the first key's curve.
struct Sample {
    // Both point into the timeline's own keys, so a sample must not outlive them. Outside the
    // keyed range they are the same key.
    const Key* from;
    const Key* to;
    float progress;
};

// Finds the pair of keys around t by binary search. The two early returns leave t strictly between
// the first and last times, so the search can give neither the beginning nor the end, and both
// neighbours exist.
Sample sample(const std::vector<Key>& keys, float t) {
    if (t <= keys.front().time) return {&keys.front(), &keys.front(), 0};
    if (t >= keys.back().time) return {&keys.back(), &keys.back(), 0};
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float time, const Key& k) { return time < k.time; });
    const Key& to = *next;
    const Key& from = *(next - 1);
    const float span = to.time - from.time;
    // With keys at 1 and 3 and t at 1.5, the fraction is 0.25, which the curve of the earlier key
    // then reshapes.
    return {&from, &to, span > 0 ? curveProgress(from.curve, (t - from.time) / span) : 1};
}

// Mixes plain numbers, also for angles: from 350 to 10 degrees a bone turns back through 180 and
// does not take the short way over 360.
float mix(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// Keeps a reference to the data and no copy, so the data must outlive the pose. The arrays get
// their sizes here and run parallel to the data's bones and slots.
SkeletonPose::SkeletonPose(const SkeletonData& data)
    : data_(data), bones_(data.bones.size()), slots_(data.slots.size()), world_(data.bones.size()) {
    setToSetupPose();
}

void SkeletonPose::setToSetupPose() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& bone = data_.bones[i];
        bones_[i] = {bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY};
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
        const SlotData& slot = data_.slots[i];
        // The alpha of the slot's colour becomes the pose's starting alpha, from 0 to 1, so a
        // colour alpha of 51 starts at 0.2.
        slots_[i] = {slot.attachment, slot.color.a / 255.0f};
    }
}

// Each keyed value is worked out from the set-up data and not from the current pose. A later track
// therefore replaces an earlier one's value and does not add to it, and applying the same
// animation twice changes nothing more. Whatever the animation does not key is left as it stands.
void SkeletonPose::apply(const AnimationData& animation, float time) {
    for (const Timeline& timeline : animation.timelines) {
        const Sample s = sample(timeline.keys, time);
        const float a = mix(s.from->a, s.to->a, s.progress);
        const float b = mix(s.from->b, s.to->b, s.progress);
        switch (timeline.property) {
            case Timeline::Property::Rotate: {
                const BoneData& setup = data_.bones[timeline.target];
                // With a set-up rotation of 30 and a keyed angle of 15, the bone stands at 45
                // whatever it was before.
                bones_[timeline.target].rotation = setup.rotation + a;
                break;
            }
            case Timeline::Property::Translate: {
                const BoneData& setup = data_.bones[timeline.target];
                bones_[timeline.target].x = setup.x + a;
                bones_[timeline.target].y = setup.y + b;
                break;
            }
            case Timeline::Property::Scale: {
                const BoneData& setup = data_.bones[timeline.target];
                bones_[timeline.target].scaleX = setup.scaleX * a;
                bones_[timeline.target].scaleY = setup.scaleY * b;
                break;
            }
            case Timeline::Property::Alpha:
                // Replaces the set-up alpha and does not multiply it. Before the first key the
                // first key's value already applies, unlike an attachment switch.
                slots_[timeline.target].alpha = a;
                break;
            case Timeline::Property::Attachment:
                // Until its first key, a switch leaves the slot as it was.
                if (time >= timeline.keys.front().time)
                    slots_[timeline.target].attachment = s.from->attachment;
                break;
        }
    }
}

void SkeletonPose::updateWorldTransforms() {
    constexpr float kRadians = std::numbers::pi_v<float> / 180;
    // One pass is enough because parents come before their children in the list, so world_[parent]
    // is already up to date when a child needs it.
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BonePose& bone = bones_[i];
        // Positive angles turn clockwise (y points up).
        const float c = std::cos(bone.rotation * kRadians), s = std::sin(bone.rotation * kRadians);
        // At 90 degrees and a scale of 1 the first four values are 0, -1, 1, 0: the bone's x axis
        // points down and its y axis to the right, a clockwise quarter turn.
        const Affine local{c * bone.scaleX, -s * bone.scaleX, s * bone.scaleY,
                           c * bone.scaleY, bone.x,           bone.y};
        const int parent = data_.bones[i].parent;
        // A root stands directly in the skeleton's space. Any other bone is placed within its
        // parent's transform, so it follows the parent's movement, rotation and scale.
        world_[i] = parent >= 0 ? world_[parent] * local : local;
    }
}

}  // namespace engine
