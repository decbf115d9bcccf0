/*
 * Compares the vectorised skinning kernels with the portable skin, and the portable skin with the
 * formulas worked out in double precision. SkinFixture fills matrices, vertices and influences
 * from a seed, and Streams points a skinning call at them with the output buffer of the caller's
 * choice, so both paths run on the same input. Further tests cover the layouts the vectorised path
 * must decline, bytes the portable path has to carry over, and the matrix array product when its
 * output overwrites an input.
 */
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Meshes/SharedMeshData.h"
#include "Runtime/Meshes/Skinning/SkinKernels.h"
#include "Runtime/Meshes/Skinning/SkinStreams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kBones = 5;

// Random bones, vertices and influences for one kernel's layout; every stream
// is allocated to its exact size so that a read or write past its end is an
// address-sanitizer error.
struct SkinFixture
{
    // The same arguments give the same data, so a failing combination can be repeated. Here
    // channels is 0 for positions only, 1 with normals, and 2 with normals and tangents.
    SkinFixture(int bonesPerVertex, int channels, int vertexCount, unsigned seed)
        : bones(bonesPerVertex), channels(channels), count(vertexCount), stride(SkinKernelStride(channels))
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> value(-2.0f, 2.0f);
        std::uniform_real_distribution<float> weight(0.0f, 1.0f);
        std::uniform_int_distribution<int32_t> bone(0, kBones - 1);
        matrices.resize(kBones);
        for (Matrix4x4f& m : matrices)
        {
            for (float& f : m.m_Data)
                f = value(random);
            // The elements are stored column by column, so 3, 7, 11 and 15 form the bottom row;
            // (0, 0, 0, 1) keeps the matrix affine, as the three-row formulas in Reference assume.
            m.m_Data[3] = m.m_Data[7] = m.m_Data[11] = 0.0f;
            m.m_Data[15] = 1.0f;
        }
        const size_t bytes = static_cast<size_t>(stride) * count;
        input.reset(new uint8_t[bytes]);
        vectorOut.reset(new uint8_t[bytes]);
        portableOut.reset(new uint8_t[bytes]);
        auto* floats = reinterpret_cast<float*>(input.get());
        for (size_t i = 0; i < bytes / 4; ++i)
            floats[i] = value(random);
        // One bone is a bare 32-bit index. Two bones are 2 weights and 2 indices, 16 bytes; four
        // bones are 4 of each, 32 bytes.
        influenceBytes = static_cast<size_t>(count) * (bones == 1 ? 4 : bones == 2 ? 16 : 32);
        influences.reset(new uint8_t[influenceBytes]);
        for (int v = 0; v < count; ++v)
        {
            if (bones == 1)
            {
                const int32_t index = bone(random);
                memcpy(influences.get() + v * 4, &index, 4);
            }
            else if (bones == 2)
            {
                // Braces evaluate their elements from left to right, so the order of the random
                // draws is fixed. The weights are not made to sum to 1; the blend is a plain
                // weighted sum either way.
                BoneInfluence2 influence{{weight(random), weight(random)}, {bone(random), bone(random)}};
                memcpy(influences.get() + v * 16, &influence, 16);
            }
            else
            {
                BoneInfluence influence{{weight(random), weight(random), weight(random), weight(random)},
                                        {bone(random), bone(random), bone(random), bone(random)}};
                memcpy(influences.get() + v * 32, &influence, 32);
            }
        }
    }

    SkinStreams Streams(uint8_t* output) const
    {
        SkinStreams streams;
        streams.matrices = matrices.data();
        streams.boneCount = kBones;
        streams.influences = influences.get();
        streams.bonesPerVertex = bones;
        streams.input = input.get();
        streams.output = output;
        streams.stride = stride;
        streams.vertexCount = count;
        streams.hasNormals = channels >= 1;
        streams.hasTangents = channels == 2;
        // A position and a normal take 12 bytes each and a tangent 16, so a full vertex ends at
        // byte 40. The offsets are set even when the channel flags are off.
        streams.normalOffset = 12;
        streams.tangentOffset = 24;
        return streams;
    }

    // The formulas in double precision: M = sum w M_k, p' = M (p, 1),
    // n' = M3 n, t' = (M3 t, t.w).
    std::vector<double> Reference(int vertex) const
    {
        double m[16] = {};
        // Adds one bone's matrix, scaled by its weight, to the blended matrix m.
        auto add = [&](int32_t index, double w)
        {
            for (int e = 0; e < 16; ++e)
                m[e] += w * matrices[index].m_Data[e];
        };
        const uint8_t* record = influences.get();
        if (bones == 1)
        {
            int32_t index;
            memcpy(&index, record + vertex * 4, 4);
            add(index, 1.0);
        }
        else if (bones == 2)
        {
            BoneInfluence2 influence;
            memcpy(&influence, record + vertex * 16, 16);
            for (int k = 0; k < 2; ++k)
                add(influence.boneIndex[k], influence.weight[k]);
        }
        else
        {
            BoneInfluence influence;
            memcpy(&influence, record + vertex * 32, 32);
            for (int k = 0; k < 4; ++k)
                add(influence.boneIndex[k], influence.weight[k]);
        }
        // Read from the untouched input, so the reference does not depend on either skin's output.
        const float* in = reinterpret_cast<const float*>(input.get() + vertex * stride);
        std::vector<double> out;
        // Row r uses m[r], m[4 + r], m[8 + r] and m[12 + r]. The last is the translation: w = 1
        // applies it to positions and w = 0 leaves it out for directions.
        auto transform = [&](const float* v, double w)
        {
            for (int r = 0; r < 3; ++r)
                out.push_back(m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2] + m[12 + r] * w);
        };
        transform(in, 1.0);
        if (channels >= 1)
            transform(in + 3, 0.0);
        if (channels == 2)
        {
            transform(in + 6, 0.0);
            // Tangent w is passed through, so a vertex yields 3, 6 or 10 numbers depending on its
            // channels.
            out.push_back(in[9]);
        }
        return out;
    }

    // Influences per vertex (1, 2 or 4), not the number of matrices, which is kBones.
    int bones;
    int channels;
    int count;
    int stride;
    std::vector<Matrix4x4f> matrices;
    std::unique_ptr<uint8_t[]> input;
    std::unique_ptr<uint8_t[]> vectorOut;
    std::unique_ptr<uint8_t[]> portableOut;
    std::unique_ptr<uint8_t[]> influences;
    size_t influenceBytes = 0;
};

