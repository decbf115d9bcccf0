// Billboards: the quads of 100,000 particles written by the particle quad
// generator, against a plain loop writing the same vertices from the same
// camera axes.
#include "Runtime/Particles/Rendering/ParticleQuadGeometry.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{

constexpr size_t kParticles = 100000;

struct BillboardScene
{
    BillboardScene()
    {
        for (size_t i = 0; i < kParticles; ++i)
        {
            position.emplace_back(float(i % 100) * 0.1f, float(i / 100 % 100) * 0.1f, -5.0f - float(i / 10000));
            rotation.push_back(0.0f);
            size.push_back(0.2f + float(i % 7) * 0.01f);
            color.push_back(ColorRGBA32(255, uint8_t(i), 128, 255));
        }
        params.maxSizeSlope = -0.4f * settings.maxParticleSize / 0.3f;
        CompleteParticleRenderParams(params, settings, false);
        // Nothing turns these particles: the job finds they share a rotation.
        params.sameRotation = true;
        source.position = position.data();
        source.rotation = rotation.data();
        source.count = kParticles;
        arrays.color = color.data();
        arrays.size = size.data();
        arrays.count = kParticles;
        out.resize(4 * kParticles);
    }

    ParticleRenderParams params;
    ParticleRendererSettings settings;
    std::vector<Vector3f> position;
    std::vector<float> rotation;
    std::vector<float> size;
    std::vector<ColorRGBA32> color;
    ParticleGeometrySource source;
    ParticleRenderArrays arrays;
    std::vector<ParticleVertex> out;
};

BillboardScene& Scene()
{
    static BillboardScene scene;
    return scene;
}

void BillboardsOurs(benchmark::State& state)
{
    BillboardScene& s = Scene();
    for (auto _ : state)
    {
        GenerateParticleQuads(s.params, s.settings, s.source, s.arrays, s.out.data());
        benchmark::DoNotOptimize(s.out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kParticles));
}
BENCHMARK(BillboardsOurs)->Name("Billboards/ours")->Unit(benchmark::kMicrosecond);

// The same corners, normals, colours and coordinates, with the camera's
// right and up axes taken once and nothing else looked at.
void BillboardsBaseline(benchmark::State& state)
{
    BillboardScene& s = Scene();
    const ParticleRenderParams& p = s.params;
    const Vector3f right = p.cameraToWorld.GetAxisX();
    const Vector3f up = p.cameraToWorld.GetAxisY();
    const Vector3f corner[4] = {up - right, right + up, right - up, -(right + up)};
    Vector3f normal[4];
    for (int k = 0; k < 4; ++k)
        normal[k] = p.normalBase + p.normalBend * (corner[k] / Magnitude(corner[k]));
    const Vector2f uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (auto _ : state)
    {
        ParticleVertex* out = s.out.data();
        for (size_t i = 0; i < kParticles; ++i, out += 4)
        {
            const Vector3f& local = s.position[i];
            const Vector3f world = p.particleToWorld.MultiplyPoint3(local);
            const Matrix4x4f& m = p.particleToCamera;
            const float z = m.Get(2, 0) * local.x + m.Get(2, 1) * local.y + m.Get(2, 2) * local.z + m.Get(2, 3);
            const float upper = z * p.maxSizeSlope + p.maxSizeOffset;
            float h = 0.5f * std::max(s.size[i], 0.0f);
            if (upper >= 0.0f)
                h = std::min(h, 0.5f * upper);
            for (int k = 0; k < 4; ++k)
            {
                out[k].position = world + h * corner[k];
                out[k].normal = normal[k];
                out[k].color = s.color[i];
                out[k].uv = uv[k];
                out[k].nextFrame = Vector4f(uv[k].x, uv[k].y, 0.0f, 0.0f);
            }
        }
        benchmark::DoNotOptimize(s.out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kParticles));
}
BENCHMARK(BillboardsBaseline)->Name("Billboards/baseline")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
