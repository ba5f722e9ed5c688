// Reads a sound file's length from its headers, for the devices that play
// nothing but still have to end a one-shot when it would have ended.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio_device.h"

namespace engine {
namespace {

struct MpegFrame {
    int bytes = 0;
    int samples = 0;
    int sampleRate = 0;
};

// One MPEG audio frame header at data[0..3]; nothing when it is not one.
std::optional<MpegFrame> readMpegHeader(const uint8_t* data) {
    if (data[0] != 0xFF || (data[1] & 0xE0) != 0xE0) return std::nullopt;
    const int version = (data[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (data[1] >> 1) & 3;    // 1: III, 2: II, 3: I
    const int bitrateIndex = data[2] >> 4;
    const int rateIndex = (data[2] >> 2) & 3;
    const int padding = (data[2] >> 1) & 1;
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
        return std::nullopt;
    }
    static constexpr int kRates[3] = {44100, 48000, 32000};
    static constexpr int kBitrates[2][3][15] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    const bool mpeg1 = version == 3;
    const int layerRow = 3 - layer;  // 0: I, 1: II, 2: III
    const int bitrate = kBitrates[mpeg1 ? 0 : 1][layerRow][bitrateIndex] * 1000;
    const int sampleRate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);

    MpegFrame frame;
    frame.sampleRate = sampleRate;
    if (layerRow == 0) {
        frame.samples = 384;
        frame.bytes = (12 * bitrate / sampleRate + padding) * 4;
    } else if (layerRow == 1 || mpeg1) {
        frame.samples = 1152;
        frame.bytes = 144 * bitrate / sampleRate + padding;
    } else {
        frame.samples = 576;
        frame.bytes = 72 * bitrate / sampleRate + padding;
    }
    if (frame.bytes < 4) return std::nullopt;
    return frame;
}

std::optional<double> mpegSeconds(const std::vector<uint8_t>& data) {
    size_t at = 0;
    // An ID3v2 tag: ten bytes of header, a size in seven-bit bytes, maybe a footer.
    if (data.size() >= 10 && std::memcmp(data.data(), "ID3", 3) == 0) {
        const size_t size = (size_t(data[6] & 0x7F) << 21) | (size_t(data[7] & 0x7F) << 14) |
                            (size_t(data[8] & 0x7F) << 7) | size_t(data[9] & 0x7F);
        at = 10 + size + ((data[5] & 0x10) ? 10 : 0);
    }
    // The first frame is the first header followed by another one where it says.
    for (; at + 4 <= data.size(); ++at) {
        const auto frame = readMpegHeader(&data[at]);
        if (!frame) continue;
        const size_t next = at + size_t(frame->bytes);
        if (next + 4 > data.size() || readMpegHeader(&data[next])) break;
    }
    double seconds = 0;
    int frames = 0;
    while (at + 4 <= data.size()) {
        const auto frame = readMpegHeader(&data[at]);
        if (!frame) break;
        seconds += double(frame->samples) / frame->sampleRate;
        at += size_t(frame->bytes);
        ++frames;
    }
    if (frames == 0) return std::nullopt;
    return seconds;
}

uint32_t little32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

std::optional<double> waveSeconds(const std::vector<uint8_t>& data) {
    uint32_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= data.size()) {
        const uint32_t size = little32(&data[at + 4]);
        if (std::memcmp(&data[at], "fmt ", 4) == 0 && at + 20 <= data.size()) {
            byteRate = little32(&data[at + 16]);
        } else if (std::memcmp(&data[at], "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            const size_t available = std::min<size_t>(size, data.size() - (at + 8));
            return double(available) / byteRate;
        }
        // In size_t: a chunk size near 4 GiB would wrap a 32-bit sum back
        // to this very chunk, and the walk would never end.
        at += 8 + std::size_t(size) + (size & 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> soundFileSeconds(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return soundSeconds(
        std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

std::optional<double> soundSeconds(const std::vector<std::uint8_t>& data) {
    if (data.size() >= 12 && std::memcmp(data.data(), "RIFF", 4) == 0 &&
        std::memcmp(data.data() + 8, "WAVE", 4) == 0) {
        return waveSeconds(data);
    }
    return mpegSeconds(data);
}

}  // namespace engine
