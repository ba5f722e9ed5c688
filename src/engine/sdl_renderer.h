#pragma once

// The renderer back end on SDL's GL/GLES renderer. Textured triangles in
// design units are mapped onto the whole window (exact fit: each axis is
// stretched on its own), with premultiplied alpha, or additive blending.
// Textures reach the GPU the first time they are drawn after their pixels
// arrive; a texture without pixels yet draws nothing.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    void setDesignSize(Size design) override { design_ = design; }
    Size designSize() const override { return design_; }
    Size windowPixels() const override;

    void beginFrame(Color4B clear) override;
    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const std::uint16_t> indices, BlendMode blend) override;
    void endFrame() override;
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

    // Keep a copy of every frame shown for readPixels (off by default: it
    // costs a GPU read-back each frame).
    void setKeepFrames(bool keep) { keepFrames_ = keep; }

    // How many texels may go up to the GPU in one frame; the first upload of
    // a frame always goes. A texture past the budget waits for the next
    // frame, so that pictures shown in the middle of a scene do not stall one
    // frame with all of them. 0 lifts the limit (screenshots). A scene that
    // has just entered and has not yet been shown complete has no budget:
    // until then the child sees a picture with holes, and each frame the
    // budget held back would only show the holes for longer.
    void setUploadBudget(long long texels) { uploadBudget_ = texels; }
    long long uploadBudget() const { return uploadBudget_; }

    // A frame that leaves out a picture whose pixels are on their way (a
    // new scene's, or one let go for being idle and wanted again) is drawn
    // but not shown, at most this many frames in a row: the child sees the
    // last frame shown a moment longer, never a hole. A picture that cannot
    // be decoded holds nothing.
    static constexpr int kMostFramesHeld = 30;

    // What the last finished frame cost, for measuring.
    struct FrameStatistics {
        int drawCalls = 0;
        int uploads = 0;
        int missingPictures = 0;      // draws left out because their picture is not on the GPU yet
        int awaitedPictures = 0;      // of those, the ones whose pixels are still to come
        bool held = false;            // not shown, for an awaited picture: the last frame shown stays up
        long long releasedBytes = 0;  // GPU copies let go after the frame, for being long idle
        int refusedDraws = 0;         // draws the GPU's interface turned down
        long long uploadedTexels = 0;
        double coveredPixels = 0;   // area of every triangle drawn, in window pixels
        double uploadSeconds = 0;   // creating GPU textures and sending them pixels
        double presentSeconds = 0;  // presenting, and waiting for the GPU to finish the frame
    };
    const FrameStatistics& lastFrame() const { return last_; }
    int drawCalls() const { return current_.drawCalls; }

private:
    struct GpuCopy {
        SDL_Texture* texture = nullptr;
        TexelBox box;  // of the whole picture, that the GPU texture holds
    };
    GpuCopy gpuTexture(const Texture& texture);
    bool capture(std::vector<std::uint8_t>& rgba, int& width, int& height);
    void useFilter(void* gpuTexture);  // a GpuTexture about to draw raw_

    SDL_Renderer* renderer_;
    std::shared_ptr<void> graveyard_;
    Size design_{1024, 768};
    int width_ = 0, height_ = 0;
    bool keepFrames_ = false;
    std::vector<std::uint8_t> lastFrame_;
    int lastWidth_ = 0, lastHeight_ = 0;
    void (*finishGl_)() = nullptr;
    FrameStatistics current_, last_;
    long long uploadBudget_ = 2LL * 1024 * 768;
    std::uint64_t lastIdleCheck_ = 0;  // SceneManager::frame() when idle GPU copies were last let go
    int heldInARow_ = 0;
    bool presentedAny_ = false;
    std::uint64_t sceneShownComplete_ = 0;  // SceneManager::scenesEntered() at the last complete frame
    bool opening_ = false;                  // this frame draws a scene not yet shown complete
    struct RawVertex {
        float x, y;
        std::uint8_t r, g, b, a;
        float u, v;
    };
    std::vector<RawVertex> raw_;
    std::vector<Vertex> mapped_;             // vertices moved into a GPU copy's box
    std::set<std::string> refusedPictures_;  // already reported
    std::vector<std::uint8_t> upload_;
};

}  // namespace engine
