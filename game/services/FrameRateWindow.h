#pragma once

// FrameRateWindow: a development display of the frame rate in a small
// immediate-mode window, anchored to the bottom-left at start and draggable
// over the whole screen. Its text is refreshed every half second and tinted
// against the application's target frame rate (60 when none is set): green
// at or above it, yellow from half of it (whole-number half), red below.

#include "platform/brisol/Enumerator.h"
#include "scriptapi/Color.h"
#include "scriptapi/GUIStyle.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Rect.h"

#include <cstdint>

namespace Game
{
using brisol::Ref;

class FrameRateWindow : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(FrameRateWindow, OrvexEngine::MonoBehaviour)

public:
    static constexpr const char* kSuffix = " FPS";
    static constexpr int32_t kMaxDecimals = 10;
    static constexpr int32_t kDefaultTarget = 60;

    void ctor();
    void Start();
    void Update();
    void OnGUI();

    Ref<brisol::IEnumerator> UpdateRoutine();
    // The text, colour and reset of one refresh.
    void Refresh();
    void DrawWindow(int32_t id);

    OrvexEngine::Rect WindowRect;
    bool UpdateColor = true;
    bool AllowDrag = true;
    float Frequency = 0.5f;
    int32_t Decimals = 1;
    float Accumulated = 0.0f;
    int32_t Frames = 0;
    OrvexEngine::Color TextColor;
    Ref<brisol::String> FpsText;
    Ref<OrvexEngine::GUIStyle> Style;
    bool AnchorBottom = true;
    float BottomOffset = -10.0f;
};
} // namespace Game