TEST(SkinKernels, EveryKernelGivesThePortableSkinsBitsAndTheFormulas)
{
    for (int bones : {1, 2, 4})
        for (int channels = 0; channels < 3; ++channels)
            for (int count : {1, 2, 33})
            {
                SCOPED_TRACE(testing::Message() << bones << " bones, channels " << channels << ", " << count
                                                << " vertices");
                SkinFixture fixture(bones, channels, count, static_cast<unsigned>(bones * 100 + channels * 10 + count));
                ASSERT_TRUE(SkinVectorized(fixture.Streams(fixture.vectorOut.get())));
                SkinPortable(fixture.Streams(fixture.portableOut.get()));
                const size_t bytes = static_cast<size_t>(fixture.stride) * count;
                // Compares bits, not values within a tolerance; the check against the formulas
                // below then covers both outputs although it reads only the portable one.
                EXPECT_EQ(memcmp(fixture.vectorOut.get(), fixture.portableOut.get(), bytes), 0);
                for (int v = 0; v < count; ++v)
                {
                    const std::vector<double> expected = fixture.Reference(v);
                    const float* got = reinterpret_cast<const float*>(fixture.portableOut.get() + v * fixture.stride);
                    for (size_t i = 0; i < expected.size(); ++i)
                        EXPECT_LE(std::fabs(got[i] - expected[i]), 1e-5 * std::max(1.0, std::fabs(expected[i])))
                            << "vertex " << v << " float " << i;
                }
            }
}

