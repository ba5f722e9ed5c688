// The contact sheet: every tool of every level in hand, with the finger's
// point, the drawn tip the child's aim finds from the picture and the box
// the level tests it by, and every hint hand at rest over what it shows. Each
// level is played through once by its script; what is in hand and where the
// hand rests is cut out of the frame and laid on two sheets a level:
// NN-<level>-tools.png and NN-<level>-hints.png, each in pages of twelve
// (-1, -2, ...) where it holds more.
//
// Marks: red, the finger; green, the drawn tip; blue, the hit marker's box
// and middle while it follows the finger (a yellow box where none does, and
// the tool is tested by its own picture's box). The list of what each sheet
// holds is printed, with each hit marker that lies off its tool's picture.

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/random.h"
#include "engine/scene_manager.h"
#include "engine/string_format.h"
#include "shell/game_state.h"
#include "storyboard.h"
#include "support/child_aim.h"
#include "support/level_script.h"
#include "support/playthrough.h"
#include "support/touch_player.h"

namespace {

using engine::Vec2;

constexpr int kCell = 300;
constexpr int kColumns = 4;
constexpr int kSheetRows = 3;
constexpr int kHintPatience = 300;  // frames

struct Mark {
    Vec2 at;  // window pixels
    SDL_Color colour;
};
struct Box {
    SDL_Rect pixels;
    SDL_Color colour;
};

// A cut of one frame: its picture, the window pixels it is cut around and
// what is drawn over it.
struct Cut {
    std::string label;
    SDL_Surface* frame = nullptr;
    Vec2 centre;
    std::vector<Mark> marks;
    std::vector<Box> boxes;
    bool followed = false;  // a tool's cut with its hit marker seen following the finger
};

constexpr SDL_Color kRed{230, 30, 30, 255}, kGreen{20, 200, 40, 255}, kBlue{30, 90, 255, 255},
    kYellow{250, 210, 0, 255}, kDark{0, 0, 0, 255};

Vec2 toPixels(const engine::Node& layer, Vec2 local) {
    return engine::SceneManager::instance().convertToView(layer.toWorld(local));
}

SDL_Rect boxPixels(const engine::Node& layer, const engine::Rect& box) {
    const Vec2 a = toPixels(layer, {box.minX(), box.minY()});
    const Vec2 b = toPixels(layer, {box.maxX(), box.maxY()});
    return {int(std::lround(std::min(a.x, b.x))), int(std::lround(std::min(a.y, b.y))),
            int(std::lround(std::abs(b.x - a.x))), int(std::lround(std::abs(b.y - a.y)))};
}

void fill(SDL_Surface* s, SDL_Rect r, SDL_Color c) {
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
}

void outline(SDL_Surface* s, SDL_Rect r, SDL_Color c, int width) {
    fill(s, {r.x, r.y, r.w, width}, c);
    fill(s, {r.x, r.y + r.h - width, r.w, width}, c);
    fill(s, {r.x, r.y, width, r.h}, c);
    fill(s, {r.x + r.w - width, r.y, width, r.h}, c);
}

// Lays the cuts on a sheet, kColumns wide, and writes it.
bool writeSheet(const std::vector<Cut>& cuts, const std::string& path) {
    if (cuts.empty()) return true;
    const int rows = int((cuts.size() + kColumns - 1) / kColumns);
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, kColumns * kCell, rows * kCell, 32, SDL_PIXELFORMAT_RGBA32);
    fill(sheet, {0, 0, sheet->w, sheet->h}, {60, 60, 60, 255});
    for (std::size_t k = 0; k < cuts.size(); ++k) {
        const Cut& cut = cuts[k];
        const int cellX = int(k % kColumns) * kCell, cellY = int(k / kColumns) * kCell;
        const int fromX = int(cut.centre.x) - kCell / 2, fromY = int(cut.centre.y) - kCell / 2;
        SDL_Rect from{fromX, fromY, kCell - 4, kCell - 4};
        SDL_Rect to{cellX + 2, cellY + 2, kCell - 4, kCell - 4};
        // A cut reaching past the frame's edge keeps its place in the cell.
        if (from.x < 0) to.x -= from.x, from.w += from.x, to.w += from.x, from.x = 0;
        if (from.y < 0) to.y -= from.y, from.h += from.y, to.h += from.y, from.y = 0;
        SDL_BlitSurface(cut.frame, &from, sheet, &to);
        SDL_Rect cell{cellX + 2, cellY + 2, kCell - 4, kCell - 4};
        SDL_SetClipRect(sheet, &cell);
        const auto place = [&](Vec2 p) {
            return SDL_Point{int(p.x) - fromX + cellX + 2, int(p.y) - fromY + cellY + 2};
        };
        for (const Box& box : cut.boxes) {
            const SDL_Point at = place({float(box.pixels.x), float(box.pixels.y)});
            outline(sheet, {at.x, at.y, box.pixels.w, box.pixels.h}, box.colour, 2);
        }
        for (const Mark& mark : cut.marks) {
            const SDL_Point at = place(mark.at);
            fill(sheet, {at.x - 5, at.y - 5, 11, 11}, kDark);
            fill(sheet, {at.x - 3, at.y - 3, 7, 7}, mark.colour);
        }
        SDL_SetClipRect(sheet, nullptr);
        std::printf("  %s: %s\n", path.c_str(), cut.label.c_str());
    }
    const bool written = IMG_SavePNG(sheet, path.c_str()) == 0;
    SDL_FreeSurface(sheet);
    return written;
}

