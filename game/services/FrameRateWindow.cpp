/*
 * Sums a frame-rate sample in each Update, while a coroutine begun in Start turns the sum into
 * text and colour every Frequency seconds and clears it. OnGUI draws from the last refreshed text
 * and colour and measures nothing itself. The sum and frame count are shared by Update and Refresh
 * and are reset together.
 */
#include "game/services/FrameRateWindow.h"

#include "game/services/FrameRateLabel.h"
#include "game/services/FrameRateSample.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/New.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Application.h"
#include "scriptapi/GUI.h"
#include "scriptapi/GUISkin.h"
#include "scriptapi/GUIStyleState.h"
#include "scriptapi/Screen.h"
#include "scriptapi/YieldInstruction.h"

#include <algorithm>

namespace Game
{
using OrvexEngine::Color;
using OrvexEngine::GUI;
using OrvexEngine::Rect;

namespace
{
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// The label's three colours, so both displays read alike.
constexpr Color kGreen = FrameRateLabel::kGreen;
constexpr Color kYellow = FrameRateLabel::kYellow;
constexpr Color kRed = FrameRateLabel::kRed;
} // namespace

BRISOL_REGISTER(FrameRateWindow, "Bilm", "Game")
void FrameRateWindow::Bind(brisol::ClassBuilder<FrameRateWindow>& c)
{
    c.Field("WindowRect", &FrameRateWindow::WindowRect);
    c.Field("UpdateColor", &FrameRateWindow::UpdateColor);
    c.Field("AllowDrag", &FrameRateWindow::AllowDrag);
    c.Field("Frequency", &FrameRateWindow::Frequency);
    c.Field("Decimals", &FrameRateWindow::Decimals);
    c.Field("Accumulated", &FrameRateWindow::Accumulated);
    c.Field("Frames", &FrameRateWindow::Frames);
    c.Field("TextColor", &FrameRateWindow::TextColor);
    c.Field("FpsText", &FrameRateWindow::FpsText);
    c.Field("Style", &FrameRateWindow::Style);
    c.Field("AnchorBottom", &FrameRateWindow::AnchorBottom);
    c.Field("BottomOffset", &FrameRateWindow::BottomOffset);
    c.Method<&FrameRateWindow::UpdateRoutine>("UpdateRoutine");
    c.Method<&FrameRateWindow::DrawWindow>("DrawWindow");
}

void FrameRateWindow::ctor()
{
    WindowRect = Rect(10.0f, 10.0f, 75.0f, 50.0f);
    UpdateColor = true;
    AllowDrag = true;
    Frequency = 0.5f;
    Decimals = 1;
    TextColor = kWhite;
    FpsText = brisol::NewStringFromUTF8("");
    AnchorBottom = true;
    BottomOffset = -10.0f;
}

void FrameRateWindow::Start()
{
    // The offset is subtracted, so a negative one moves the window down: at screen height 600 the
    // defaults give y = 600 - 50 + 10 = 560.
    if (AnchorBottom)
        WindowRect = Rect(
            0.0f, static_cast<float>(OrvexEngine::Screen::get_height()) - WindowRect.height - BottomOffset,
            WindowRect.width, WindowRect.height);
    StartCoroutine(UpdateRoutine());
}

void FrameRateWindow::Update()
{
    Accumulated += FrameRateSample();
    ++Frames;
}

Ref<brisol::IEnumerator> FrameRateWindow::UpdateRoutine()
{
    for (;;)
    {
        // Refreshing before the wait gives the window a text from the routine's first step; with
        // no frame counted yet the average is 0.
        Refresh();
        co_yield brisol::New<OrvexEngine::WaitForSeconds>(Frequency);
    }
}

void FrameRateWindow::Refresh()
{
    // The bound field can hold any number. At 10 decimals the largest float takes 39 + 1 + 10 = 50
    // characters, which fits FixedText's buffer of 64.
    const int32_t digits = std::clamp(Decimals, 0, kMaxDecimals);
    const float measured = AverageFrameRate(Accumulated, Frames);
    FpsText = brisol::NewStringFromUTF8(FixedText(measured, digits).c_str());
    const float fps = AsShown(measured, digits);
    int32_t target = OrvexEngine::Application::get_targetFrameRate();
    if (target <= 0)
        target = kDefaultTarget;
    // The half is an integer division: a target of 45 gives 22, so 22.0 is yellow and 21.9 red.
    TextColor = fps >= static_cast<float>(target)       ? kGreen
                : fps >= static_cast<float>(target / 2) ? kYellow
                                                        : kRed;
    Accumulated = 0.0f;
    Frames = 0;
}

void FrameRateWindow::OnGUI()
{
    if (Style.IsNull())
    {
        // Built on the first draw and kept for later ones. Its text is white so that the tint
        // comes from the GUI colour set below.
        Style = brisol::New<OrvexEngine::GUIStyle>(GUI::get_skin()->get_label());
        Style->get_normal()->set_textColor(kWhite);
        Style->set_alignment(OrvexEngine::TextAnchor::MiddleCenter);
    }
    GUI::set_color(UpdateColor ? TextColor : kWhite);
    const Ref<GUI::WindowFunction> function =
        brisol::MakeDelegate<GUI::WindowFunction, &FrameRateWindow::DrawWindow>(Ref<FrameRateWindow>(this));
    // The returned rectangle is kept so that a drag carries over into the next draw.
    WindowRect = GUI::Window(0, WindowRect, function, brisol::NewStringFromUTF8(""));
}

void FrameRateWindow::DrawWindow(int32_t)
{
    GUI::Label(Rect(0.0f, 0.0f, WindowRect.width, WindowRect.height),
               brisol::Concat(FpsText.Get(), brisol::NewStringFromUTF8(kSuffix).Get()), Style);
    // The drag area starts at the window's own corner and is as large as the screen, so the whole
    // window can be grabbed.
    if (AllowDrag)
        GUI::DragWindow(Rect(0.0f, 0.0f, static_cast<float>(OrvexEngine::Screen::get_width()),
                             static_cast<float>(OrvexEngine::Screen::get_height())));
}
} // namespace Game