TEST(SkinKernels, OddLayoutsAreLeftToThePortableSkin)
{
    // Four bones with normals and tangents is a layout the kernels do take, so each refusal below
    // comes from what is changed in its copy.
    SkinFixture fixture(4, 2, 3, 7);
    SkinStreams tangentsOnly = fixture.Streams(fixture.vectorOut.get());
    tangentsOnly.hasNormals = false;
    EXPECT_FALSE(SkinVectorized(tangentsOnly));
    SkinStreams wide = fixture.Streams(fixture.vectorOut.get());
    wide.stride = 44;
    // Two vertices at stride 44 need 88 bytes, which stays inside buffers made for three full
    // vertices of 40 bytes.
    wide.vertexCount = 2;
    EXPECT_FALSE(SkinVectorized(wide));
    SkinStreams threeBones = fixture.Streams(fixture.vectorOut.get());
    threeBones.bonesPerVertex = 3;
    EXPECT_FALSE(SkinVectorized(threeBones));
}

TEST(SkinKernels, PortableSkinOfTangentsWithoutNormalsKeepsTheOtherBytes)
{
    // Position at 0, tangent at 12, 4 bytes of something else at 28.
    constexpr int kStride = 32;
    Matrix4x4f bone;
    bone.SetTranslate(Vector3f(1.0f, 2.0f, 3.0f));
    // Position (1, 1, 1), then tangent (0.5, 0.25, 0) with w = -1. Only these 7 floats are copied;
    // the marker takes the place of the eighth.
    const float vertex[8] = {1, 1, 1, 0.5f, 0.25f, 0, -1, 0};
    uint32_t marker = 0xDEADBEEF;
    uint8_t input[kStride];
    memcpy(input, vertex, 28);
    memcpy(input + 28, &marker, 4);
    // Zeroed, so the marker can turn up in the output only if the skin copies it there.
    uint8_t output[kStride] = {};
    const int32_t influence = 0;
    SkinStreams streams;
    streams.matrices = &bone;
    streams.boneCount = 1;
    streams.influences = &influence;
    streams.bonesPerVertex = 1;
    streams.input = input;
    streams.output = output;
    streams.stride = kStride;
    streams.vertexCount = 1;
    streams.hasTangents = true;
    streams.tangentOffset = 12;
    SkinPortable(streams);
    float result[7];
    memcpy(result, output, 28);
    // The translation (1, 2, 3) takes (1, 1, 1) to (2, 3, 4).
    EXPECT_EQ(result[0], 2.0f);
    EXPECT_EQ(result[2], 4.0f);
    EXPECT_EQ(result[3], 0.5f) << "a direction is not moved";
    EXPECT_EQ(result[6], -1.0f) << "tangent w is kept";
    uint32_t copied;
    memcpy(&copied, output + 28, 4);
    EXPECT_EQ(copied, marker);
}

TEST(SkinKernels, MatrixArrayWithBaseInPlaceEqualsASeparateOutput)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> value(-3.0f, 3.0f);
    std::vector<Matrix4x4f> base(1), a(6), b(6);
    for (std::vector<Matrix4x4f>* list : {&base, &a, &b})
        for (Matrix4x4f& m : *list)
            for (float& f : m.m_Data)
                f = value(random);
    // The expected last element is base * a[5] * b[5], multiplied from the left. The order matters
    // for a comparison of bits, as float products grouped differently can round differently.
    Matrix4x4f baseA, last;
    MultiplyMatrices4x4(base[0], a[5], baseA);
    MultiplyMatrices4x4(baseA, b[5], last);
    std::vector<Matrix4x4f> separate(6);
    // Has to run before the in-place call, which overwrites a, the input of both.
    MultiplyMatrixArrayWithBase4x4(base[0], a.data(), b.data(), separate.data(), 6);
    // The output is a itself, so each product must have read its a element before storing over it.
    MultiplyMatrixArrayWithBase4x4(base[0], a.data(), b.data(), a.data(), 6);
    EXPECT_EQ(memcmp(a.data(), separate.data(), sizeof(Matrix4x4f) * 6), 0);
    EXPECT_EQ(memcmp(&separate[5], &last, sizeof(Matrix4x4f)), 0);
}
} // namespace
