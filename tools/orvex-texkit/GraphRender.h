#pragma once
// One output of a package graph computed by the kit as the engine computes
// it: the package pushed, the output shuffled as it is, linked, its inputs
// set, computed. 8-bit RGBA rows from the bottom, level 0 first.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace texkit
{
struct GraphRenderRequest
{
    std::string graph;
    std::string output;                               // empty: the graph's first output
    std::map<std::string, std::vector<float>> inputs; // by input name
    int sizeLog2 = -1;                                // both sides; below 0: the graph's "$outputsize"
    bool mipmaps = false;
};

struct GraphRenderResult
{
    int width = 0;
    int height = 0;
    int mipCount = 0;
    std::vector<uint8_t> pixels;
};

// False with `error` ("line: text" for a fault of the package text).
bool RenderGraph(const std::string& package, const GraphRenderRequest& request, GraphRenderResult& result,
                 std::string& error);
} // namespace texkit
