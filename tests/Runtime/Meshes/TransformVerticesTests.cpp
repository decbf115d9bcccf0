#include "Runtime/Meshes/TransformVertices.h"

#include "Runtime/GfxDevice/DynamicBatching.h"
#include "Runtime/Math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

// Positions with normals alone take a loop of their own; every value it
// writes must carry the bits the per-vertex loop computes for the same
// vertex, whatever the numbers, the vertex count or the source layout.
namespace
{
float Bits(uint32_t bits)
{
    return std::bit_cast<float>(bits);
}

const float kInf = std::numeric_limits<float>::infinity();
// Signed zeros, denormals, infinities, the edges of the range and NaNs with
// payloads of their own (one signalling): which of two NaNs an operation
// hands on depends on the order of its operands.
const float kValues[] = {0.0f,
                         -0.0f,
                         1.0f,
                         -2.5f,
                         3.25e7f,
                         1e-40f,
                         -1e-40f,
                         kInf,
                         -kInf,
                         Bits(0x7FC00001),
                         Bits(0xFFC12345),
                         Bits(0x7F800123),
                         3.4028235e38f,
                         -3.4028235e38f,
                         0.1f};
constexpr size_t kValueCount = sizeof(kValues) / sizeof(kValues[0]);

struct MatrixCase
{
    const char* what;
    float data[16];
    uint32_t flags;
};

const MatrixCase kMatrices[] = {
    {"identity", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 0},
    {"negative zeros and a translation",
     {-0.0f, 2, -0.0f, 0, 0.5f, -0.0f, 3, 0, -0.0f, 1, -0.0f, 0, -0.0f, 7, -0.0f, 1},
     0},
    {"rotation, non-uniform scale, inverse transposed normals",
     {0, 2, 0, 0, -3, 0, 0, 0, 0, 0, 0.25f, 0, 10, -20, 30, 1},
     kBatchNormalsInverseTranspose},
    {"infinities times zeros", {kInf, 0, 0, 0, 0, -kInf, 0, 0, 0, 0, 1, 0, 0, 0, kInf, 1}, 0},
    {"NaN entries of their own payloads",
     {Bits(0x7FC00042), 1, 0, 0, 0, 1, Bits(0xFFC00077), 0, 0, 0, 1, 0, Bits(0x7FC00099), 0, 0, 1},
     0},
};

struct Layout
{
    const char* what;
    uint32_t stride;
    int32_t normalOffset;
    size_t misalignment; // bytes the first vertex sits past an aligned address
};

const Layout kLayouts[] = {
    {"packed", 24, 12, 0},
    {"normals after a colour, unaligned", 28, 16, 1},
    {"normals at the end of a wide stride", 40, 28, 3},
};

// Float x 3 positions at 0 and Float x 3 normals, filled from the value
// table.
std::vector<uint8_t> MakeVertices(const Layout& layout, uint32_t count, size_t seed)
{
    std::vector<uint8_t> bytes(layout.misalignment + static_cast<size_t>(layout.stride) * count + 1, 0xAB);
    for (uint32_t i = 0; i < count; ++i)
    {
        uint8_t* vertex = bytes.data() + layout.misalignment + static_cast<size_t>(i) * layout.stride;
        for (int c = 0; c < 3; ++c)
        {
            const float position = kValues[(seed + i * 7 + c * 3) % kValueCount];
            const float normal = kValues[(seed + i * 5 + c * 11 + 4) % kValueCount];
            std::memcpy(vertex + c * 4, &position, 4);
            std::memcpy(vertex + layout.normalOffset + c * 4, &normal, 4);
        }
    }
    return bytes;
}

TEST(TransformVertices, PositionsAndNormalsCarryTheBitsOfThePerVertexLoop)
{
    for (const MatrixCase& matrixCase : kMatrices)
        for (const Layout& layout : kLayouts)
            for (const uint32_t count : {0u, 1u, 3u, 4u, 7u, 9u, 65u})
            {
                const std::vector<uint8_t> bytes = MakeVertices(layout, count, count);
                const Matrix4x4f matrix(matrixCase.data);
                TransformVerticesSource source;
                source.vertices = bytes.data() + layout.misalignment;
                source.stride = layout.stride;
                source.normalOffset = layout.normalOffset;

                // A guard past the vertices shows writes beyond them.
                std::vector<uint8_t> fast(static_cast<size_t>(count) * 24 + 32, 0xCD);
                const uint8_t* fastEnd =
                    TransformVertices(fast.data(), matrix, count, source, matrixCase.flags);
                // Filling colours takes the per-vertex loop: 28 bytes a vertex.
                std::vector<uint8_t> general(static_cast<size_t>(count) * 28, 0);
                TransformVertices(general.data(), matrix, count, source, matrixCase.flags | kBatchFillColor);

                const std::string where = std::string(matrixCase.what) + ", " + layout.what + ", " +
                                          std::to_string(count) + " vertices";
                ASSERT_EQ(fastEnd, fast.data() + static_cast<size_t>(count) * 24) << where;
                for (size_t i = static_cast<size_t>(count) * 24; i < fast.size(); ++i)
                    ASSERT_EQ(fast[i], 0xCD) << where << ": written past the vertices at byte " << i;
                for (uint32_t v = 0; v < count; ++v)
                    for (int f = 0; f < 6; ++f)
                    {
                        uint32_t fastBits, generalBits;
                        std::memcpy(&fastBits, fast.data() + v * 24 + f * 4, 4);
                        std::memcpy(&generalBits, general.data() + v * 28 + f * 4, 4);
                        ASSERT_EQ(fastBits, generalBits)
                            << where << ": vertex " << v << (f < 3 ? " position " : " normal ") << f % 3;
                    }
            }
}
} // namespace