class ContactSheet {
public:
    ContactSheet(storyboard::Storyboard& board, std::string folder)
        : board_(board), folder_(std::move(folder)) {}

    // Plays level `number` through with its script and lays its two sheets.
    bool level(int number) {
        engine::seedRandom(1);
        LEVELNO = number;
        if (!testplay::openLevel(number)) return false;
        const std::unique_ptr<testplay::LevelScript> script = testplay::scriptForLevel(number);
        if (!script || !script->layer()) return false;
        testplay::TouchPlayer player(*script->layer(), {.bannerPixels = 0, .checkPaint = true});
        engine::SceneManager& scenes = engine::SceneManager::instance();
        const double start = scenes.time();
        // Every frame is looked at: a script may make a whole gesture in one act.
        scenes.setStepObserver([&] {
            if (script->layer() && player.layerRunning()) look(*script, player);
        });
        // At each step the child first waits a while for the hint, as one
        // who does not yet know what to do; some scripts do not.
        std::string where;
        int waited = 0;
        while (!script->finished() && scenes.time() - start < 1200) {
            if (script->where() != where) {
                where = script->where();
                waited = 0;
            }
            const engine::Node* hand = script->layer() ? script->frameFacts(std::nullopt).hintHand : nullptr;
            if (!player.isDown() && hand && !testplay::shown(*hand) && waited < kHintPatience) {
                ++waited;
                player.wait();
                continue;
            }
            waited = kHintPatience;
            script->act(player);
        }
        scenes.setStepObserver(nullptr);
        const std::string name = testplay::levelName(number);
        // Sheets of at most kSheetRows rows, so that each can be read at a glance.
        bool written = true;
        for (const auto& [cuts, kind] : {std::pair{&tools_, "tools"}, std::pair{&hints_, "hints"}}) {
            const std::size_t perSheet = kColumns * kSheetRows;
            for (std::size_t first = 0, page = 1; first < cuts->size(); first += perSheet, ++page) {
                const std::vector<Cut> some(cuts->begin() + long(first),
                                            cuts->begin() + long(std::min(cuts->size(), first + perSheet)));
                const std::string suffix = cuts->size() > perSheet ? engine::formatString("-%zu", page) : "";
                written =
                    writeSheet(some, engine::formatString("%s/%02d-%s-%s%s.png", folder_.c_str(), number,
                                                          name.c_str(), kind, suffix.c_str())) &&
                    written;
            }
        }
        for (std::vector<Cut>* cuts : {&tools_, &hints_})
            for (Cut& cut : *cuts) SDL_FreeSurface(cut.frame);
        tools_.clear();
        hints_.clear();
        toolCut_.clear();
        seenHints_.clear();
        return written && script->finished();
    }

private:
    // The running frame, as the storyboard draws it.
    SDL_Surface* frame() {
        board_.shoot("cut");
        const std::string path = engine::formatString("%s/%02d-cut.png", folder_.c_str(), ++shot_);
        SDL_Surface* loaded = IMG_Load(path.c_str());
        std::filesystem::remove(path);
        if (!loaded) return nullptr;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        return rgba;
    }

