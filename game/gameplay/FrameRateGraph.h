#pragma once

// FrameRateGraph: a diagnostic strip along the bottom tenth of the screen,
// drawn after its camera renders: a translucent background, a magenta top
// border and the frame-rate samples as a white line, newest at the right
// edge, scaled so the largest sample reaches the top. The samples come from
// the frame-rate label, one per frame; the list is kept to about a screen
// width, one oldest sample dropped per drawn frame that overflows it. At
// start it also sets the frame rate the application aims for and the
// longest frame time the engine lets a frame step.

#include "game/data/GameLogger.h"
#include "platform/brisol/List.h"
#include "scriptapi/Material.h"
#include "scriptapi/MonoBehaviour.h"

#include <cstdint>

namespace Game
{
using brisol::Ref;

class FrameRateGraph : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(FrameRateGraph, OrvexEngine::MonoBehaviour)

public:
    static constexpr int32_t kSampleCapacity = 1000;
    // Not saved with the scene, not shown, not unloaded with it.
    static constexpr int32_t kHideFlags = 61;

    static GameLogger& Logger();
    // The graph that started last; null before one has.
    static Ref<FrameRateGraph> get_Instance();

    void ctor();
    void Awake();
    void Start();
    void OnPostRender();

    void AddSample(float value);
    void EnsureMaterial();
    static void PixelVertex(float x, float y);

    Ref<brisol::List<float>> samples;
    float graphWidth = 0.0f;
    float graphHeight = 0.0f;
    int32_t targetFrameRate = 60;
    float maxDeltaTime = 0.1f;
    Ref<OrvexEngine::Material> lineMaterial;

private:
    void DrawBackground();
    void DrawSamples(float largest);
};
} // namespace Game
