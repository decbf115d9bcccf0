#pragma once
// A package: named graphs of typed inputs and outputs, read from the text form
// ("graph", "input", "output", layer lines, "end") that content/README.md
// describes. The linked data the linker writes is the same form with the
// "constant", "shuffle" and "select" lines only it writes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace texkit
{
// Input types and the number of components each carries.
enum InputType : int32_t
{
    kInputFloat1 = 0,
    kInputFloat2 = 1,
    kInputFloat3 = 2,
    kInputFloat4 = 3,
    kInputInt1 = 4,
    kInputImage = 5,
    kInputInt2 = 8,
    kInputInt3 = 9,
    kInputInt4 = 10,
};
int InputComponentCount(int32_t type); // 0 for a type without values
bool IsIntegerInput(int32_t type);

struct Input
{
    uint32_t id = 0;
    std::string name;
    int32_t type = kInputFloat1;
    float value[4] = {0, 0, 0, 0};
    bool constant = false; // fixed by the linker: no longer an input of the linked data
};

// A layer argument: a number, or one component of an input ("@name", "@name.2").
struct Operand
{
    float number = 0;
    std::string input;
    int component = 0;
};

enum class LayerKind
{
    Fill,     // colour
    Gradient, // direction, colour from, colour to
    Checker,  // cells, two colours
    Noise,    // cells, two colours, seeded by "$randomseed"
    Image,    // an image input, stretched over the output
};

struct Layer
{
    LayerKind kind = LayerKind::Fill;
    bool vertical = false; // gradients only
    std::vector<Operand> operands;
};

// The first layer paints, every later one multiplies. Identifiers of inputs
// and outputs are the package's: each is used once in it.
struct Output
{
    uint32_t id = 0;
    std::string name;
    std::vector<Layer> layers;
};

// One channel of a shuffled output: a channel of a source output, through
// levels (low + value * (high - low)) when its output uses them.
struct ShuffleChannel
{
    uint32_t source = 0;
    uint32_t channel = 0;
    float low = 0;
    float high = 1;
};

struct Shuffle
{
    uint32_t id = 0;
    uint32_t format = 0;
    uint32_t mipmaps = 0;
    bool levels = false;
    ShuffleChannel channels[4];
};

struct Graph
{
    std::string name;
    std::vector<Input> inputs;
    std::vector<Output> outputs;
};

struct Package
{
    std::vector<Graph> graphs;
    std::vector<Shuffle> shuffles;  // linked data only
    std::vector<uint32_t> selected; // linked data only
};

struct PackageError
{
    int line = 0;
    std::string text;
};

bool ParsePackage(std::string_view text, Package& package, PackageError& error);
std::string WritePackage(const Package& package);

const Graph* FindGraph(const Package& package, std::string_view name);
} // namespace texkit
