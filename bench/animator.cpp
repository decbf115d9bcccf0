// The animator runtime's two per-frame inner loops against plain loops doing
// the same arithmetic.
//
// SampleClip: 200 streamed cubic curves of a 4 s clip, sampled forward at
// 60 fps through the clip sampler (reading the key stream as it goes),
// against the same cubics decoded once into plain per-curve arrays, for the
// same frames and the same outputs.
//
// MixValues: a mixer of 8 inputs of 500 positions, accumulated and finished
// through the value-array mixer with the defaults filling the missing
// weight, against a plain weighted sum of the same positions with the same
// default fill.
//
// UpdateAnimators: 200 animators, each over a root with 20 children whose
// positions two clips hold, played by a two-state controller held in mid
// transition; both passes through the director's animator stages, one job
// per animator on all workers. Against the same clip reads, the same blend
// and the same transform writes in one plain loop on one thread.
// BENCH_ANIMATOR_WORKERS=N runs the job system on N workers instead (0: the
// main thread runs every job), to see the work apart from the wake-ups.

#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/AnimatorControllerPlayable.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Animator/Halvane/ClipSampling.h"
#include "Runtime/Animator/Halvane/HalvaneAllocator.h"
#include "Runtime/Animator/Halvane/ValueArrayBlend.h"
#include "Runtime/Director/DirectorFrameTime.h"
#include "Runtime/Director/DirectorManager.h"
#include "Runtime/Jobs/JobSystem.h"
#include "tests/Runtime/Animation/Binding/ClipSetFixture.h"
#include "tests/Runtime/Animator/HeldController.h"
#include "tests/support/AnimatorConstants.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace
{
using namespace halvane::animation;
using namespace animator_constants;

constexpr uint32_t kCurves = 200;
constexpr int kKeysPerCurve = 40;
constexpr float kKeySpacing = 0.1f;
constexpr int kFrames = 240;
constexpr float kFrameTime = 1.0f / 60.0f;

// Curve i has a key at 0 and then every 0.1 s, its keys shifted by a curve
// dependent part of the spacing so the keys of a frame are spread over
// several stream frames.
std::vector<StreamedFrame> MakeKeyFrames()
{
    std::map<float, std::vector<StreamedKey>> byTime;
    for (uint32_t curve = 0; curve < kCurves; ++curve)
        for (int k = 0; k < kKeysPerCurve; ++k)
        {
            const float time = k == 0 ? 0.0f : k * kKeySpacing + (curve % 5) * 0.02f;
            const float phase = 0.37f * curve + 0.11f * k;
            byTime[time].push_back(
                StreamedKey{curve, std::sin(phase), std::cos(phase), 0.5f * phase, 0.1f * k});
        }
    std::vector<StreamedFrame> frames;
    for (auto& [time, keys] : byTime)
        frames.push_back(StreamedFrame{time, std::move(keys)});
    return frames;
}

ClipDescription MakeClip()
{
    ClipDescription description;
    description.streamedCurveCount = kCurves;
    description.keyStream = EncodeKeyStream(MakeKeyFrames());
    return description;
}

// The same cubics decoded once from the key stream: per curve, its segments
// in time order.
struct DecodedCurves
{
    std::vector<std::vector<CurveKey>> segments = std::vector<std::vector<CurveKey>>(kCurves);

    explicit DecodedCurves(const std::vector<uint32_t>& words)
    {
        for (size_t offset = 0; offset + 2 <= words.size();)
        {
            float time;
            std::memcpy(&time, &words[offset], 4);
            const uint32_t keys = words[offset + 1];
            offset += 2;
            for (uint32_t k = 0; k < keys; ++k, offset += 5)
            {
                CurveKey key;
                key.startTime = time;
                std::memcpy(&key.a, &words[offset + 1], 16);
                segments[words[offset]].push_back(key);
            }
        }
    }
};

class PlainSampler
{
public:
    explicit PlainSampler(const DecodedCurves& curves) : m_Curves(curves), m_Cursor(kCurves, 0) {}

    void Rewind() { std::fill(m_Cursor.begin(), m_Cursor.end(), 0u); }

    void Sample(float time, float* output)
    {
        for (uint32_t i = 0; i < kCurves; ++i)
        {
            const std::vector<CurveKey>& keys = m_Curves.segments[i];
            uint32_t& at = m_Cursor[i];
            while (at + 1 < keys.size() && keys[at + 1].startTime <= time)
                ++at;
            const CurveKey& key = keys[at];
            const float x = time - key.startTime;
            output[i] = ((key.a * x + key.b) * x + key.c) * x + key.d;
        }
    }

private:
    const DecodedCurves& m_Curves;
    std::vector<uint32_t> m_Cursor;
};

struct SampleFixture
{
    halvane::memory::HalvaneAllocator records{kMemAnimation};
    ClipBlocks clip{MakeClip()};
    ClipMemory& memory = *CreateClipMemory(clip.Get(), kCurves, records);
    ClipOutput& output = *CreateClipOutput(clip.Get(), records);
    DecodedCurves decoded{MakeClip().keyStream};
    PlainSampler plain{decoded};
    std::vector<float> plainOutput = std::vector<float>(kCurves);

    // Both ways give the same floats at every frame, or the comparison means
    // nothing.
    bool Agree()
    {
        plain.Rewind();
        for (int frame = 0; frame < kFrames; ++frame)
        {
            const float time = frame * kFrameTime;
            SampleClipValues(clip.Get(), time, memory, output);
            plain.Sample(time, plainOutput.data());
            if (!std::equal(output.Values().begin(), output.Values().end(), plainOutput.begin(), plainOutput.end()))
                return false;
        }
        return true;
    }

    ~SampleFixture()
    {
        DestroyClipOutput(&output, records);
        DestroyClipMemory(&memory, records);
    }
};

void SampleClip_ours(benchmark::State& state)
{
    SampleFixture fixture;
    if (!fixture.Agree())
        state.SkipWithError("the sampler and the plain loop disagree");
    for (auto _ : state)
        for (int frame = 0; frame < kFrames; ++frame)
        {
            SampleClipValues(fixture.clip.Get(), frame * kFrameTime, fixture.memory, fixture.output);
            benchmark::DoNotOptimize(fixture.output.Values().data());
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * kFrames * kCurves);
}

void SampleClip_baseline(benchmark::State& state)
{
    SampleFixture fixture;
    if (!fixture.Agree())
        state.SkipWithError("the sampler and the plain loop disagree");
    for (auto _ : state)
    {
        fixture.plain.Rewind();
        for (int frame = 0; frame < kFrames; ++frame)
        {
            fixture.plain.Sample(frame * kFrameTime, fixture.plainOutput.data());
            benchmark::DoNotOptimize(fixture.plainOutput.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * kFrames * kCurves);
}

constexpr uint32_t kInputs = 8;
constexpr uint32_t kPositions = 500;
// Together 0.8: the defaults fill the last fifth of every position.
constexpr float kWeights[kInputs] = {0.05f, 0.15f, 0.1f, 0.1f, 0.05f, 0.2f, 0.1f, 0.05f};

float4 InputPosition(uint32_t input, uint32_t slot)
{
    return float4{0.01f * slot + input, 0.5f * input - 0.002f * slot, 1.0f + 0.001f * slot * input, 0.0f};
}

float4 DefaultPosition(uint32_t slot)
{
    return float4{-1.0f, 0.25f * slot, 2.0f, 0.0f};
}

struct MixFixture
{
    halvane::memory::HalvaneAllocator allocator{kMemAnimation};
    ValueArrayConstant* constant = CreateValueArrayConstant(kPositionValue, kPositions, allocator);
    ValueArray* defaults = CreateValueArray(*constant, allocator);
    ValueArray* output = CreateValueArray(*constant, allocator);
    ValueArrayMask* outputMask = CreateValueArrayMask(*constant, allocator);
    ValueArrayWeight* weights = CreateValueArrayWeight(*constant, allocator);
    ValueArrayMask* inputMask = CreateValueArrayMask(*constant, allocator);
    std::vector<ValueArray*> inputs;
    std::vector<std::vector<float4>> plainInputs = std::vector<std::vector<float4>>(kInputs);
    std::vector<float4> plainDefaults = std::vector<float4>(kPositions);
    std::vector<float4> plainOutput = std::vector<float4>(kPositions);

    MixFixture()
    {
        SetValueArrayMask(*inputMask, 1);
        for (uint32_t k = 0; k < kInputs; ++k)
        {
            inputs.push_back(CreateValueArray(*constant, allocator));
            for (uint32_t p = 0; p < kPositions; ++p)
                plainInputs[k].push_back(inputs[k]->m_PositionValues.data()[p] = InputPosition(k, p));
        }
        for (uint32_t p = 0; p < kPositions; ++p)
            plainDefaults[p] = defaults->m_PositionValues.data()[p] = DefaultPosition(p);
    }

    ~MixFixture()
    {
        for (ValueArray* input : inputs)
            DestroyValueArray(input, allocator);
        DestroyValueArrayMask(inputMask, allocator);
        DestroyValueArrayWeight(weights, allocator);
        DestroyValueArrayMask(outputMask, allocator);
        DestroyValueArray(output, allocator);
        DestroyValueArray(defaults, allocator);
        DestroyValueArrayConstant(constant, allocator);
    }

    // One frame of a mixer over the value arrays.
    void Mix()
    {
        ClearValueArrayMask(*outputMask);
        for (uint32_t k = 0; k < kInputs; ++k)
            ValueArrayAccumulate(*output, *weights, *outputMask, *inputs[k], *inputMask, kWeights[k]);
        ValueArrayBlendFinish(*output, *outputMask, *weights, defaults);
    }

    // The same frame as a plain weighted sum.
    void PlainMix()
    {
        float4* out = plainOutput.data();
        std::fill(out, out + kPositions, float4{});
        float total = 0.0f;
        for (uint32_t k = 0; k < kInputs; ++k)
        {
            const float w = kWeights[k];
            const float4* in = plainInputs[k].data();
            for (uint32_t p = 0; p < kPositions; ++p)
            {
                out[p].x += w * in[p].x;
                out[p].y += w * in[p].y;
                out[p].z += w * in[p].z;
                out[p].w += w * in[p].w;
            }
            total += w;
        }
        const float rest = 1.0f - total;
        for (uint32_t p = 0; p < kPositions; ++p)
        {
            out[p].x += rest * plainDefaults[p].x;
            out[p].y += rest * plainDefaults[p].y;
            out[p].z += rest * plainDefaults[p].z;
            out[p].w += rest * plainDefaults[p].w;
        }
    }

    bool Agree()
    {
        Mix();
        PlainMix();
        for (uint32_t p = 0; p < kPositions; ++p)
        {
            const float4& a = output->m_PositionValues.data()[p];
            const float4& b = plainOutput[p];
            if (std::fabs(a.x - b.x) > 1e-4f || std::fabs(a.y - b.y) > 1e-4f || std::fabs(a.z - b.z) > 1e-4f)
                return false;
        }
        return true;
    }
};

void MixValues_ours(benchmark::State& state)
{
    MixFixture fixture;
    if (!fixture.Agree())
        state.SkipWithError("the mixer and the plain sum disagree");
    for (auto _ : state)
    {
        fixture.Mix();
        benchmark::DoNotOptimize(fixture.output->m_PositionValues.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kInputs * kPositions);
}

void MixValues_baseline(benchmark::State& state)
{
    MixFixture fixture;
    if (!fixture.Agree())
        state.SkipWithError("the mixer and the plain sum disagree");
    for (auto _ : state)
    {
        fixture.PlainMix();
        benchmark::DoNotOptimize(fixture.plainOutput.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kInputs * kPositions);
}
} // namespace

constexpr int kAnimators = 200;
constexpr int kChildren = 20;

DirectorFrameTime SixtyFramesASecond()
{
    DirectorFrameTime time;
    time.deltaTime = kFrameTime;
    time.realDeltaTime = kFrameTime;
    time.fixedDeltaTime = 0.02f;
    return time;
}

// All processors unless BENCH_ANIMATOR_WORKERS names a count.
int32_t RequestedWorkers()
{
    const char* requested = std::getenv("BENCH_ANIMATOR_WORKERS");
    return requested != nullptr && *requested != '\0' ? int32_t(std::atoi(requested)) : -1;
}

// The object model, a scene, the director and the job system on every
// processor, once for the whole program.
struct AnimatorWorld
{
    AnimatorWorld()
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterAnimationClasses();
        RegisterEngineClassOf<HeldController>();
        BuildClassDerivationMatrix();
        RegisterMessageIdentifiers();
        InitializeMessageHandlers();
        RunClassInitCallbacks();
        BuildMessageHandlerTable();
        RunClassPostInitCallbacks();
        GetRuntimeSceneManager().CreateAndActivateEmptyScene();
        DirectorManager::Create();
        SetDirectorFrameTimeSource(&SixtyFramesASecond);
        JobSystem::Create("bench", "worker", RequestedWorkers());
    }
};

template <class T>
T& ProduceObject()
{
    T& object = *static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object.Reset();
    return object;
}

GameObject& MakeGameObject(const std::string& name, Transform* parent)
{
    GameObject& gameObject = ProduceObject<GameObject>();
    gameObject.SetName(name.c_str());
    Transform& transform = ProduceObject<Transform>();
    gameObject.AddComponentInternal(&transform);
    if (parent != nullptr)
        transform.SetParent(parent, Transform::kDisableTransformMessage);
    gameObject.Activate();
    return gameObject;
}

// Clip c holds child i at (c + 1 + i, 0, 0): one position binding per child.
struct AnimatorScenes
{
    std::deque<std::vector<float>> constants;
    std::vector<AnimationClip*> clips;
    HeldController* controller = nullptr;
    std::vector<Animator*> animators;
    std::vector<std::vector<Transform*>> children;
    // Per clip, per child, the held position.
    std::vector<std::vector<float>> held;

    AnimatorScenes()
    {
        static AnimatorWorld world;
        for (int c = 0; c < 2; ++c)
        {
            ClipSpec spec;
            held.emplace_back();
            for (int i = 0; i < kChildren; ++i)
            {
                spec.bindings.push_back(TransformRecord(("c" + std::to_string(i)).c_str(), kBindTransformPosition));
                held.back().push_back(float(c + 1 + i));
                spec.constants.insert(spec.constants.end(), {float(c + 1 + i), 0.0f, 0.0f});
            }
            AnimationClip& clip = ProduceObject<AnimationClip>();
            CompileClip(clip, std::move(spec), constants);
            clips.push_back(&clip);
        }
        controller = &ProduceObject<HeldController>();
        // A transition that never ends keeps both clips blended.
        controller->Compile(TwoStateController(1.0e6f), clips);
        for (int a = 0; a < kAnimators; ++a)
        {
            GameObject& root = MakeGameObject("root", nullptr);
            children.emplace_back();
            for (int i = 0; i < kChildren; ++i)
                children.back().push_back(&MakeGameObject("c" + std::to_string(i), &root.GetTransform()).GetTransform());
            Animator& animator = ProduceObject<Animator>();
            animator.SetControllerReference(PPtr<Object>(controller));
            root.AddComponentInternal(&animator);
            animator.AwakeFromLoad(kDidLoadFromDisk);
            animators.push_back(&animator);
        }
        Frame();
        for (Animator* animator : animators)
            animator->GetControllerPlayable()->SetTrigger(kGoTrigger);
        Frame();
        Frame();
    }

    ~AnimatorScenes()
    {
        for (Animator* animator : animators)
            DestroyObjectWithChecks(&animator->GetGameObject());
        GetDirectorManager().RunStage(3);
    }

    static void Frame()
    {
        GetDirectorManager().AdvanceFrameClocks();
        GetDirectorManager().RunStage(3);
        GetDirectorManager().RunStage(4);
    }
};

void UpdateAnimators_ours(benchmark::State& state)
{
    AnimatorScenes scenes;
    for (auto _ : state)
        AnimatorScenes::Frame();
    state.SetItemsProcessed(state.iterations() * kAnimators);
    state.counters["workers"] = GetJobWorkerCount();
}

void UpdateAnimators_baseline(benchmark::State& state)
{
    AnimatorScenes scenes;
    float weight = 0.0f;
    for (auto _ : state)
    {
        weight = weight < 1.0f ? weight + 1.0e-6f : 0.0f;
        for (size_t a = 0; a < scenes.children.size(); ++a)
        {
            const std::vector<Transform*>& children = scenes.children[a];
            for (size_t i = 0; i < children.size(); ++i)
            {
                const float x = (1.0f - weight) * scenes.held[0][i] + weight * scenes.held[1][i];
                children[i]->SetLocalPositionNoNotify(Vector3f(x, 0.0f, 0.0f));
            }
            children.front()->GetParent()->SendPendingChanges();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kAnimators);
}

BENCHMARK(SampleClip_ours)->Name("SampleClip/ours");
BENCHMARK(SampleClip_baseline)->Name("SampleClip/baseline");
BENCHMARK(MixValues_ours)->Name("MixValues/ours");
BENCHMARK(MixValues_baseline)->Name("MixValues/baseline");
BENCHMARK(UpdateAnimators_ours)->Name("UpdateAnimators/ours")->UseRealTime();
BENCHMARK(UpdateAnimators_baseline)->Name("UpdateAnimators/baseline")->UseRealTime();
