/*
 * Turns a text description into an RGBA image in one pass over its lines. The size line makes a
 * clear canvas, and each shape after it is parsed in full and painted at once over what is there,
 * so later shapes lie on top. A shape is just a test of whether a point is inside, and one painter
 * samples them all. The first bad line ends the work, and no partly painted image is returned.
 */
#include "tools/orvex-image/ImageDescription.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

namespace orvex::image
{
namespace
{
// Bounds the canvas at 1024 x 1024 x 4 bytes, 4 MiB. The error text in PaintDescription spells out
// the number and must change with it.
constexpr int kMaxSide = 1024;
constexpr int kSamples = 4;

struct Colour
{
    float channel[4];
};

bool ParseColour(const std::string& text, Colour& colour)
{
    // Checked before std::stoul, which throws when it finds no digits and stops early at a wrong
    // character.
    if (text.size() != 8 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    for (int i = 0; i < 4; ++i)
        colour.channel[i] = static_cast<float>(std::stoul(text.substr(i * 2, 2), nullptr, 16)) / 255.0f;
    return true;
}

// Reads exactly `count` finite numbers and the colour after them.
bool ReadShape(std::istringstream& words, size_t count, std::vector<float>& numbers, Colour& colour)
{
    numbers.clear();
    std::string word;
    for (size_t i = 0; i < count; ++i)
    {
        if (!(words >> word))
            return false;
        char* end = nullptr;
        const float value = std::strtof(word.c_str(), &end);
        // strtof accepts "inf" and "nan" and stops at the first odd character, hence the tests of
        // both value and end.
        if (end == word.c_str() || *end != '\0' || !std::isfinite(value) || std::fabs(value) > 1e6f)
            return false;
        numbers.push_back(value);
    }
    std::string rest;
    return words >> word && ParseColour(word, colour) && !(words >> rest);
}

float DistanceToSegment(float x, float y, float x0, float y0, float x1, float y1)
{
    const float dx = x1 - x0, dy = y1 - y0;
    const float length = dx * dx + dy * dy;
    // t is the nearest point's place along the segment; clamping it to the ends rounds them. From
    // (0,0) to (10,0), the point (13,4) has t 1.3, held to 1, and distance 5. Equal ends leave t
    // at 0, which makes a dot.
    const float t = length > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / length, 0.0f, 1.0f) : 0.0f;
    return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
}

// Paints the colour over every pixel in proportion to the samples inside.
void Paint(foundation::RgbaImage& image, const Colour& colour, const std::function<bool(float, float)>& inside)
{
    for (int row = 0; row < image.height; ++row)
    {
        for (int column = 0; column < image.width; ++column)
        {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    hits += inside(column + (sx + 0.5f) / kSamples, row + (sy + 0.5f) / kSamples);
            if (hits == 0)
                continue;
            const float coverage = colour.channel[3] * static_cast<float>(hits) / (kSamples * kSamples);
            uint8_t* pixel = &image.rgba[(static_cast<size_t>(row) * image.width + column) * 4];
            const float below = pixel[3] / 255.0f;
            const float out = coverage + below * (1.0f - coverage);
            for (int c = 0; c < 3; ++c)
            {
                // Stored colours are not multiplied by alpha, so the blend is divided by the
                // resulting alpha. Opaque red with 8 of 16 samples on a clear pixel has coverage
                // 0.5, red 0.5 / 0.5 = 1, stored as 255, and alpha 128. The floor avoids 0 / 0
                // when a colour of alpha 00 meets a clear pixel.
                const float mixed =
                    (colour.channel[c] * coverage + pixel[c] / 255.0f * below * (1.0f - coverage)) / std::max(out, 1e-6f);
                pixel[c] = static_cast<uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255.0f));
            }
            pixel[3] = static_cast<uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255.0f));
        }
    }
}
} // namespace

std::optional<foundation::RgbaImage> PaintDescription(const std::string& text, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    std::optional<foundation::RgbaImage> image;
    std::vector<float> n;
    Colour colour{};
    while (std::getline(lines, line))
    {
        // Blank and comment lines count too, so the number matches the file.
        ++number;
        const size_t comment = line.find('#');
        if (comment != std::string::npos)
            line.erase(comment);
        std::istringstream words(line);
        std::string shape;
        if (!(words >> shape))
            continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (shape == "size")
        {
            int width = 0, height = 0;
            std::string rest;
            if (image || !(words >> width >> height) || (words >> rest) || width < 1 || height < 1 ||
                width > kMaxSide || height > kMaxSide)
            {
                error = where + "expected one 'size WIDTH HEIGHT' first, each 1 to 1024";
                return std::nullopt;
            }
            image.emplace();
            image->width = width;
            image->height = height;
            image->rgba.assign(static_cast<size_t>(width) * height * 4, 0);
            continue;
        }
        if (!image)
        {
            error = where + "the size comes first";
            return std::nullopt;
        }
        // Bad arguments end in the same error as an unknown name. A ring of radius 5 and width 2
        // covers distances 4 to 6.
        if (shape == "disc" && ReadShape(words, 3, n, colour))
            Paint(*image, colour, [&](float x, float y) { return std::hypot(x - n[0], y - n[1]) <= n[2]; });
        else if (shape == "ring" && ReadShape(words, 4, n, colour))
            Paint(*image, colour, [&](float x, float y) { return std::fabs(std::hypot(x - n[0], y - n[1]) - n[2]) <= n[3] / 2; });
        else if (shape == "line" && ReadShape(words, 5, n, colour))
            Paint(*image, colour, [&](float x, float y) { return DistanceToSegment(x, y, n[0], n[1], n[2], n[3]) <= n[4] / 2; });
        else
        {
            error = where + "expected disc, ring or line with its numbers and an RRGGBBAA colour";
            return std::nullopt;
        }
    }
    if (!image)
        error = "no size";
    return image;
}
} // namespace orvex::image
