// One frame of 100 particle systems of about 1,000 particles each: through
// the manager, whose jobs spread the systems over every worker, against the
// same systems prepared, stepped and finished in turn on one thread. And the
// quads of 100,000 particles written by the particle quad generator, against
// a plain loop writing the same vertices from the same camera axes. And
// 10,000 legacy particles aged, coloured, pushed and turned by the legacy
// animator, against a plain loop of the same arithmetic over the same records.
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/ParticleColorMath.h"
#include "Runtime/Particles/ParticleFrameServices.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemManager.h"
#include "Runtime/Particles/ParticlesClassList.h"
#include "Runtime/Particles/Rendering/ParticleQuadGeometry.h"
#include "Runtime/Transform/RuntimeSceneManager.h"
#include "Runtime/Transform/Transform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Runs three pairs of cases, each pair sharing one scene object that is built on first use and
// kept until the process ends. World() also brings up the class tables, an empty scene and the job
// system, so the legacy scene calls it before it produces its animator, while the quad scene just
// fills plain arrays. The two frame cases step the same systems, one carrying on from where the
// other stopped. The quad cases share an output buffer, and the legacy cases each advance their
// own copy of the particles. Set-up happens before the timed loops.
constexpr int kSystemCount = 100;
constexpr float kFrame = 1.0f / 60.0f;

// Returns the same values at every call, so manager frames do not depend on the wall clock. The
// first value is the kFrame that SerialFrame passes by hand, which keeps the two paths on one step
// length.
ParticleFrameTime Clock()
{
    return ParticleFrameTime{kFrame, 0.02f, 0.0};
}

// The result is a plain Object pointer that callers static_cast without a check, so the class ID
// passed in and the type cast to must be changed together.
Object* Produce(int32_t classID)
{
    return Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
}

// The systems, filled to their steady count of about 1,000 particles: 1,000
// a second living one second, thrown out of a cone under gravity.
struct ParticleWorld
{
    // Start-up runs first because the objects in the loop below are produced by class ID. Both
    // class lists are registered before the derivation matrix is built and before the class
    // callbacks run. Keep that order when adding a class list.
    ParticleWorld()
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterParticleClasses();
        BuildClassDerivationMatrix();
        RegisterMessageIdentifiers();
        InitializeMessageHandlers();
        RunClassInitCallbacks();
        BuildMessageHandlerTable();
        RunClassPostInitCallbacks();
        GetRuntimeSceneManager().CreateAndActivateEmptyScene();
        // Set before the warm-up frames at the end of this constructor, so that they too run on
        // the fixed clock.
        SetParticleFrameTimeSource(&Clock);
        JobSystem::Create("particles", "particle worker");
        for (int i = 0; i < kSystemCount; ++i)
        {
            GameObject& gameObject = *static_cast<GameObject*>(Produce(ClassID::GameObject));
            gameObject.Reset();
            Transform& transform = *static_cast<Transform*>(Produce(ClassID::Transform));
            transform.Reset();
            gameObject.AddComponentInternal(&transform);
            gameObject.Activate();
            // Lays the systems out on a 10 by 10 grid: system 37 stands at x 7, z 3.
            transform.SetPosition(Vector3f(float(i % 10), 0.0f, float(i / 10)));
            ParticleSystem& system = *static_cast<ParticleSystem*>(Produce(ClassID::ParticleSystem));
            system.GetSettings().playOnAwake = false;
            // Seeds run from 1 to 100, so systems differ from one another but get the same seeds
            // in each process.
            system.GetSettings().randomSeed = uint32_t(i + 1);
            gameObject.AddComponentInternal(&system);
            system.GetEmissionModule().GetRate().scalar = 1000.0f;
            system.GetEmissionModule().GetRate().Rebuild();
            system.GetInitialModule().gravityModifier = 1.0f;
            // Equals the rate of 1,000 a second times the one-second life, so the cap sits right
            // at the steady count.
            system.GetInitialModule().maxNumParticles = 1000;
            // The settings above are written before the system awakes. As playOnAwake is off, the
            // explicit Play below is what starts it.
            system.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
            system.Play();
            systems.push_back(&system);
        }
        // 90 frames of 1/60 s are 1.5 s, longer than the one-second life, so births and deaths
        // balance before timing begins.
        for (int frame = 0; frame < 90; ++frame)
            ManagerFrame();
    }

    // Static because it goes through the global manager and does not use the systems list. Begin
    // and End must stay paired within a frame.
    static void ManagerFrame()
    {
        ParticleSystemManager& manager = *GetParticleSystemManagerPtr();
        manager.BeginUpdateAll();
        manager.EndUpdateAll();
    }

    // Takes one system through prepare, update and finish before touching the next, all on the
    // calling thread.
    void SerialFrame()
    {
        for (ParticleSystem* system : systems)
        {
            // Raised on each pass, so the loop does not depend on what an earlier frame left in
            // the flag.
            system->GetState().deferSubEmission = true;
            system->PrepareUpdate(kFrame, false);
            system->Update(system->GetParticles(), kFrame, false, false, 0);
            system->FinishUpdate();
        }
    }

    // Sums the live counts at the moment of the call. The cases call it after their loops, so the
    // counter shows the last frame and not an average.
    size_t ParticleCount() const
    {
        size_t count = 0;
        for (const ParticleSystem* system : systems)
            count += system->GetParticleCount();
        return count;
    }

    std::vector<ParticleSystem*> systems;
};

