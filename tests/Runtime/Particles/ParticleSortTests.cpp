#include "Runtime/Particles/Rendering/ParticleSort.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{

// Stand-in buffer: each particle carries its original index so the final
// order shows which particle went where.
struct Particles
{
    std::vector<Vector3f> position;
    std::vector<float> lifetimePercent;
    std::vector<int> original;
    int swaps = 0;
};

void SwapParticles(void* buffer, size_t i, size_t j)
{
    Particles& p = *static_cast<Particles*>(buffer);
    std::swap(p.position[i], p.position[j]);
    std::swap(p.lifetimePercent[i], p.lifetimePercent[j]);
    std::swap(p.original[i], p.original[j]);
    ++p.swaps;
}

Particles Make(std::vector<Vector3f> positions, std::vector<float> ages)
{
    Particles p;
    p.position = std::move(positions);
    p.lifetimePercent = std::move(ages);
    for (size_t i = 0; i < p.position.size(); ++i)
        p.original.push_back(static_cast<int>(i));
    return p;
}

// A camera at the origin looking down -z, particle space = world space.
ParticleSortPlane CameraAtOrigin()
{
    Matrix4x4f identity;
    return MakeParticleSortPlane(identity, identity);
}

void Sort(ParticleSortMode mode, Particles& p, const ParticleSortPlane& plane = CameraAtOrigin())
{
    SortParticles(mode, plane, {p.position.data(), p.lifetimePercent.data(), p.position.size()}, &SwapParticles,
                  &p);
}

TEST(ParticleSortTest, EachModeOrdersByItsKey)
{
    const std::vector<Vector3f> positions = {{0, 0, -5}, {0, 0, -20}, {0, 0, -1}, {0, 0, -10}};
    const std::vector<float> ages = {30, 90, 10, 60};
    const struct
    {
        ParticleSortMode mode;
        std::vector<int> order;
    } cases[] = {
        {kParticleSortNone, {0, 1, 2, 3}},
        {kParticleSortFarthestFirst, {1, 3, 0, 2}},
        {kParticleSortYoungestDrawnFirst, {2, 0, 3, 1}},
        {kParticleSortOldestDrawnFirst, {1, 3, 0, 2}},
        // Not a sort mode: left as it is.
        {static_cast<ParticleSortMode>(7), {0, 1, 2, 3}},
    };
    for (const auto& c : cases)
    {
        Particles p = Make(positions, ages);
        Sort(c.mode, p);
        EXPECT_EQ(p.original, c.order) << "mode " << c.mode;
        // Every channel moved with its particle.
        for (size_t i = 0; i < p.original.size(); ++i)
            EXPECT_EQ(p.lifetimePercent[i], ages[p.original[i]]);
    }
}

TEST(ParticleSortTest, ParticlesAtOrBehindTheCameraComeLastInBufferOrder)
{
    Particles p = Make({{0, 0, 3}, {0, 0, -2}, {0, 0, 0}, {0, 0, -8}, {0, 0, 1}}, {0, 0, 0, 0, 0});
    Sort(kParticleSortFarthestFirst, p);
    EXPECT_EQ(p.original, (std::vector<int>{3, 1, 0, 2, 4}));
}

TEST(ParticleSortTest, EqualKeysKeepTheirBufferOrder)
{
    // Enough particles that a sort would leave insertion sort behind.
    std::vector<float> ages;
    for (int i = 0; i < 200; ++i)
        ages.push_back(static_cast<float>((i * 7) % 3) * 25.0f);
    Particles p = Make(std::vector<Vector3f>(ages.size()), ages);
    Sort(kParticleSortOldestDrawnFirst, p);
    for (size_t i = 1; i < p.original.size(); ++i)
    {
        ASSERT_GE(p.lifetimePercent[i - 1], p.lifetimePercent[i]);
        if (p.lifetimePercent[i - 1] == p.lifetimePercent[i])
        {
            EXPECT_LT(p.original[i - 1], p.original[i]) << "at " << i;
        }
    }
}

TEST(ParticleSortTest, TheDistanceIsMeasuredFromTheCameraAlongItsViewAxis)
{
    // Camera at x = 10 looking down -x: camera z is world +x.
    Matrix4x4f worldToCamera;
    worldToCamera.SetBasisTransposed({0, 0, -1}, {0, 1, 0}, {1, 0, 0});
    worldToCamera.Translate({-10, 0, 0});
    Matrix4x4f cameraToWorld;
    InvertMatrix4x4Affine(worldToCamera, cameraToWorld);
    const ParticleSortPlane plane = MakeParticleSortPlane(worldToCamera, cameraToWorld);

    EXPECT_FLOAT_EQ(ParticleDistanceSortKey(plane, {4, 7, 0}), -6.0f);
    // A far sideways offset does not count.
    Particles p = Make({{8, 0, 0}, {0, 100, 100}, {5, 0, 0}}, {0, 0, 0});
    Sort(kParticleSortFarthestFirst, p, plane);
    EXPECT_EQ(p.original, (std::vector<int>{1, 2, 0}));
}

TEST(ParticleSortTest, EachMisplacedParticleIsSwappedOnceAlongItsCycle)
{
    // Reversing five particles: two 2-cycles and a fixed point.
    Particles p = Make(std::vector<Vector3f>(5), {10, 20, 30, 40, 50});
    Sort(kParticleSortOldestDrawnFirst, p);
    EXPECT_EQ(p.original, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(p.swaps, 2);

    // A 3-cycle takes two.
    Particles q = Make(std::vector<Vector3f>(3), {10, 30, 20});
    Sort(kParticleSortOldestDrawnFirst, q);
    EXPECT_EQ(q.original, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(q.swaps, 2);
}

TEST(ParticleSortTest, ALargeBufferSortsThroughTheTemporaryAllocator)
{
    // 8 bytes per record: 1,000 particles need more than the stack scratch.
    std::vector<float> ages;
    for (int i = 0; i < 1000; ++i)
        ages.push_back(static_cast<float>((i * 37) % 1000) * 0.1f);
    Particles p = Make(std::vector<Vector3f>(1000), ages);
    Sort(kParticleSortOldestDrawnFirst, p);
    for (size_t i = 1; i < p.lifetimePercent.size(); ++i)
        EXPECT_GE(p.lifetimePercent[i - 1], p.lifetimePercent[i]);
}

} // namespace
