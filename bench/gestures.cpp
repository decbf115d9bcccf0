// Gestures: 600 frames of recorded touches of 5 fingers (holds, slow drags,
// quick swipes, taps and double taps, and the pinches of every pair down
// together), published through the platform's touch entry points and
// stepped on the player loop. ours: the gesture recognizer following them,
// every one of its 22 events raised to an empty handler. baseline: the same
// frames without the recognizer, the touches walked after each frame in a
// plain loop that keeps each finger's touch-down time and position and
// works out its duration, distance and the tap, hold and drag thresholds,
// raising nothing. Both sides pay for the same frames and touch publishing.

#include "Runtime/Input/InputManager.h"
#include "game/common/GameClasses.h"
#include "game/data/GameConfig.h"
#include "game/objects/GestureRecognizer.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Closure.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Input.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Screen.h"
#include "scriptapi/Time.h"
#include "tests/support/FrameFixture.h"
#include "tests/toolkit/InputDriver.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
using brisol::Ref;
using Game::GestureRecognizer;
using OrvexEngine::Vector2;

constexpr int kFingers = 5;
constexpr int kFrames = 600;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kWidth = 320.0f;
constexpr float kHeight = 568.0f;

enum class Act
{
    Down,
    Move,
    Up,
};

struct TouchRecord
{
    int frame;
    int finger;
    Act act;
    float x;
    float y;
};

// Each finger lands, moves its own way for a while, lifts and rests, over
// and over; the periods differ, so fingers overlap in changing pairs.
std::vector<TouchRecord> RecordTouches()
{
    struct Style
    {
        int period;
        int down;
        float dx;
        float dy;
    };
    const std::array<Style, kFingers> styles = {{
        {47, 30, 0.0f, 0.0f},   // held still
        {61, 45, 1.5f, 0.5f},   // a slow drag
        {29, 8, 0.0f, 24.0f},   // a quick swipe
        {11, 3, 0.0f, 0.0f},    // taps, close enough for double taps
        {73, 50, -2.0f, -1.0f}, // a pinching finger
    }};
    std::vector<TouchRecord> records;
    std::array<bool, kFingers> down{};
    for (int frame = 0; frame < kFrames; ++frame)
    {
        for (int finger = 0; finger < kFingers; ++finger)
        {
            const Style& style = styles[finger];
            const int phase = (frame + 7 * finger) % style.period;
            const float x = 40.0f + 60.0f * finger + style.dx * phase;
            const float y = 120.0f + 40.0f * finger + style.dy * phase;
            const bool last = frame == kFrames - 1;
            if (!down[finger] && phase == 0 && !last)
            {
                records.push_back({frame, finger, Act::Down, x, y});
                down[finger] = true;
            }
            else if (down[finger] && (last || phase == style.down - 1))
            {
                records.push_back({frame, finger, Act::Up, x, y});
                down[finger] = false;
            }
            else if (down[finger])
                records.push_back({frame, finger, Act::Move, x, y});
        }
    }
    return records;
}

class TouchScene : public FrameFixture
{
public:
    TouchScene() : records(RecordTouches())
    {
        OrvexEngine::RegisterScriptAPIClasses();
        Game::RegisterGameClasses();
        SetUp();
        Game::GameConfig::Sources sources;
        sources.baseText = "";
        sources.jsonAssetText = "{}";
        Game::GameConfig::LoadFrom(sources);
        InputManager* input = Make<InputManager>();
        input->Reset();
        SetManagerInTable(kInputManager, input);
        driver = std::make_unique<InputDriver>(static_cast<int>(kWidth), static_cast<int>(kHeight), 1.0f);
        Frame(kFrameSeconds);
    }
    ~TouchScene() override
    {
        brisol::ResetClassStatics();
        TearDown();
        driver.reset();
    }
    void TestBody() override {}

    // The recorded touches of a frame sent, published and stepped; fingers
    // still down at the end are lifted by the last frame's records.
    template <typename AfterFrame>
    void Play(AfterFrame&& afterFrame)
    {
        size_t next = 0;
        for (int frame = 0; frame < kFrames; ++frame)
        {
            for (; next < records.size() && records[next].frame == frame; ++next)
            {
                const TouchRecord& r = records[next];
                const float y = kHeight - r.y;
                if (r.act == Act::Down)
                    driver->TouchDown(r.finger, r.x, y);
                else if (r.act == Act::Move)
                    driver->TouchMove(r.finger, r.x, y);
                else
                    driver->TouchUp(r.finger, r.x, y);
            }
            driver->BeforeFrame();
            Frame(kFrameSeconds);
            afterFrame();
        }
        // The lifts of the last frame reach the scripts a frame later.
        driver->BeforeFrame();
        Frame(kFrameSeconds);
    }

