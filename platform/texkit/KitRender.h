#pragma once
// Painting a graph's outputs: colours as floats, then 8-bit RGBA with an
// optional box-filtered mip chain. Rows count from the bottom (row 0 at v = 0).

#include "platform/texkit/KitPackage.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace texkit
{
// The value each input of a graph has for one computation, by name; inputs
// missing from it keep their package values.
using InputValues = std::map<std::string, std::array<float, 4>>;

InputValues DefaultInputValues(const Graph& graph);

// The picture an image input holds: 8-bit RGBA, rows from the bottom.
struct InputImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};
using InputImages = std::map<std::string, InputImage>;

// The largest side the kit paints, as a base-2 logarithm.
constexpr int kMaximumSizeLog2 = 12;

// width * height colours, four floats each, each channel in [0, 1]. An image
// layer of an input without a picture paints transparent black.
std::vector<float> PaintOutput(const Output& output, const InputValues& values, const InputImages& images,
                               int width, int height);

uint8_t QuantizeChannel(float value);

int MipLevelCount(int width, int height);

// Appends the levels below the first (width x height) of `pixels`, down to 1 x 1.
void AppendMipChain(std::vector<uint8_t>& pixels, int width, int height);
} // namespace texkit
