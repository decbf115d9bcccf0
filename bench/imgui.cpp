// LayoutFrame: an OnGUI of 100 buttons in ten rows of ten, run for one
// layout and one repaint event per iteration (the GUI's repaint of display
// 0), drawn into the recording device (as the shader tests' device, which
// makes programs). ours: the buttons through GUILayout,
// rows in a column, every rectangle computed by the layout pass. baseline:
// the same 100 buttons as GUI.Button at rectangles computed once beforehand.
// The built game bundle runs in this process (tests/support/GameScene.h)
// for the GUI module, the built-in skin and its font; the scene's other
// components take no part in the GUI.
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/New.h"
#include "platform/foundation/Bundle.h"
#include "scriptapi/GUI.h"
#include "scriptapi/GUILayout.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "tests/support/GameScene.h"
#include "tests/support/ShaderTestDevice.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace ImGuiBench
{
using brisol::Ref;
using OrvexEngine::Rect;

constexpr int kRows = 10;
constexpr int kColumns = 10;
constexpr float kButtonWidth = 64.0f;
constexpr float kButtonHeight = 32.0f;
constexpr float kSpacing = 4.0f;

std::array<Ref<brisol::String>, kRows * kColumns>& Captions()
{
    static std::array<Ref<brisol::String>, kRows * kColumns> captions;
    return captions;
}

class LaidOutButtons : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(LaidOutButtons, OrvexEngine::MonoBehaviour)

public:
    void OnGUI()
    {
        for (int row = 0; row < kRows; ++row)
        {
            OrvexEngine::GUILayout::BeginRow(nullptr);
            for (int column = 0; column < kColumns; ++column)
                OrvexEngine::GUILayout::Button(Captions()[static_cast<size_t>(row * kColumns + column)],
                                               nullptr);
            OrvexEngine::GUILayout::EndRow();
        }
    }
};

class PlacedButtons : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PlacedButtons, OrvexEngine::MonoBehaviour)

public:
    void OnGUI()
    {
        for (int index = 0; index < kRows * kColumns; ++index)
            OrvexEngine::GUI::Button(Placed()[static_cast<size_t>(index)],
                                     Captions()[static_cast<size_t>(index)]);
    }

    static std::array<Rect, kRows * kColumns>& Placed()
    {
        static std::array<Rect, kRows * kColumns> placed;
        return placed;
    }
};

BRISOL_REGISTER(LaidOutButtons, "Bilm", "Game")
void LaidOutButtons::Bind(brisol::ClassBuilder<LaidOutButtons>& c)
{
    c.Method<&LaidOutButtons::OnGUI>("OnGUI");
}

BRISOL_REGISTER(PlacedButtons, "Bilm", "Game")
void PlacedButtons::Bind(brisol::ClassBuilder<PlacedButtons>& c)
{
    c.Method<&PlacedButtons::OnGUI>("OnGUI");
}

// The engine once per process, with both components on one object; the
// case that runs enables its own alone.
struct Scene
{
    Scene()
    {
        brisol::RegisterClasses<LaidOutButtons, PlacedButtons>();
        // The bundle root beside the data holds the Info file the game reads
        // its version from.
        static const char* const arguments[] = {"bench_imgui", "--bundle", ORVEX_GAME_BUNDLE};
        foundation::SetProcessArguments(3, arguments);
        game = std::make_unique<GameScene>(ORVEX_GAME_BUNDLE "/Data",
                                           [this]
                                           {
                                               device.emplace();
                                               // As the OpenGL ES 3.0 context
                                               // the player asks for reports.
                                               GetGraphicsCaps().gles.majorVersion = 3;
                                               GetGraphicsCaps().gles.minorVersion = 0;
                                               return true;
                                           });
        if (!game->Loaded())
            return;
        for (int index = 0; index < kRows * kColumns; ++index)
        {
            Captions()[static_cast<size_t>(index)] = brisol::NewStringFromUTF8(std::to_string(index).c_str());
            const int row = index / kColumns;
            const int column = index % kColumns;
            PlacedButtons::Placed()[static_cast<size_t>(index)] =
                Rect(column * (kButtonWidth + kSpacing), row * (kButtonHeight + kSpacing), kButtonWidth,
                     kButtonHeight);
        }
        Ref<OrvexEngine::GameObject> owner =
            brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("grid"));
        laidOut = owner->AddComponent<LaidOutButtons>();
        placed = owner->AddComponent<PlacedButtons>();
    }

    // One layout and one repaint event; the device forgets what it recorded.
    // The draws the repaint made.
    size_t Repaint()
    {
        GetGUIManager()->RepaintDisplay(0);
        const size_t draws = device->draws.size();
        device->calls.clear();
        device->draws.clear();
        return draws;
    }

    // The recording device that makes programs, so the GUI's shaders are
    // supported; it outlives the engine.
    std::optional<ShaderTestDevice> device;
    std::unique_ptr<GameScene> game;
    Ref<LaidOutButtons> laidOut;
    Ref<PlacedButtons> placed;
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void RunFrames(benchmark::State& state, bool layout)
{
    Scene& scene = TheScene();
    if (!scene.game->Loaded() || GetGUIManager() == nullptr)
    {
        state.SkipWithError(("the game bundle did not run: " + scene.game->Failure()).c_str());
        return;
    }
    scene.laidOut->set_enabled(layout);
    scene.placed->set_enabled(!layout);
    // Both draw every button: a face and a caption each.
    state.counters["draws"] = static_cast<double>(scene.Repaint());
    for (auto _ : state)
        scene.Repaint();
}

void LayoutFrameOurs(benchmark::State& state)
{
    RunFrames(state, true);
}

void LayoutFrameBaseline(benchmark::State& state)
{
    RunFrames(state, false);
}

BENCHMARK(LayoutFrameOurs)->Name("LayoutFrame/ours");
BENCHMARK(LayoutFrameBaseline)->Name("LayoutFrame/baseline");

} // namespace ImGuiBench