    std::vector<TouchRecord> records;
    std::unique_ptr<InputDriver> driver;
};

void SubscribeEmptyHandlers()
{
    using Game::GestureHandler;
    using Game::PinchHandler;
    using Game::PositionHandler;
    using Game::SwipeHandler;
    const auto position = [] { return brisol::MakeClosure<PositionHandler>([](Vector2) {}); };
    const auto pinch = [] { return brisol::MakeClosure<PinchHandler>([](float) {}); };
    GestureRecognizer::add_PinchUpdated(pinch());
    GestureRecognizer::add_PinchBegan(pinch());
    GestureRecognizer::add_PinchEnded(pinch());
    GestureRecognizer::add_TouchUpdated(position());
    GestureRecognizer::add_TouchBegan(position());
    GestureRecognizer::add_TouchEnded(position());
    GestureRecognizer::add_HoldUpdated(position());
    GestureRecognizer::add_HoldBegan(position());
    GestureRecognizer::add_HoldEnded(position());
    GestureRecognizer::add_PressUpdated(position());
    GestureRecognizer::add_HoldCancelled(brisol::MakeClosure<GestureHandler>([] {}));
    GestureRecognizer::add_Tap(position());
    GestureRecognizer::add_DoubleTap(position());
    GestureRecognizer::add_DoubleTapHoldUpdated(position());
    GestureRecognizer::add_DoubleTapHoldBegan(position());
    GestureRecognizer::add_DoubleTapHoldEnded(position());
    GestureRecognizer::add_SwipeUpdated(position());
    GestureRecognizer::add_SwipeBegan(brisol::MakeClosure<SwipeHandler>([](Vector2, Vector2) {}));
    GestureRecognizer::add_SwipeEnded(position());
    GestureRecognizer::add_DragUpdated(position());
    GestureRecognizer::add_DragBegan(position());
    GestureRecognizer::add_DragEnded(position());
}

void GesturesOurs(benchmark::State& state)
{
    TouchScene scene;
    const Ref<GestureRecognizer> recognizer =
        brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("Gestures"))
            ->AddComponent<GestureRecognizer>();
    SubscribeEmptyHandlers();
    for (auto _ : state)
    {
        scene.Play([] {});
        if (recognizer->TrackedTouches->get_Count() != 0)
            state.SkipWithError("fingers left behind");
    }
}

// What the baseline knows of a finger: where and when it came down.
struct FingerRecord
{
    int32_t id = -1;
    float startTime = 0.0f;
    Vector2 start{0.0f, 0.0f};
};

void GesturesBaseline(benchmark::State& state)
{
    TouchScene scene;
    std::array<FingerRecord, 128> fingers;
    for (auto _ : state)
    {
        int32_t outcomes = 0;
        scene.Play(
            [&]
            {
                const float height = static_cast<float>(OrvexEngine::Screen::get_height());
                const float holdRadius = height / 40.0f;
                const float tapRadius = height / 50.0f;
                const float now = OrvexEngine::Time::get_time();
                const int32_t count = OrvexEngine::Input::get_touchCount();
                for (int32_t index = 0; index < count; ++index)
                {
                    const OrvexEngine::Touch touch = OrvexEngine::Input::GetTouch(index);
                    FingerRecord& finger = fingers[static_cast<size_t>(touch.get_touchId()) % fingers.size()];
                    if (touch.get_phase() == OrvexEngine::TouchPhase::Began)
                        finger = {touch.get_touchId(), now, touch.get_position()};
                    const float duration = now - finger.startTime;
                    const float distance = Vector2::Distance(touch.get_position(), finger.start);
                    const bool ended = touch.get_phase() == OrvexEngine::TouchPhase::Ended ||
                                       touch.get_phase() == OrvexEngine::TouchPhase::Canceled;
                    outcomes += (ended && duration <= 0.25f && distance <= tapRadius) ? 1 : 0;
                    outcomes += (duration >= 0.075f && distance <= holdRadius) ? 2 : 0;
                    outcomes += (duration >= 0.125f && distance > holdRadius) ? 4 : 0;
                }
            });
        benchmark::DoNotOptimize(outcomes);
    }
}

BENCHMARK(GesturesOurs)->Name("Gestures/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(GesturesBaseline)->Name("Gestures/baseline")->Unit(benchmark::kMillisecond);
} // namespace
