// 10,000 rays against 1,000 static boxes: the scene query the Physics.Raycast
// internal call runs (the kit's tree and the layer/trigger filter), against
// a slab test of every box per ray keeping the nearest.
#include "Runtime/Physics/PhysicsKitGlue.h"
#include "Runtime/Physics/SceneQueries.h"
#include "platform/physicskit/KitPhysics.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Builds one field of boxes and rays, then counts how many rays hit something in two ways. Field()
// makes the data on first use, and Kit() copies the same boxes into a physics scene as static
// actors, so both cases answer the same question. Each case reports its hit count as a counter,
// which lets the two results be compared as well as their times.
constexpr int kBoxCount = 1000;
constexpr int kRayCount = 10000;
constexpr float kMaxDistance = 1000.0f;

struct AxisBox
{
    Vector3f centre;
    Vector3f half;
};

// The same boxes and rays for both cases, from a fixed sequence.
struct RayField
{
    RayField()
    {
        uint32_t state = 12345;
        // The state wraps at 32 bits. Dropping the low 8 bits leaves 24, which a float holds
        // exactly, so the result is at least 0 and below 1.
        auto next = [&state] {
            state = state * 1664525u + 1013904223u;
            return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < kBoxCount; ++i)
            boxes.push_back(AxisBox{Vector3f(next() * 200 - 100, next() * 20, next() * 200 - 100),
                                    Vector3f(0.5f + next() * 2, 0.5f + next() * 2, 0.5f + next() * 2)});
        for (int i = 0; i < kRayCount; ++i)
        {
            // The y part stays within 0.2 of level before scaling, so rays tend to run along the
            // field rather than out of it.
            Vector3f direction(next() * 2 - 1, next() * 0.4f - 0.2f, next() * 2 - 1);
            float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
            // Unit length makes the slab parameters true distances, comparable with kMaxDistance.
            rays.push_back(Ray{Vector3f(next() * 200 - 100, next() * 20, next() * 200 - 100), direction / length});
        }
    }
    std::vector<AxisBox> boxes;
    std::vector<Ray> rays;
};

const RayField& Field()
{
    static RayField field;
    return field;
}

struct KitScene
{
    KitScene()
    {
        // Foundation, physics and scene are created in that order because each call needs the one
        // before. Nothing here releases them: they last as long as the static that Kit() holds.
        foundation = physicskit::CreateFoundation(physicskit::kKitVersion, GetPhysicsKitAllocator(),
                                                  GetPhysicsKitErrorStream());
        physics = physicskit::CreatePhysics(physicskit::kKitVersion, *foundation, physicskit::ToleranceScale{});
        physicskit::Material* material = physics->CreateMaterial(0.6f, 0.6f, 0.0f);
        scene = physics->CreateScene(physicskit::SceneDesc{});
        for (const AxisBox& box : Field().boxes)
        {
            physicskit::Pose pose;
            pose.p = physicskit::Vec3{box.centre.x, box.centre.y, box.centre.z};
            physicskit::RigidStatic* actor = physics->CreateRigidStatic(pose);
            actor->CreateShape(physicskit::BoxGeometry{physicskit::Vec3{box.half.x, box.half.y, box.half.z}},
                               *material, physicskit::kShapeSimulation | physicskit::kShapeSceneQuery);
            scene->AddActor(*actor);
        }
    }
    physicskit::Foundation* foundation;
    physicskit::Physics* physics;
    physicskit::Scene* scene;
};

KitScene& Kit()
{
    static KitScene kit;
    return kit;
}

void Raycast_ours(benchmark::State& state)
{
    SceneQueryContext context{Kit().scene, true};
    const std::vector<Ray>& rays = Field().rays;
    for (auto _ : state)
    {
        int hits = 0;
        for (const Ray& ray : rays)
        {
            RaycastHit hit;
            // The mask has all 32 bits set, so no layer is left out by it.
            hits += Raycast(context, ray, kMaxDistance, hit, 0xFFFFFFFF, kQueryTriggerUseGlobal) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
        state.counters["hits"] = hits;
    }
}

// The nearest entry distance of the ray into the box, or infinity.
float Slab(const Ray& ray, const AxisBox& box)
{
    // The interval starts as the whole ray and shrinks axis by axis. If x allows 4 to 6 and y
    // allows 5 to 9, the ray is inside from 5 to 6.
    float enter = 0.0f, leave = kMaxDistance;
    for (int axis = 0; axis < 3; ++axis)
    {
        float origin = ray.origin[axis], direction = ray.direction[axis];
        float low = box.centre[axis] - box.half[axis], high = box.centre[axis] + box.half[axis];
        // A ray parallel to the slab would divide by zero, and by 0/0 when it starts on a face, so
        // it is settled by position alone.
        if (direction == 0.0f)
        {
            if (origin < low || origin > high)
                return std::numeric_limits<float>::infinity();
            continue;
        }
        float t0 = (low - origin) / direction, t1 = (high - origin) / direction;
        // A negative direction meets the high face first, so the two are put in order.
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return std::numeric_limits<float>::infinity();
    }
    // A ray that starts inside the box keeps enter at 0 and counts as a miss.
    return enter > 0.0f ? enter : std::numeric_limits<float>::infinity();
}

void Raycast_baseline(benchmark::State& state)
{
    const std::vector<Ray>& rays = Field().rays;
    const std::vector<AxisBox>& boxes = Field().boxes;
    for (auto _ : state)
    {
        int hits = 0;
        for (const Ray& ray : rays)
        {
            float nearest = std::numeric_limits<float>::infinity();
            // Boxes are unsorted, so a hit cannot end the search: a later box may be nearer.
            for (const AxisBox& box : boxes)
                nearest = std::min(nearest, Slab(ray, box));
            hits += std::isfinite(nearest) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
        state.counters["hits"] = hits;
    }
}

BENCHMARK(Raycast_ours)->Name("Raycast/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Raycast_baseline)->Name("Raycast/baseline")->Unit(benchmark::kMillisecond);
} // namespace