    void look(const testplay::LevelScript& script, const testplay::TouchPlayer& player) {
        const engine::Node& layer = *script.layer();
        const std::optional<Vec2> finger =
            player.isDown() ? std::optional<Vec2>(player.finger()) : std::nullopt;
        const testplay::FrameFacts facts = script.frameFacts(std::nullopt);
        const std::optional<testplay::HandWatch::InHand> held = hand_.look(script, finger);
        heldFrames_ = held ? heldFrames_ + 1 : 0;
        // A marker is taken to follow the tool once it has moved with the
        // finger three frames running: one left where it was can seem to
        // follow for a frame when the level moves it for a step.
        const engine::Node* marker = held ? held->marker : nullptr;
        followFrames_ = marker && marker == lastFollowing_ ? followFrames_ + 1 : 0;
        lastFollowing_ = marker;
        // Each tool once, a few moves after it was taken, and again if a hit
        // marker is seen following it later, which replaces the first cut.
        if (held && heldFrames_ >= 3) {
            const engine::Sprite& picture = *held->picture;
            const engine::Node* following = followFrames_ >= 2 ? held->marker : nullptr;
            const auto seen = toolCut_.find(held->tool);
            const bool better = seen == toolCut_.end() || (following && !tools_[seen->second].followed);
            if (better) {
                Cut cut;
                cut.followed = following != nullptr;
                cut.label = script.where() + ", " + held->tool + " (" + testplay::nameOf(picture) + ")";
                cut.frame = frame();
                cut.marks.push_back({toPixels(layer, *finger), kRed});
                const engine::Rect box = testplay::boxInLayer(following ? *following : picture, layer);
                const auto workedAt = following ? std::optional(box.center()) : std::nullopt;
                if (const auto tip = testplay::drawnTip(picture, held->placedAt, layer, *finger, workedAt))
                    cut.marks.push_back({toPixels(layer, *tip), kGreen});
                cut.boxes.push_back({boxPixels(layer, box), following ? kBlue : kYellow});
                if (following) cut.marks.push_back({toPixels(layer, box.center()), kBlue});
                if (!following) cut.label += ", no hit marker follows";
                if (following && !testplay::paintsIn(picture, held->placedAt, layer, box))
                    cut.label += ", the hit marker off the picture";
                cut.centre = (toPixels(layer, *finger) + toPixels(layer, box.center())) * 0.5f;
                if (cut.frame) {
                    if (seen == toolCut_.end()) {
                        toolCut_[held->tool] = tools_.size();
                        tools_.push_back(std::move(cut));
                    } else {
                        SDL_FreeSurface(tools_[seen->second].frame);
                        tools_[seen->second] = std::move(cut);
                    }
                }
            }
        }
        // A hint hand at rest: shown and where it was the frame before.
        const engine::Node* hand = facts.hintHand;
        if (hand && testplay::shown(*hand) && hand->opacity() > 100) {
            const Vec2 at = testplay::boxInLayer(*hand, layer).center();
            // At rest, or where a showing starts.
            const bool still = !lastHand_ || (at - *lastHand_).length() < 0.25f;
            const std::string key =
                script.where() + engine::formatString(" %d,%d", int(at.x / 16), int(at.y / 16));
            if (still && seenHints_.insert(key).second) {
                Cut cut;
                cut.label = script.where() + ", the hand at rest";
                cut.frame = frame();
                cut.centre = toPixels(layer, at);
                if (cut.frame) hints_.push_back(std::move(cut));
            }
            lastHand_ = at;
        } else {
            lastHand_.reset();
        }
    }

    storyboard::Storyboard& board_;
    std::string folder_;
    int shot_ = 0;
    std::vector<Cut> tools_, hints_;
    std::set<std::string> seenHints_;
    std::map<std::string, std::size_t> toolCut_;  // each tool's cut in tools_
    std::optional<Vec2> lastHand_;
    testplay::HandWatch hand_;
    int heldFrames_ = 0;
    const engine::Node* lastFollowing_ = nullptr;  // the marker that followed the frame before
    int followFrames_ = 0;                         // and for how many frames before that
};

}  // namespace

int main(int argc, char** argv) {
    storyboard::Storyboard board;
    if (const int stop = board.start(argc, argv)) return stop;
    ContactSheet sheet(board, argv[1]);
    int failed = 0;
    // A level's number after the folder makes its sheets alone.
    const int only = argc > 2 ? std::atoi(argv[2]) : 0;
    for (int number = 1; number <= 8; ++number) {
        if (only && number != only) continue;
        if (!sheet.level(number)) {
            std::fprintf(stderr, "contact sheet: level %d was not played to its end\n", number);
            ++failed;
        }
    }
    const int finished = board.finish();
    return failed ? 1 : finished;
}
