/*
 * Collects frame-rate samples and draws them with immediate-mode GL calls after the camera
 * renders. Start fixes the strip's pixel size and publishes the instance; AddSample only appends,
 * and the trimming happens while drawing. OnPostRender finds the largest sample, makes sure there
 * is a material, then draws the background before the samples so that the line lies on top.
 */
#include "game/gameplay/FrameRateGraph.h"

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"
#include "scriptapi/Application.h"
#include "scriptapi/Color.h"
#include "scriptapi/GL.h"
#include "scriptapi/Screen.h"
#include "scriptapi/Shader.h"
#include "scriptapi/Time.h"

#include <string>

namespace Game
{
using OrvexEngine::GL;

namespace
{
brisol::ClassStatic<Ref<FrameRateGraph>> s_Instance;

// The engine runs shader programs only as the content build bakes them, so
// the line shader is a content shader, found by its name.
constexpr const char* kLineShader = "Bilm/FrameRateLines";

bool Alive(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}
} // namespace

BRISOL_REGISTER(FrameRateGraph, "Bilm", "Game")
void FrameRateGraph::Bind(brisol::ClassBuilder<FrameRateGraph>& c)
{
    c.Field("samples", &FrameRateGraph::samples);
    c.Field("graphWidth", &FrameRateGraph::graphWidth);
    c.Field("graphHeight", &FrameRateGraph::graphHeight);
    c.Field("targetFrameRate", &FrameRateGraph::targetFrameRate);
    c.Field("maxDeltaTime", &FrameRateGraph::maxDeltaTime);
    c.Field("lineMaterial", &FrameRateGraph::lineMaterial);
    c.Method<&FrameRateGraph::get_Instance>("get_Instance");
    c.Method<&FrameRateGraph::AddSample>("AddSample");
    c.Method<&FrameRateGraph::EnsureMaterial>("EnsureMaterial");
    c.Method<&FrameRateGraph::PixelVertex>("PixelVertex");
}

GameLogger& FrameRateGraph::Logger()
{
    static GameLogger logger("FrameRateGraph");
    return logger;
}

Ref<FrameRateGraph> FrameRateGraph::get_Instance()
{
    return *s_Instance;
}

void FrameRateGraph::ctor()
{
    samples = brisol::New<brisol::List<float>>(kSampleCapacity);
    targetFrameRate = 60;
    maxDeltaTime = 0.1f;
}

void FrameRateGraph::Awake()
{
    Logger();
}

void FrameRateGraph::Start()
{
    s_Instance = Ref<FrameRateGraph>(this);
    EnsureMaterial();
    graphWidth = static_cast<float>(OrvexEngine::Screen::get_width());
    // Measured once, at start: a screen 1080 pixels high gives a strip of 108.
    graphHeight = static_cast<float>(OrvexEngine::Screen::get_height()) * 0.1f;
    // The editor's own settings are left as they are. Elsewhere maxDeltaTime caps a step, so with
    // 0.1 a stall of 0.3 s advances the game by 0.1 s.
    if (!OrvexEngine::Application::get_isEditor())
    {
        OrvexEngine::Application::set_targetFrameRate(targetFrameRate);
        OrvexEngine::Time::set_maximumDeltaTime(maxDeltaTime);
    }
}

void FrameRateGraph::AddSample(float value)
{
    samples->Add(value);
}

void FrameRateGraph::EnsureMaterial()
{
    // OnPostRender calls this each time, so the usual case is this early return; a material that
    // is no longer alive is made again.
    if (Alive(lineMaterial))
        return;
    const Ref<OrvexEngine::Shader> shader = OrvexEngine::Shader::Find(brisol::NewStringFromUTF8(kLineShader));
    if (!Alive(shader))
    {
        Logger().Error(std::string("No shader ") + kLineShader + ": the frame-rate graph draws nothing");
        return;
    }
    lineMaterial = brisol::New<OrvexEngine::Material>(shader);
    lineMaterial->set_hideFlags(kHideFlags);
    shader->set_hideFlags(kHideFlags);
}

// LoadOrtho maps the screen to 0..1, so pixels are divided by the current screen size: x 480 on a
// screen 1920 wide becomes 0.25.
void FrameRateGraph::PixelVertex(float x, float y)
{
    GL::Vertex3(x / static_cast<float>(OrvexEngine::Screen::get_width()),
                y / static_cast<float>(OrvexEngine::Screen::get_height()), 0.0f);
}

void FrameRateGraph::OnPostRender()
{
    // Starting from 0 means that an empty list, or one without positive samples, leaves the scale
    // at 0, which DrawSamples tests for before it divides.
    float largest = 0.0f;
    for (int32_t i = 0; i < samples->get_Count(); ++i)
        largest = samples->get_Item(i) > largest ? samples->get_Item(i) : largest;
    EnsureMaterial();
    if (!Alive(lineMaterial))
        return;
    lineMaterial->SetPass(0);
    GL::PushMatrix();
    GL::LoadOrtho();
    DrawBackground();
    DrawSamples(largest);
    GL::PopMatrix();
}

void FrameRateGraph::DrawBackground()
{
    const float w = graphWidth;
    const float h = graphHeight;
    // A primitive starts white: its colour is set once it is open.
    GL::Begin(GL::TRIANGLES);
    GL::Color(OrvexEngine::Color(0.0f, 0.0f, 0.0f, 0.5f));
    // Two triangles that share the diagonal from (0, h) to (w, 0) fill the strip.
    PixelVertex(0.0f, 0.0f);
    PixelVertex(0.0f, h);
    PixelVertex(w, 0.0f);
    PixelVertex(0.0f, h);
    PixelVertex(w, h);
    PixelVertex(w, 0.0f);
    GL::End();
    GL::Begin(GL::LINES);
    GL::Color(OrvexEngine::Color(1.0f, 0.0f, 1.0f, 0.5f));
    PixelVertex(0.0f, h + 1.0f);
    PixelVertex(w, h + 1.0f);
    GL::End();
}

// Newest at the right edge, one pixel per sample leftwards; a list longer
// than the strip loses its oldest sample. With no positive sample there is
// no scale, and the line lies along the bottom.
void FrameRateGraph::DrawSamples(float largest)
{
    const float h = graphHeight;
    GL::Begin(GL::LINES);
    GL::Color(OrvexEngine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    float x = graphWidth;
    for (int32_t i = samples->get_Count() - 1; i >= 0; --i)
    {
        // With a width of 4, five samples fit, at x = 4, 3, 2, 1 and 0; a sixth would land at -1,
        // so the oldest goes. The break must follow, as the removal shifts the remaining indices.
        if (x < 0.0f)
        {
            samples->RemoveAt(0);
            break;
        }
        // With a strip of 108 and a largest sample of 60, a sample of 30 is drawn at 54.
        PixelVertex(x, largest > 0.0f ? h * samples->get_Item(i) / largest : 0.0f);
        x -= 1.0f;
    }
    GL::End();
}
} // namespace Game
