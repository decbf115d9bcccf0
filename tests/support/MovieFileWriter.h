#pragma once
// Writes movie files of our media container (platform/media/MovieContainer.h)
// for tests: each frame filled with one BGRA colour that tells it apart, or
// with the caller's pixels.

#include "platform/media/MovieContainer.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

struct MovieFileShape
{
    uint32_t width = 4;
    uint32_t height = 2;
    float frameRate = 30.0f;
    int64_t durationTicks = 90;
    int32_t timescale = 30;
    std::array<float, 6> transform{1, 0, 0, 1, 0, 0};
    bool hasAudio = false;
    std::vector<int64_t> frameTimes{0, 30, 60};
};

// The colour frame `index` is filled with, as B, G, R, A.
inline std::array<uint8_t, 4> MovieFrameColour(size_t index)
{
    return {uint8_t(10 + 40 * index), uint8_t(200 - 30 * index), uint8_t(5 * index + 1), 255};
}

template <typename T>
void AppendMovieValue(std::vector<uint8_t>& bytes, T value)
{
    const size_t at = bytes.size();
    bytes.resize(at + sizeof value);
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// The header and frame-time table; frames follow.
inline std::vector<uint8_t> MovieHeaderBytes(const MovieFileShape& shape)
{
    std::vector<uint8_t> bytes = {'O', 'X', 'M', 'V'};
    AppendMovieValue<uint32_t>(bytes, media::kMovieVersion);
    AppendMovieValue<uint32_t>(bytes, shape.width);
    AppendMovieValue<uint32_t>(bytes, shape.height);
    AppendMovieValue<float>(bytes, shape.frameRate);
    AppendMovieValue<int64_t>(bytes, shape.durationTicks);
    AppendMovieValue<int32_t>(bytes, shape.timescale);
    for (float value : shape.transform)
        AppendMovieValue<float>(bytes, value);
    bytes.push_back(shape.hasAudio ? 1 : 0);
    bytes.insert(bytes.end(), 3, 0);
    AppendMovieValue<uint32_t>(bytes, static_cast<uint32_t>(shape.frameTimes.size()));
    for (int64_t time : shape.frameTimes)
        AppendMovieValue<int64_t>(bytes, time);
    return bytes;
}

// A whole movie whose frame i is MovieFrameColour(i) everywhere.
inline std::vector<uint8_t> MovieBytes(const MovieFileShape& shape)
{
    std::vector<uint8_t> bytes = MovieHeaderBytes(shape);
    for (size_t frame = 0; frame < shape.frameTimes.size(); ++frame)
    {
        const std::array<uint8_t, 4> colour = MovieFrameColour(frame);
        for (uint64_t pixel = 0; pixel < uint64_t(shape.width) * shape.height; ++pixel)
            bytes.insert(bytes.end(), colour.begin(), colour.end());
    }
    return bytes;
}

inline bool WriteMovieFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
