// 4×4 matrix products and box transforms: the engine's kernels against the
// straightforward loops a reader would write first.

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Matrix4x4.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
// Times the engine's matrix product and box transform against plain loops over arrays of 1,024
// elements. RunMultiply and RunTransform hold the shared harness and take the kernel as a
// parameter, so the engine's and the baseline version see identical inputs and the same loop. The
// inputs are built from the element index alone, before timing starts.
constexpr int kCount = 1024;

std::vector<Matrix4x4f> MakeMatrices()
{
    std::vector<Matrix4x4f> matrices(kCount);
    for (int i = 0; i < kCount; ++i)
    {
        const float f = static_cast<float>(i);
        // Element 2 gets translation (2, -2, 1) and scale (1.02, 2, 0.5). The quaternion's
        // constant parts keep its length above zero, so it can be normalized for any index.
        matrices[i].SetQVS(Vector3f(f, -f, 0.5f * f), Normalize(Quaternionf(0.1f * f, 1.0f, -0.3f, 2.0f)),
                           Vector3f(1.0f + 0.01f * f, 2.0f, 0.5f));
    }
    return matrices;
}

std::vector<AABB> MakeBoxes()
{
    std::vector<AABB> boxes(kCount);
    for (int i = 0; i < kCount; ++i)
    {
        const float f = static_cast<float>(i);
        boxes[i] = AABB(Vector3f(f, 1.0f - f, 0.25f * f), Vector3f(1.0f, 0.5f + 0.001f * f, 2.0f));
    }
    return boxes;
}

// out must be a different matrix from a and b: its entries are written while later ones still need
// the inputs.
void BaselineMultiply(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.Get(row, k) * b.Get(k, column);
            out.Get(row, column) = sum;
        }
}

// The centre is transformed as a point, and the extents by the absolute values of the matrix
// entries, which yields the box around the transformed box. A quarter turn about z takes extents
// (1, 2, 3) to (2, 1, 3); without fabs the first would come out as -2.
void BaselineTransformAABB(const AABB& box, const Matrix4x4f& m, AABB& out)
{
    Vector3f center, extent;
    for (int row = 0; row < 3; ++row)
    {
        center[row] = m.Get(row, 3);
        extent[row] = 0.0f;
        for (int k = 0; k < 3; ++k)
        {
            center[row] += m.Get(row, k) * box.m_Center[k];
            extent[row] += std::fabs(m.Get(row, k) * box.m_Extent[k]);
        }
    }
    out = AABB(center, extent);
}

template <typename Multiply>
void RunMultiply(benchmark::State& state, Multiply multiply)
{
    const std::vector<Matrix4x4f> lhs = MakeMatrices();
    std::vector<Matrix4x4f> rhs = MakeMatrices();
    std::vector<Matrix4x4f> out(kCount);
    for (auto _ : state)
    {
        // 7 and 1,024 share no factor, so every right-hand matrix is used exactly once per pass,
        // in a scattered order: 0, 7, 14, and at i = 147 it wraps to 5.
        for (int i = 0; i < kCount; ++i)
            multiply(lhs[i], rhs[(i * 7) % kCount], out[i]);
        // Exposing the pointer and then clobbering memory makes the compiler carry out the stores
        // to out, which nothing else reads.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

template <typename Transform>
void RunTransform(benchmark::State& state, Transform transform)
{
    const std::vector<Matrix4x4f> matrices = MakeMatrices();
    const std::vector<AABB> boxes = MakeBoxes();
    std::vector<AABB> out(kCount);
    for (auto _ : state)
    {
        for (int i = 0; i < kCount; ++i)
            transform(boxes[i], matrices[i], out[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
} // namespace

static void MatrixMultiplyOurs(benchmark::State& state)
{
    RunMultiply(state, MultiplyMatrices4x4);
}
static void MatrixMultiplyBaseline(benchmark::State& state)
{
    RunMultiply(state, BaselineMultiply);
}
static void AABBTransformOurs(benchmark::State& state)
{
    RunTransform(state, TransformAABB);
}
static void AABBTransformBaseline(benchmark::State& state)
{
    RunTransform(state, BaselineTransformAABB);
}

BENCHMARK(MatrixMultiplyOurs)->Name("MatrixMultiply/ours");
BENCHMARK(MatrixMultiplyBaseline)->Name("MatrixMultiply/baseline");
BENCHMARK(AABBTransformOurs)->Name("AABBTransform/ours");
BENCHMARK(AABBTransformBaseline)->Name("AABBTransform/baseline");
