#pragma once

// A GPU copy may hold only a box of its picture (the painted box: every
// texel outside it is clear). Texture coordinates still count in the whole
// picture; these move them into the box, and cut away the parts of
// triangles that reach outside it, which would sample only clear texels and
// so draw nothing.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/renderer.h"
#include "engine/texture.h"

namespace engine {

struct BoxMapping {
    float uScale = 1, uShift = 0, vScale = 1, vShift = 0;
    bool whole = true;  // the box is the whole picture: nothing moves

    static BoxMapping of(TexelBox box, int pictureWidth, int pictureHeight);
    Vec2 operator()(Vec2 uv) const { return {uv.x * uScale - uShift, uv.y * vScale - vShift}; }
};

// Moves every vertex's texture coordinates into the box. True when each of
// them lies in it, give or take rounding (they are then clamped to it):
// the triangles need no cutting.
bool mapIntoBox(std::span<Vertex> vertices, const BoxMapping& mapping);

// The triangles (three indices each) cut to the box, their coordinates moved
// into it: every three vertices of `out` make one triangle. Positions,
// colours and coordinates are interpolated along the cut edges.
void cutToBox(std::span<const Vertex> vertices, std::span<const std::uint16_t> indices,
              const BoxMapping& mapping, std::vector<Vertex>& out);

}  // namespace engine
