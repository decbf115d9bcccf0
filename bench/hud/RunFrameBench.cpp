// RunFrame: 600 frames of a run's HUD. ours: the run HUD's environment bar
// filling by distance, the power meter draining under its value tween and
// the power-up panel sliding its ten buttons in, on the stepped player
// loop. baseline: the same widget writes (bar value, fill amount and colour,
// the buttons' positions along the same slide) in one plain loop, each frame
// then stepped on the same player loop with the HUD's own scripts and tweens
// stopped, so both sides pay for the frames and the drawing of the same
// widgets.

#include "game/common/GameClasses.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/RunController.h"
#include "game/hud/HudMeter.h"
#include "game/hud/PowerUpIcon.h"
#include "game/hud/PowerUpPanel.h"
#include "game/hud/RefArrays.h"
#include "game/screens/RunHud.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Transform.h"
#include "tests/support/FrameFixture.h"
#include "toolkit/ToolkitClasses.h"
#include "toolkit/TweenColor.h"
#include "toolkit/UIFilledSprite.h"
#include "toolkit/UIPanelAlpha.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"
#include "tween/TweenLibrary.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace
{
using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;

// At 60 frames a second, 600 frames are 10 seconds, exactly the drain time. At speed 12 a frame
// covers 0.2 units and the whole stretch 120.
constexpr int kFrames = 600;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr float kSpeed = 12.0f;
constexpr float kDrainSeconds = 10.0f;
constexpr int kSlots = 5;

// Borrows the test fixture's player loop outside a test run, so the constructor and destructor
// call SetUp and TearDown themselves, and the empty TestBody makes the class concrete.
class HudScene : public FrameFixture
{
public:
    HudScene()
    {
        // All classes are registered before the first object is made, because the scene below
        // creates components of these types.
        OrvexEngine::RegisterScriptAPIClasses();
        Toolkit::RegisterToolkitClasses();
        Tween::RegisterTweenClasses();
        Game::RegisterGameClasses();
        SetUp();
        Game::GameConfig::Sources sources;
        sources.baseText = "";
        sources.jsonAssetText = "{}";
        Game::GameConfig::LoadFrom(sources);
        registry = Make("State")->AddComponent<Game::StateRegistry>();
        const Ref<Game::StateRecord> record = registry->GetPlayerRecord();
        // set_Item needs an existing entry, so both lists are grown to five first; entries already
        // there are kept and then overwritten.
        while (record->UpgradeLevels->get_Count() < kSlots)
            record->UpgradeLevels->Add(0);
        while (record->ConsumableCounts->get_Count() < kSlots)
            record->ConsumableCounts->Add(0);
        for (int i = 0; i < kSlots; ++i)
        {
            record->UpgradeLevels->set_Item(i, i == 1 ? 0 : 1);
            record->ConsumableCounts->set_Item(i, 1);
        }
        record->Gems = 3;
        controller = Make("GameController")->AddComponent<Game::GameController>();
        controller->upgradeOfferDone = controller->itemOfferDone = true;
        const Ref<GameObject> root = Make("Hud");
        // The root stays inactive while the references are wired up and is switched on only at the
        // end, so the scripts do not start on a half-built HUD.
        root->SetActive(false);
        hud = root->AddComponent<Game::RunHud>();
        const Ref<Toolkit::UIPanelAlpha> progress = Child<Toolkit::UIPanelAlpha>(root, "Progress");
        hud->progressPanel = Ref<OrvexEngine::Component>(progress.Get());
        hud->progressSlider = Child<Toolkit::UISlider>(progress->get_gameObject(), "Bar");
        hud->progressIcon = Child<Toolkit::UISprite>(progress->get_gameObject(), "Icon");
        hud->progressLabel = Child<Toolkit::UITextLabel>(progress->get_gameObject(), "Name");
        meter = Child<Game::HudMeter>(root, "Meter");
        meter->fillSprite = Child<Toolkit::UIFilledSprite>(meter->get_gameObject(), "Fill");
        meter->baseWidget = Child<Toolkit::UISprite>(meter->get_gameObject(), "Base");
        meter->highlightWidget = Child<Toolkit::UISprite>(meter->get_gameObject(), "Highlight");
        meter->effectsRoot = Child<Game::PowerUpIcon>(meter->get_gameObject(), "Effects")->get_gameObject();
        Child<Toolkit::TweenColor>(meter->get_gameObject(), "Pulse")->set_enabled(false);
        hud->meter = meter;
        // The panel must be assigned before the button loop, since Button parents what it makes to
        // the panel's transform.
        panel = Child<Game::PowerUpPanel>(root, "PowerUps");
        panel->get_gameObject()->AddComponent<Toolkit::UIPanelAlpha>();
        panel->upgradeIds = brisol::NewArray(brisol::ClassOf<int32_t>(), kSlots);
        panel->itemKinds = brisol::NewArray(brisol::ClassOf<int32_t>(), kSlots);
        panel->upgradeButtons = Game::RefArrays::Make<GameObject>(kSlots);
        panel->itemButtons = Game::RefArrays::Make<GameObject>(kSlots);
        panel->hintOverlays = Game::RefArrays::Make<GameObject>(7);
        for (int i = 0; i < kSlots; ++i)
        {
            panel->upgradeIds->At<int32_t>(static_cast<size_t>(i)) = i;
            panel->itemKinds->At<int32_t>(static_cast<size_t>(i)) = i;
            panel->upgradeButtons->SetObject(static_cast<size_t>(i), Button("Upgrade" + std::to_string(i)).Get());
            panel->itemButtons->SetObject(static_cast<size_t>(i), Button("Item" + std::to_string(i)).Get());
        }
        panel->gemCounter = Button("Gems");
        panel->noticeLabel = Child<Toolkit::UITextLabel>(panel->get_gameObject(), "Notice");
        hud->powerUpPanel = panel;
        root->SetActive(true);
        // One frame is stepped here so that first-frame start-up work falls outside the measured
        // frames.
        Frame(kFrameTime);
    }
    ~HudScene() override
    {
        // The references are dropped by hand because members are otherwise released after the
        // destructor body, by which time the class statics have been reset and the fixture torn
        // down.
        hud = nullptr;
        meter = nullptr;
        panel = nullptr;
        controller = nullptr;
        registry = nullptr;
        brisol::ResetClassStatics();
        TearDown();
    }
    void TestBody() override {}

    // A new stretch of run: the bar appears, the meter drains from full and
    // the panel's buttons slide in.
    void Begin()
    {
        hud->ShowProgress(1);
        // The target is 0.2 x 600 x 2 = 240 units, twice what one stretch covers, so the bar is
        // still moving on the last frame.
        hud->SetProgressDistance(kSpeed * kFrameTime * kFrames * 2.0f);
        // The fill is set to full first so that the drain always starts from 1, even when an
        // earlier iteration left it empty.
        meter->SetFill(1.0f);
        meter->AnimateFill(kDrainSeconds, 0.0f);
        panel->RefreshPanels();
        panel->ShowForRun();
    }

    void RunFrame()
    {
        // Travel is advanced before the frame is stepped, so the scripts see this frame's distance
        // and not the last one's.
        controller->rawTravel += kSpeed * kFrameTime;
        Frame(kFrameTime);
    }

    template <typename T>
    Ref<T> Child(const Ref<GameObject>& parent, const char* name)
    {
        const Ref<GameObject> child = Make(name);
        // The child is parented before the component is added, so a component made during the
        // build joins an object already under the inactive root.
        child->get_transform()->set_parent(parent->get_transform());
        return child->AddComponent<T>();
    }

    Ref<GameObject> Button(const std::string& name)
    {
        const Ref<GameObject> button = Make(name.c_str());
        button->get_transform()->set_parent(panel->get_transform());
        Child<Toolkit::UITextLabel>(button, "Count");
        return button;
    }

    Ref<GameObject> Make(const char* name) { return brisol::New<GameObject>(brisol::NewStringFromUTF8(name)); }

    Ref<Game::StateRegistry> registry;
    Ref<Game::GameController> controller;
    Ref<Game::RunHud> hud;
    Ref<Game::HudMeter> meter;
    Ref<Game::PowerUpPanel> panel;
};

void RunFrame_ours(benchmark::State& state)
{
    HudScene scene;
    for (auto _ : state)
    {
        // Restarting the stretch is kept out of the timing; only the 600 stepped frames are
        // counted.
        state.PauseTiming();
        scene.Begin();
        state.ResumeTiming();
        for (int frame = 0; frame < kFrames; ++frame)
            scene.RunFrame();
    }
    benchmark::DoNotOptimize(scene.hud->progress);
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void RunFrame_baseline(benchmark::State& state)
{
    HudScene scene;
    const Ref<Toolkit::UISlider> bar = scene.hud->progressSlider;
    const Ref<Toolkit::UIFilledSprite> fill = scene.meter->fillSprite;
    // Upgrade buttons take indices 0 to 4 and item buttons 5 to 9, so the loop below can tell the
    // side from the index alone.
    Ref<OrvexEngine::Transform> buttons[2 * kSlots];
    for (int i = 0; i < kSlots; ++i)
    {
        buttons[i] = Game::RefArrays::At(scene.panel->upgradeButtons, i)->get_transform();
        buttons[kSlots + i] = Game::RefArrays::At(scene.panel->itemButtons, i)->get_transform();
    }
    // Begin puts the widgets into their shown state and starts the animations. They are stopped
    // only after that, otherwise they would overwrite the values this loop writes.
    scene.Begin();
    Tween::TweenLibrary::Stop();
    // The casts give the three scripts one common pointer type, which the braced list needs.
    for (OrvexEngine::MonoBehaviour* script : {static_cast<OrvexEngine::MonoBehaviour*>(scene.hud.Get()),
                                               static_cast<OrvexEngine::MonoBehaviour*>(scene.meter.Get()),
                                               static_cast<OrvexEngine::MonoBehaviour*>(scene.panel.Get())})
    {
        // Coroutines are stopped explicitly as well as disabling the script, so neither route can
        // go on driving the widgets.
        script->StopAllCoroutines();
        script->set_enabled(false);
    }
    const float remaining = kSpeed * kFrameTime * kFrames * 2.0f;
    float progress = 0.0f;
    for (auto _ : state)
    {
        // Progress, distance left and slide start afresh in each iteration, so all iterations
        // write the same sequence of values.
        progress = 0.0f;
        float left = remaining;
        float slide = 0.0f;
        for (int frame = 0; frame < kFrames; ++frame)
        {
            const float covered = kSpeed * kFrameTime;
            // Closes the share of the gap that this frame covers of the distance left. The first
            // frame adds 0.2 / 240, and the unfilled part stays equal to left / 240, so after 600
            // frames the bar stands at about 0.5.
            progress += (1.0f - progress) * covered / left;
            left -= covered;
            bar->Set(progress, false);
            // The time runs from 0 to 599 / 600, so the last fill written is about 0.0017 and not
            // quite zero.
            const float t = static_cast<float>(frame) * kFrameTime / kDrainSeconds;
            fill->set_fillAmount(1.0f - t);
            fill->set_color(scene.meter->animatingColor);
            // The slide grows by 0.05 a frame and is capped at 1 after about 20 frames; the
            // positions are still written on the remaining frames.
            slide = std::min(1.0f, slide + 3.0f * kFrameTime);
            for (int i = 0; i < 2 * kSlots; ++i)
            {
                // The buttons start 150 units to either side, cross the centre at slide 2/3,
                // overshoot slightly and settle at 0. On the left, slide 0.05 gives about -131.8
                // and slide 0.8 gives 6.
                const float x = (i < kSlots ? -150.0f : 150.0f) * (1.0f - slide) * (1.0f - 1.5f * slide);
                // The depth is read back from the button and written unchanged, so only x and y
                // are moved.
                const float z = buttons[i]->get_localPosition().z;
                buttons[i]->set_localPosition(Vector3(x, static_cast<float>(i % kSlots) * 100.0f - 500.0f, z));
            }
            // Steps the same player loop as the other case, so the cost of the frame itself is in
            // both results.
            scene.RunFrame();
        }
    }
    benchmark::DoNotOptimize(progress);
    state.SetItemsProcessed(state.iterations() * kFrames);
}
} // namespace

BENCHMARK(RunFrame_ours)->Name("RunFrame/ours");
BENCHMARK(RunFrame_baseline)->Name("RunFrame/baseline");
