// 1,000 move tweens stepped by the player loop for 600 frames, against a
// plain loop writing the same curve values to the same 1,000 transforms.
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Mono/MonoClassList.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Player/PlayerClassList.h"
#include "Runtime/Player/PlayerInternalCallList.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/TimeManager.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/foundation/Clock.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Transform.h"
#include "tests/support/RecordingGfxDevice.h"
#include "tween/EasingCurves.h"
#include "tween/TweenLibrary.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using brisol::Ref;
using OrvexEngine::Vector3;

constexpr int kTweens = 1000;
constexpr int kFrames = 600;
// 600 of these steps make 10 seconds, half of the tween's length.
constexpr double kFrameSeconds = 1.0 / 60.0;
// Longer than the run, so every tween steps in every frame.
constexpr float kTweenSeconds = 20.0f;

// The engine as a stepped, headless player on the virtual clock.
class SteppedPlayer
{
public:
    SteppedPlayer()
    {
        ScriptExceptionsAreUnhandled = false;
        OrvexEngine::RegisterScriptAPIClasses();
        Tween::RegisterTweenClasses();
        const char* arguments[] = {"bench_tween"};
        InitializeScriptingRuntime("/bundle/Data/Managed", "/bundle/Data/Managed", 1, arguments);
        RegisterPlayerInternalCalls();
        // The class lists are registered before the derivation matrix, the manager table and the
        // init callbacks. Keep a new class list within this group, ahead of those steps.
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterMonoClasses();
        RegisterPlayerClasses();
        BuildClassDerivationMatrix();
        RegisterMessageIdentifiers();
        InitializeMessageHandlers();
        InitManagerTableClasses();
        RunClassInitCallbacks();
        BuildMessageHandlerTable();
        RunClassPostInitCallbacks();
        // From here on time moves by the steps Frame adds, so the tweens advance equally on a fast
        // and a slow machine.
        foundation::SetClockVirtual(true);
        // The device is a member whose address is handed out, so the player must stay where it is.
        // The static in Player() sees to that.
        SetGfxDevice(&m_Device);
        auto* time = Make<TimeManager>();
        SetManagerInTable(kTimeManager, time);
        SetManagerInTable(kDelayedCallManager, Make<DelayedCallManager>());
        auto* manager = Make<MonoManager>();
        manager->SetAssemblyNames({"OrvexEngine.dll", "Bilm.dll"});
        manager->AwakeFromLoad(kDidLoadFromDisk);
        time->ResetTime(true);
        // One frame runs before any benchmark object exists, which keeps first-frame work out of
        // the timed loops.
        Frame();
    }

    void Frame()
    {
        // The clock moves first, so the loop that follows sees a step of 1/60 second.
        foundation::AdvanceVirtualClock(kFrameSeconds);
        PlayerLoop(false, true);
    }

    std::vector<Ref<OrvexEngine::GameObject>> MakeObjects()
    {
        std::vector<Ref<OrvexEngine::GameObject>> objects;
        for (int index = 0; index < kTweens; ++index)
            objects.push_back(brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("Moved")));
        return objects;
    }

    // The objects are destroyed at once, then the references dropped, then the class statics
    // reset. This runs after each iteration, so the next one starts with new objects.
    static void Destroy(std::vector<Ref<OrvexEngine::GameObject>>& objects)
    {
        for (const Ref<OrvexEngine::GameObject>& object : objects)
            OrvexEngine::Object::DestroyImmediate(object);
        objects.clear();
        brisol::ResetClassStatics();
    }

private:
    template <class T>
    T* Make()
    {
        // The class id decides what is produced, so the cast relies on kClassID belonging to T
        // itself. The leading :: selects the engine's Object and not the script API's class of
        // that name.
        return static_cast<T*>(::Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }

    RecordingGfxDevice m_Device;
};

SteppedPlayer& Player()
{
    // Built on the first call and shared by both cases, so the startup sequence runs once per
    // process.
    static SteppedPlayer player;
    return player;
}

Vector3 Target(int index)
{
    // Spreads the targets over a grid 40 wide: index 0 goes to (0, 0, 1) and index 999 to (39, 24,
    // 1).
    return Vector3(static_cast<float>(index % 40), static_cast<float>(index / 40), 1.0f);
}

void MoveToOurs(benchmark::State& state)
{
    SteppedPlayer& player = Player();
    for (auto _ : state)
    {
        // Creating the objects and starting the tweens is kept out of the measurement.
        state.PauseTiming();
        std::vector<Ref<OrvexEngine::GameObject>> objects = player.MakeObjects();
        for (int index = 0; index < kTweens; ++index)
            Tween::TweenLibrary::MoveTo(objects[index], Target(index), kTweenSeconds);
        state.ResumeTiming();
        // A timed frame is a whole pass of the player loop, not just the tween update.
        for (int frame = 0; frame < kFrames; ++frame)
            player.Frame();
        state.PauseTiming();
        benchmark::DoNotOptimize(objects.back()->get_transform()->get_position());
        SteppedPlayer::Destroy(objects);
        // Timing has to be running again at this point, because the next iteration begins by
        // pausing it.
        state.ResumeTiming();
    }
}

void MoveToBaseline(benchmark::State& state)
{
    SteppedPlayer& player = Player();
    for (auto _ : state)
    {
        state.PauseTiming();
        std::vector<Ref<OrvexEngine::GameObject>> objects = player.MakeObjects();
        // Looked up in advance, so the timed loop holds just the curve and the position write.
        std::vector<Ref<OrvexEngine::Transform>> transforms;
        for (const Ref<OrvexEngine::GameObject>& object : objects)
            transforms.push_back(object->get_transform());
        state.ResumeTiming();
        for (int frame = 0; frame < kFrames; ++frame)
        {
            // Runs from 0 in the first frame to 599 / 60 / 20, about 0.499, in the last, so the
            // curve is followed for its first half.
            const float progress = static_cast<float>(frame * kFrameSeconds) / kTweenSeconds;
            for (int index = 0; index < kTweens; ++index)
            {
                const Vector3 end = Target(index);
                transforms[index]->set_position(Vector3(Tween::Easing::SineOut(0.0f, end.x, progress),
                                                        Tween::Easing::SineOut(0.0f, end.y, progress),
                                                        Tween::Easing::SineOut(0.0f, end.z, progress)));
            }
        }
        state.PauseTiming();
        benchmark::DoNotOptimize(transforms.back()->get_position());
        // The transform references are released before their objects are destroyed.
        transforms.clear();
        SteppedPlayer::Destroy(objects);
        state.ResumeTiming();
    }
}

BENCHMARK(MoveToOurs)->Name("MoveTo/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(MoveToBaseline)->Name("MoveTo/baseline")->Unit(benchmark::kMillisecond);

} // namespace
