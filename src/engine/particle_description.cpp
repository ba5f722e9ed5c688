// Reading a particle description: a property list whose top-level dictionary
// holds the keys below. Unknown keys and values of the wrong type are errors,
// so that a misspelt key is reported instead of silently ignored.

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/log.h"
#include "engine/particle_system.h"

namespace engine {
namespace {

// One value element of the property list. Its tag name is the value's type ("real", "string",
// "array" and so on), which the read functions below check before they touch the text. The view
// returned by name() points into the parsed document, so a Value must not outlive it.
struct Value {
    pugi::xml_node node;
    std::string_view name() const { return node.name(); }
};

// Accepts an integer element too, so a whole number needs no decimal point. A false return can
// still leave out changed: "12abc" stores 12 and then fails because parsing stopped early.
bool readNumber(const Value& v, float& out) {
    if (v.name() != "real" && v.name() != "integer") return false;
    const std::string text = v.node.text().get();
    // std::from_chars does not skip leading blanks, and trailing ones would fail the ptr == end
    // test, so both ends are trimmed by hand. The pointers refer to text, which has to stay alive
    // until the parse is done.
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\n' || *begin == '\t' || *begin == '\r') ++begin;
    const char* end = text.c_str() + text.size();
    while (end > begin && (end[-1] == ' ' || end[-1] == '\n' || end[-1] == '\t' || end[-1] == '\r')) --end;
    const auto [ptr, ec] = std::from_chars(begin, end, out);
    // The whole trimmed text must be consumed. The isfinite test is needed because from_chars
    // reads "inf" and "nan" as valid floats.
    return ec == std::errc() && ptr == end && begin != end && std::isfinite(out);
}

// No trimming here: the text must be the number from first character to last. "12" passes, "12.0"
// stops at the point and fails, and a value too large for int fails through ec.
bool readInteger(const Value& v, int& out) {
    if (v.name() != "integer") return false;
    const std::string text = v.node.text().get();
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

// An empty element succeeds with an empty string, so a caller that needs some text has to test for
// it, as the "texture" reader does.
bool readString(const Value& v, std::string& out) {
    if (v.name() != "string") return false;
    out = v.node.text().get();
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" (alpha 255, or 0 for a variance) or "#RRGGBBAA".
bool parseColor(std::string_view text, float defaultAlpha, ParticleColor& out) {
    // With the length fixed at 7 or 9, the pairs read in the loop below stay inside the text.
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    float channels[4] = {0, 0, 0, defaultAlpha};
    // Seven characters give i = 0 to 2 and leave channels[3] at defaultAlpha; nine give i = 3 as
    // well, whose digits sit at indices 7 and 8. Channels stay on the 0 to 255 scale: "#FF8000"
    // becomes 255, 128, 0.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = hexDigit(text[1 + i * 2]), lo = hexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = float(hi * 16 + lo);
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool readColor(const Value& v, float defaultAlpha, ParticleColor& out) {
    std::string text;
    return readString(v, text) && parseColor(text, defaultAlpha, out);
}

// A single colour string, or an array of them to pick from.
bool readColorList(const Value& v, std::vector<ParticleColor>& out) {
    // Clearing first makes the value replace whatever the list held, be it a default or the result
    // of an earlier duplicate key.
    out.clear();
    ParticleColor color;
    if (v.name() == "array") {
        for (pugi::xml_node item : v.node.children()) {
            if (item.type() != pugi::node_element) continue;
            // One bad item refuses the whole list; out then holds the colours before it.
            if (!readColor(Value{item}, 255, color)) return false;
            out.push_back(color);
        }
        // An empty array is refused, so a successful read leaves at least one colour to pick from.
        return !out.empty();
    }
    if (!readColor(v, 255, color)) return false;
    out.push_back(color);
    return true;
}

using Reader = std::function<bool(const Value&, ParticleDescription&)>;

// Builds a table entry from a pointer to member, so plain float fields share one reader. This one
// takes any finite value.
Reader number(float ParticleDescription::*field) {
    return [field](const Value& v, ParticleDescription& d) { return readNumber(v, d.*field); };
}

// The range is tested after the field has been written, so a refused value stays in the
// description. parseParticleDescription drops the description on failure, which keeps it from
// getting out.
Reader nonNegative(float ParticleDescription::*field) {
    return
        [field](const Value& v, ParticleDescription& d) { return readNumber(v, d.*field) && d.*field >= 0; };
}

Reader fraction(float ParticleDescription::*field) {
    return [field](const Value& v, ParticleDescription& d) {
        return readNumber(v, d.*field) && d.*field >= 0 && d.*field <= 1;
    };
}

// Maps each accepted key to the function that reads and checks its value. The table is built on
// the first call and kept; its string_view keys are string literals, which live as long as the
// program.
const std::unordered_map<std::string_view, Reader>& readers() {
    using D = ParticleDescription;
    static const std::unordered_map<std::string_view, Reader> table = {
        {"texture", [](const Value& v, D& d) { return readString(v, d.texture) && !d.texture.empty(); }},
        {"blend",
         [](const Value& v, D& d) {
             std::string mode;
             if (!readString(v, mode)) return false;
             // The comma operator stores the mode and then yields true as the result of the
             // reader.
             if (mode == "additive") return d.blend = BlendMode::Additive, true;
             if (mode == "normal") return d.blend = BlendMode::Normal, true;
             return false;
         }},
        {"space",
         [](const Value& v, D& d) {
             std::string space;
             if (!readString(v, space)) return false;
             if (space == "local") return d.space = ParticleSpace::Local, true;
             if (space == "free") return d.space = ParticleSpace::Free, true;
             return false;
         }},
        {"duration",
         [](const Value& v, D& d) {
             // kEndless is the one value let through without meeting the lower bound of zero, and
             // it is compared exactly.
             return readNumber(v, d.duration) && (d.duration >= 0 || d.duration == D::kEndless);
         }},
        {"maxParticles",
         [](const Value& v, D& d) {
             return readInteger(v, d.maxParticles) && d.maxParticles >= 1 &&
                    d.maxParticles <= D::kMaxParticlesLimit;
         }},
        {"emissionRate",
         [](const Value& v, D& d) {
             return readNumber(v, d.emissionRate) && d.emissionRate >= 0 &&
                    d.emissionRate <= D::kMaxEmissionRate;
         }},
        {"life", [](const Value& v, D& d) { return readNumber(v, d.life) && d.life >= D::kMinLife; }},
        {"lifeVariance", nonNegative(&D::lifeVariance)},
        {"areaWidth", [](const Value& v, D& d) { return readNumber(v, d.area.width) && d.area.width >= 0; }},
        {"areaHeight",
         [](const Value& v, D& d) { return readNumber(v, d.area.height) && d.area.height >= 0; }},
        {"angle", number(&D::angle)},
        {"angleVariance", nonNegative(&D::angleVariance)},
        {"speed", number(&D::speed)},
        {"speedVariance", nonNegative(&D::speedVariance)},
        {"gravityX", [](const Value& v, D& d) { return readNumber(v, d.gravity.x); }},
        {"gravityY", [](const Value& v, D& d) { return readNumber(v, d.gravity.y); }},
        {"radialAcceleration", number(&D::radialAcceleration)},
        {"radialAccelerationVariance", nonNegative(&D::radialAccelerationVariance)},
        {"tangentialAcceleration", number(&D::tangentialAcceleration)},
        {"tangentialAccelerationVariance", nonNegative(&D::tangentialAccelerationVariance)},
        {"startSize", nonNegative(&D::startSize)},
        {"startSizeVariance", nonNegative(&D::startSizeVariance)},
        {"endSize", nonNegative(&D::endSize)},
        {"endSizeVariance", nonNegative(&D::endSizeVariance)},
        {"startRotation", number(&D::startRotation)},
        {"startRotationVariance", nonNegative(&D::startRotationVariance)},
        {"spin", number(&D::spin)},
        {"spinVariance", nonNegative(&D::spinVariance)},
        {"startColor", [](const Value& v, D& d) { return readColorList(v, d.startColors); }},
        {"startColorVariance", [](const Value& v, D& d) { return readColor(v, 0, d.startColorVariance); }},
        {"endColor",
         [](const Value& v, D& d) {
             ParticleColor color;
             if (!readColor(v, 255, color)) return false;
             d.endColor = color;
             return true;
         }},
        {"endColorVariance", [](const Value& v, D& d) { return readColor(v, 0, d.endColorVariance); }},
        {"fadeIn", fraction(&D::fadeIn)},
        {"fadeOut", fraction(&D::fadeOut)},
    };
    return table;
}

}  // namespace

// Stops at the first problem, with error set and nullopt returned. On success error is left
// untouched, so callers should go by the result and not by the string.
std::optional<ParticleDescription> parseParticleDescription(std::string_view xml, std::string& error) {
    // Tested before parsing, so an oversized input costs no parse.
    if (xml.size() > ParticleDescription::kMaxFileBytes) {
        error = "larger than " + std::to_string(ParticleDescription::kMaxFileBytes / 1024) + " KB";
        return std::nullopt;
    }
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = std::string("not a well-formed XML file (") + parsed.description() + " at byte " +
                std::to_string(parsed.offset) + ")";
        return std::nullopt;
    }
    // In pugixml, child() on an empty node gives another empty node, so this one test covers a
    // missing plist as well as a missing dict.
    const pugi::xml_node dict = document.child("plist").child("dict");
    if (!dict) {
        error = "no <plist><dict> at the top";
        return std::nullopt;
    }

    // Keys that do not occur keep the values a new ParticleDescription starts with.
    ParticleDescription description;
    bool sawTexture = false;
    // Keys and values are siblings in the dictionary, so each pass handles a pair: key finds its
    // value, and the last statement of the body moves key onto that value for the increment to
    // step past.
    for (pugi::xml_node key = dict.first_child(); key; key = key.next_sibling()) {
        if (key.type() != pugi::node_element) continue;
        if (std::string_view(key.name()) != "key") {
            error = "expected a <key>, found <" + printable(key.name(), 40) + ">";
            return std::nullopt;
        }
        const std::string name = key.text().get();
        pugi::xml_node value = key.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        // Catches a key at the end of the dictionary and two keys in a row; without the second
        // test, the next key would be taken for this one's value.
        if (!value || std::string_view(value.name()) == "key") {
            error = "key \"" + printable(name, 40) + "\" has no value";
            return std::nullopt;
        }
        // The match is exact, including case and blanks around the name.
        const auto reader = readers().find(name);
        if (reader == readers().end()) {
            error = "unknown key \"" + printable(name, 40) + "\"";
            return std::nullopt;
        }
        // A key that occurs twice is read twice, and the later value overwrites the earlier one.
        if (!reader->second(Value{value}, description)) {
            error = "bad value for key \"" + printable(name, 40) + "\"";
            return std::nullopt;
        }
        // Reached only once the reader has accepted the value, so the flag also means that the
        // texture name is not empty.
        sawTexture |= name == "texture";
        key = value;
    }
    if (!sawTexture) {
        error = "no \"texture\"";
        return std::nullopt;
    }
    return description;
}

}  // namespace engine