// The static is built on the first call and reused afterwards. This matters because the library
// may call a case several times while it settles on an iteration count, and the start-up above
// must not be repeated.
ParticleWorld& World()
{
    static ParticleWorld world;
    return world;
}

void FrameUpdateOurs(benchmark::State& state)
{
    ParticleWorld& world = World();
    for (auto _ : state)
        ParticleWorld::ManagerFrame();
    state.counters["workers"] = double(GetJobWorkerCount());
    state.counters["particles"] = double(world.ParticleCount());
}

void FrameUpdateBaseline(benchmark::State& state)
{
    ParticleWorld& world = World();
    for (auto _ : state)
        world.SerialFrame();
    // Zero marks that the calling thread does the stepping, although the job system created by
    // World() still exists.
    state.counters["workers"] = 0.0;
    state.counters["particles"] = double(world.ParticleCount());
}
} // namespace

BENCHMARK(FrameUpdateOurs)->Name("FrameUpdate/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameUpdateBaseline)->Name("FrameUpdate/baseline")->Unit(benchmark::kMicrosecond);

namespace
{

constexpr size_t kParticles = 100000;

struct BillboardScene
{
    BillboardScene()
    {
        for (size_t i = 0; i < kParticles; ++i)
        {
            // A 100 by 100 grid with 0.1 between neighbours, in ten layers from z -5 to -14.
            // Particle 23456 lands at x 5.6, y 3.4, z -7.
            position.emplace_back(float(i % 100) * 0.1f, float(i / 100 % 100) * 0.1f,
                                  -5.0f - float(i / 10000));
            rotation.push_back(0.0f);
            size.push_back(0.2f + float(i % 7) * 0.01f);
            color.push_back(ColorRGBA32(255, uint8_t(i), 128, 255));
        }
        // The slope is negative because points in front of the camera have negative z: their
        // product is a size limit that grows with distance. With maxParticleSize at 0.3 the slope
        // is -0.4, and z -5 gives a limit of 2 before the offset.
        params.maxSizeSlope = -0.4f * settings.maxParticleSize / 0.3f;
        CompleteParticleRenderParams(params, settings, false);
        // Nothing turns these particles: the job finds they share a rotation.
        params.sameRotation = true;
        // These are raw pointers into the vectors, taken once filling is done. Growing a vector
        // later, or copying the scene, would leave them pointing at the wrong storage.
        source.position = position.data();
        source.rotation = rotation.data();
        source.count = kParticles;
        arrays.color = color.data();
        arrays.size = size.data();
        arrays.count = kParticles;
        // Sized in advance, four vertices to a particle, because both cases write through a bare
        // pointer and cannot grow it.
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
    // Corners run top left, top right, bottom right, bottom left, and the uv table below follows
    // the same order. They are offsets for a half size of 1, scaled per particle by h.
    const Vector3f corner[4] = {up - right, right + up, right - up, -(right + up)};
    Vector3f normal[4];
    // Normals depend on the corner and the camera but not on the particle, so four are enough for
    // the whole run.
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
            // Only the depth in camera space is needed, so just the third row of the matrix is
            // multiplied out.
            const float z =
                m.Get(2, 0) * local.x + m.Get(2, 1) * local.y + m.Get(2, 2) * local.z + m.Get(2, 3);
            const float upper = z * p.maxSizeSlope + p.maxSizeOffset;
            // A negative size becomes zero and collapses the quad to a point. Size 0.2 gives h
            // 0.1, which is then cut to half the limit. A negative limit is ignored.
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

namespace
{
constexpr size_t kLegacyParticles = 10000;

// Particles that outlive any run, an animator with colour, force, random
// force, damping, growth and a rotation axis on, and the state they share.
struct LegacyScene
{
    LegacyScene()
    {
        // Called for its side effect: the class tables must be in place before Produce can make
        // the animator.
        World();
        animator = static_cast<ParticleAnimator*>(Produce(ClassID::ParticleAnimator));
        animator->force = Vector3f(0.0f, -9.8f, 0.0f);
        animator->rndForce = Vector3f(1.0f, 2.0f, 1.0f);
        animator->damping = 0.8f;
        animator->sizeGrow = 0.01f;
        animator->worldRotationAxis = Vector3f(0.0f, 0.5f, 0.0f);
        state.maxSize = 1.0f;
        state.maxEnergy = 1e9f;
        state.useWorldSpace = true;
        for (size_t i = 0; i < kLegacyParticles; ++i)
        {
            Particle p{};
            p.position = Vector3f(float(i % 100), 0.0f, float(i / 100));
            p.velocity = Vector3f(0.0f, 1.0f + float(i % 7), 0.0f);
            p.size = 0.5f;
            p.angularVelocity = 1.0f;
            // Floats near 1e9 are 64 apart, so taking 1/60 away leaves the value unchanged and no
            // particle dies, however many passes are timed.
            p.energy = 1e9f;
            p.startEnergy = 1e9f + float(i);
            p.color = 0xFFFFFFFFu;
            // Both arrays start equal but are separate, since each case moves its particles on and
            // neither array is reset between passes.
            ours.push_back(p);
            baseline.push_back(p);
        }
    }

    ParticleAnimator* animator = nullptr;
    ParticleEmitterState state;
    ParticleArray ours;
    ParticleArray baseline;
};

LegacyScene& Legacy()
{
    static LegacyScene scene;
    return scene;
}

void LegacyAnimatorOurs(benchmark::State& state)
{
    LegacyScene& s = Legacy();
    for (auto _ : state)
    {
        s.animator->Update(s.ours, s.state, kFrame);
        benchmark::DoNotOptimize(s.ours.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(s.ours.size()));
}
BENCHMARK(LegacyAnimatorOurs)->Name("LegacyAnimator/ours")->Unit(benchmark::kMicrosecond);

// The same ageing, key blend, three draws, damping, force, turn, motion,
// growth, spin and bounds, with the per-frame factors taken once.
void LegacyAnimatorBaseline(benchmark::State& state)
{
    LegacyScene& s = Legacy();
    const ParticleAnimator& a = *s.animator;
    ParticleRandom random;
    // Reseeded at each call of the case, so the draws start from the same point even though the
    // particles carry on from the previous call.
    random.SetSeed(2);
    for (auto _ : state)
    {
        const float dt = kFrame;
        const Vector3f turn = a.worldRotationAxis * dt;
        // Damping and growth are per-second factors, so the frame's share is a power: 0.8 to the
        // 1/60 is about 0.9963, and sixty frames multiply back to 0.8.
        const float damp = std::pow(a.damping, dt);
        const float grow = std::pow(1.0f + a.sizeGrow, dt);
        const Vector3f pushed = a.force * dt;
        const Vector3f amplitude = a.rndForce * dt;
        const float inf = std::numeric_limits<float>::infinity();
        // Starting inverted lets the first particle set both bounds. An empty array would leave
        // them inverted.
        Vector3f low(inf, inf, inf);
        Vector3f high(-inf, -inf, -inf);
        ParticleArray& particles = s.baseline;
        // No increment here, because a removal fills slot i with the last particle, which must
        // then be aged in its turn.
        for (size_t i = 0; i < particles.size();)
        {
            Particle& p = particles[i];
            p.energy -= dt;
            if (p.energy <= 0.0f)
            {
                p = particles.back();
                particles.pop_back();
                continue;
            }
            // Four spans join five colour keys. The cap just below 4 keeps key at 3 or less, so 3
            // - key never goes negative. Half the energy left gives u 2, key 2, and a blend of
            // colours 2 and 1 with weight 0.
            const float u = std::min(4.0f * p.energy / p.startEnergy, 4.0f - 0.00001f);
            const int key = int(u);
            p.color = Lerp8(a.colorAnimation[4 - key], a.colorAnimation[3 - key],
                            uint32_t(std::lround((u - float(key)) * 255.0f)));
            const float f1 = random.NextFloat();
            const float f2 = random.NextFloat();
            const float f3 = random.NextFloat();
            // Maps a draw from 0 to 1 onto plus to minus the amplitude: 0 gives the full positive
            // push, 0.5 none.
            const Vector3f r(amplitude.x * (1.0f - 2.0f * f1), amplitude.y * (1.0f - 2.0f * f2),
                             amplitude.z * (1.0f - 2.0f * f3));
            // Damping touches the old velocity alone; this frame's force and random push are added
            // undamped.
            const Vector3f v = damp * p.velocity + pushed + r;
            // Adding the cross product approximates a rotation, close enough for a turn of about
            // 0.008 radians a frame.
            p.velocity = v + Cross(turn, v);
            // Uses the velocity just computed, so the order of these two lines affects the path.
            p.position += p.velocity * dt;
            p.size *= grow;
            p.rotation += p.angularVelocity * dt;
            low = Vector3f(std::fmin(low.x, p.position.x), std::fmin(low.y, p.position.y),
                           std::fmin(low.z, p.position.z));
            high = Vector3f(std::fmax(high.x, p.position.x), std::fmax(high.y, p.position.y),
                            std::fmax(high.z, p.position.z));
            ++i;
        }
        benchmark::DoNotOptimize(particles.data());
        // Nothing else reads the bounds, so without these two calls the compiler could drop the
        // work of finding them.
        benchmark::DoNotOptimize(low);
        benchmark::DoNotOptimize(high);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(s.baseline.size()));
}
BENCHMARK(LegacyAnimatorBaseline)->Name("LegacyAnimator/baseline")->Unit(benchmark::kMicrosecond);
} // namespace
