#pragma once

// Pictures of what the renderer drew, written as PNG files.

#include <string>

#include "engine/renderer.h"

namespace engine {

class Node;
class Window;

// Writes the renderer's last finished frame. False, with the reason, when
// the back end cannot read back or the file cannot be written.
bool saveFrame(Renderer& renderer, const std::string& path, std::string& error);

// Draws the tree under root into the window once all queued pictures are
// decoded, and writes that frame.
bool saveScreenshot(Window& window, Node& root, const std::string& path, std::string& error,
                    Color4B clear = {0, 0, 0, 255});

}  // namespace engine
