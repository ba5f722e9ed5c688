#pragma once

// How soft a picture's edge is: the texels that paint faintly (under 70
// percent of the picture's fullest alpha) against those along the edge of its
// solid part. Their ratio is the soft rim's mean width in texels; a crisp
// vector outline is about 2, a blurred patch 3 and more.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/picture_decoder.h"

namespace testplay {

struct SoftRim {
    int faint = 0;  // texels painting, but under the solid alpha
    int edge = 0;   // solid texels with a faint or clear neighbour
    float width() const { return float(faint) / float(edge); }
};

// Measures the picture at `path`; false, with the decoder's `problem`, when it
// cannot be read.
inline bool measureSoftRim(const std::string& path, SoftRim& rim, std::string& problem) {
    engine::PictureDecoder decoder;
    if (!decoder.decode(path, problem)) return false;
    const int w = decoder.width(), h = decoder.height();
    const std::vector<std::uint8_t> alpha = decoder.alpha();
    const auto at = [&](int x, int y) {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : int(alpha[std::size_t(y * w + x)]);
    };
    const int solid = *std::max_element(alpha.begin(), alpha.end()) * 7 / 10;
    rim = {};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int a = at(x, y);
            if (a > 0 && a < solid) ++rim.faint;
            if (a >= solid && (at(x - 1, y) < solid || at(x + 1, y) < solid || at(x, y - 1) < solid ||
                               at(x, y + 1) < solid))
                ++rim.edge;
        }
    return true;
}

}  // namespace testplay
