// One animation manager update over 200 Animation components, each blending
// two playing clips of 20 position curves on its 20 children, against the
// same curves evaluated, blended by weight and written to the same
// transforms by a plain loop.

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClassList.h"
#include "Runtime/Animation/AnimationClock.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Transform/RuntimeSceneManager.h"
#include "Runtime/Transform/Transform.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
// Builds one scene the first time either benchmark asks for it, then times two ways of moving its
// child transforms. MakeClip produces two clips whose curve paths match the names given to the
// children, and BenchScene hands both clips to every Animation it creates. Time comes from g_Time,
// which both clock readers return and both benchmarks step by one frame before doing their work.
// The scene and that clock are shared, so the second benchmark to run carries on from the time the
// first one reached.
constexpr int kComponents = 200;
constexpr int kCurves = 20;
constexpr double kFrame = 1.0 / 60.0;

// Animated time in seconds. It moves only where code here adds kFrame, so the sampled times don't
// depend on how fast the machine runs.
double g_Time = 0.0;

DelayedCallClock ReadStateClock()
{
    DelayedCallClock clock;
    clock.activeTime = g_Time;
    return clock;
}

AnimationClock ReadClock()
{
    return {g_Time, false};
}

// The cast is unchecked, so T::kClassID has to be the ID of T itself.
template <class T>
T& Produce()
{
    return *static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

Transform& MakeTransform(const std::string& name, Transform* parent)
{
    GameObject& gameObject = Produce<GameObject>();
    gameObject.Reset();
    gameObject.SetName(name.c_str());
    Transform& transform = Produce<Transform>();
    transform.Reset();
    gameObject.AddComponentInternal(&transform);
    gameObject.Activate();
    // Roots pass null and stay unparented.
    if (parent != nullptr)
        transform.SetParent(parent, Transform::kDisableTransformMessage);
    return transform;
}

// A looping clip moving child i along an axis with a speed of its own.
AnimationClip& MakeClip(const char* name, float scale)
{
    AnimationClip& clip = Produce<AnimationClip>();
    clip.SetName(name);
    clip.m_Legacy = true;
    clip.m_WrapMode = 2;
    for (int curve = 0; curve < kCurves; ++curve)
    {
        Vector3Curve record;
        // The path has to equal a child's name under the animated root. Both clips use the same
        // paths, so they meet on the same transforms and have to be blended.
        record.path = "c" + std::to_string(curve);
        for (int key = 0; key <= 4; ++key)
        {
            const float time = static_cast<float>(key) * 0.5f;
            // Keys sit at 0, 0.5, 1, 1.5 and 2 s. With scale -0.5, curve 3 and key 3, time is 1.5
            // and the value is (-0.5 * 1.5 * 4, -0.5 * 1, 0) = (-3, -0.5, 0).
            const Vector3f value(scale * time * static_cast<float>(curve + 1), scale * (key % 2), 0.0f);
            record.curve.m_Curve.push_back(KeyframeTpl<Vector3f>(time, value));
        }
        clip.m_PositionCurves.push_back(record);
    }
    clip.AwakeFromLoad(kDidLoadFromDisk);
    return clip;
}

struct BenchScene
{
    std::vector<Animation*> animations;
    std::vector<std::vector<Transform*>> children;
    AnimationClip* clips[2] = {};

    BenchScene()
    {
        // Class registration comes before the first Produce call, which asks for objects by class
        // ID, and the derivation matrix is built once both sets of classes are registered.
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterAnimationClasses();
        BuildClassDerivationMatrix();
        RegisterMessageIdentifiers();
        InitializeMessageHandlers();
        RunClassInitCallbacks();
        BuildMessageHandlerTable();
        RunClassPostInitCallbacks();
        GetRuntimeSceneManager().CreateAndActivateEmptyScene();
        // Both readers are installed before the first update, so the engine's clocks follow g_Time
        // from the start.
        SetDelayedCallClockReader(&ReadStateClock);
        SetAnimationClockReader(&ReadClock);

        clips[0] = &MakeClip("run", 1.0f);
        clips[1] = &MakeClip("lean", -0.5f);
        for (int index = 0; index < kComponents; ++index)
        {
            Transform& root = MakeTransform("root" + std::to_string(index), nullptr);
            std::vector<Transform*> rootChildren;
            for (int curve = 0; curve < kCurves; ++curve)
                rootChildren.push_back(&MakeTransform("c" + std::to_string(curve), &root));
            children.push_back(rootChildren);
            Animation& animation = Produce<Animation>();
            animation.Reset();
            // Nothing starts by itself; the loop below enables exactly the two states to be
            // measured.
            animation.SetPlayAutomatically(false);
            animation.SetClips({clips[0], clips[1]});
            root.GetGameObject().AddComponentInternal(&animation);
            animation.AwakeFromLoad(kDidLoadFromDisk);
            // Two states of one layer sharing the weight.
            for (const char* name : {"run", "lean"})
            {
                // The result is dereferenced directly, so these names must be the ones MakeClip
                // gave the clips.
                AnimationState& state = *animation.FindState(name);
                state.SetEnabled(true);
                state.SetWeight(0.5f);
            }
            animations.push_back(&animation);
        }
        // This first frame runs during construction, which keeps the one-time binding out of the
        // timed loops.
        g_Time += kFrame;
        AnimationManager::Update(); // binds
    }
};

BenchScene& Scene()
{
    static BenchScene scene;
    return scene;
}

void Sample_ours(benchmark::State& state)
{
    // Forces the scene to be built before timing starts; the reference itself isn't needed.
    Scene();
    for (auto _ : state)
    {
        g_Time += kFrame;
        AnimationManager::Update();
    }
    // One item is one blended child position, 200 * 20 = 4000 per iteration, although two curves
    // are evaluated for it. The baseline counts the same way.
    state.SetItemsProcessed(state.iterations() * kComponents * kCurves);
}

void Sample_baseline(benchmark::State& state)
{
    BenchScene& scene = Scene();
    std::vector<double> times(2, 0.0);
    for (auto _ : state)
    {
        g_Time += kFrame;
        for (size_t index = 0; index < scene.animations.size(); ++index)
        {
            // EvaluateClamp doesn't loop, so the time is wrapped here to the 2 s between first and
            // last key: 2.5 s samples at 0.5 s.
            const float time = static_cast<float>(std::fmod(g_Time, 2.0));
            for (int curve = 0; curve < kCurves; ++curve)
            {
                const Vector3f a = scene.clips[0]->m_PositionCurves[curve].curve.EvaluateClamp(time);
                const Vector3f b = scene.clips[1]->m_PositionCurves[curve].curve.EvaluateClamp(time);
                Transform& transform = *scene.children[index][curve];
                // The factors must stay equal to the state weights set in BenchScene. For curve 0
                // at 0.5 s, a is (0.5, 1, 0) and b is (-0.25, -0.5, 0), giving (0.125, 0.25, 0).
                transform.SetLocalPositionNoNotify(a * 0.5f + b * 0.5f);
                transform.SendTransformChanged(1);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kComponents * kCurves);
}
} // namespace

BENCHMARK(Sample_ours)->Name("Sample/ours");
BENCHMARK(Sample_baseline)->Name("Sample/baseline");
