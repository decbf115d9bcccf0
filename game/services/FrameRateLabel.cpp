/*
 * Adds one sample per frame to a running sum and, when the countdown runs out, shows the average
 * on the label and starts a new sum. Start has to find the label and fill the countdown first.
 * Without a label Show does nothing, yet the graph still gets its samples.
 */
#include "game/services/FrameRateLabel.h"

#include "game/gameplay/FrameRateGraph.h"
#include "game/services/FrameRateSample.h"

namespace Game
{
namespace
{
constexpr const char* kSuffix = " FPS";
constexpr int kDigits = 1;

bool Alive(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}
} // namespace

BRISOL_REGISTER(FrameRateLabel, "Bilm", "Game")
void FrameRateLabel::Bind(brisol::ClassBuilder<FrameRateLabel>& c)
{
    c.Field("UpdateInterval", &FrameRateLabel::UpdateInterval);
    c.Field("Accumulated", &FrameRateLabel::Accumulated);
    c.Field("Frames", &FrameRateLabel::Frames);
    c.Field("TimeLeft", &FrameRateLabel::TimeLeft);
    c.Field("Label", &FrameRateLabel::Label);
}

void FrameRateLabel::ctor()
{
    UpdateInterval = 0.5f;
}

void FrameRateLabel::Start()
{
    Label = GetComponent<Toolkit::UITextLabel>();
    TimeLeft = UpdateInterval;
}

void FrameRateLabel::Update()
{
    // Counts game time, so at time scale 0 the countdown stands still and the text stays.
    TimeLeft -= OrvexEngine::Time::get_deltaTime();
    const float sample = FrameRateSample();
    Accumulated += sample;
    ++Frames;
    if (const Ref<FrameRateGraph> graph = FrameRateGraph::get_Instance(); Alive(graph))
        graph->AddSample(sample);
    if (TimeLeft > 0.0f)
        return;
    Show(AverageFrameRate(Accumulated, Frames));
    TimeLeft = UpdateInterval;
    Accumulated = 0.0f;
    Frames = 0;
}

void FrameRateLabel::Show(float fps)
{
    if (!Alive(Label))
        return;
    Label->set_text(brisol::NewStringFromUTF8((FixedText(fps, kDigits) + kSuffix).c_str()));
    // Coloured by the rounded value: 9.96 reads "10.0" and turns yellow, not red.
    const float shown = AsShown(fps, kDigits);
    Label->set_color(shown < kRedBelow ? kRed : shown < kYellowBelow ? kYellow : kGreen);
}
} // namespace Game
