#include "game/hud/ScreenFader.h"

#include "game/common/UIPartNames.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Screen.h"
#include "scriptapi/Time.h"
#include "scriptapi/Transform.h"

namespace Game
{
using OrvexEngine::Color;
using OrvexEngine::Vector3;

namespace
{
// The overlay shows components from 0 to 1: one past either end is shown at
// that end, and one that is not a number as 0, so a bad colour can neither
// keep a fade from ever reaching it nor poison the fades that start from it.
float InRange(float component)
{
    if (!(component > 0.0f))
        return 0.0f;
    return component < 1.0f ? component : 1.0f;
}

Color InRange(Color color)
{
    return Color(InRange(color.r), InRange(color.g), InRange(color.b), InRange(color.a));
}
} // namespace

BRISOL_REGISTER(ScreenFader, "Bilm", "Game")
void ScreenFader::Bind(brisol::ClassBuilder<ScreenFader>& c)
{
    c.Field("parked", &ScreenFader::parked);
    c.Field("overlay", &ScreenFader::overlay, brisol::kFieldPrivate);
    c.Method<&ScreenFader::Awake>("Awake");
    c.Method<&ScreenFader::get_Instance>("get_Instance");
    c.Method<&ScreenFader::FadeToBlack>("FadeToBlack");
    c.Method<&ScreenFader::FadeToClear>("FadeToClear");
    c.Method<&ScreenFader::FadeTo>("FadeTo");
    c.Method<&ScreenFader::SetTexture>("SetTexture");
    c.Method<&ScreenFader::GetColor>("GetColor");
}

bool ScreenFader::Alive(const brisol::Ref<ScreenFader>& fader)
{
    return fader && fader->get_gameObject();
}

brisol::Ref<OrvexEngine::Texture2D> ScreenFader::SharedTexture()
{
    if (!*texture)
    {
        texture = brisol::New<OrvexEngine::Texture2D>(1, 1, OrvexEngine::TextureFormat::RGBA32, false);
        (*texture)->SetPixel(0, 0, Color::get_black());
        (*texture)->Apply();
    }
    return *texture;
}

brisol::Ref<ScreenFader> ScreenFader::get_Instance()
{
    if (Alive(*instance))
        return *instance;
    instance = nullptr;
    const brisol::Ref<OrvexEngine::GameObject> object =
        brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8(UIPartNames::kFaderObjectName));
    // The GUI texture sits at the viewport's origin: twice the screen's size
    // reaches over all of it.
    object->get_transform()->set_localScale(Vector3(2.0f, 2.0f, 1.0f));
    const brisol::Ref<OrvexEngine::GUITexture> overlay = object->AddComponent<OrvexEngine::GUITexture>();
    overlay->set_texture(brisol::Ref<OrvexEngine::Texture>(SharedTexture().Get()));
    overlay->set_color(Color(0.0f, 0.0f, 0.0f, 0.0f));
    // Its Awake takes the vacant instance and keeps the object across loads.
    object->AddComponent<ScreenFader>();
    return *instance;
}

void ScreenFader::Awake()
{
    const brisol::Ref<ScreenFader> self(this);
    if (Alive(*instance) && instance->Get() != this)
    {
        // A scene loaded again brings its fader object again: the one kept
        // across loads stays the fader, so the copies do not pile up.
        Destroy(brisol::Ref<OrvexEngine::Object>(get_gameObject().Get()));
        return;
    }
    instance = self;
    const brisol::Ref<OrvexEngine::GUITexture> shown = Overlay();
    if (shown)
    {
        shown->set_texture(brisol::Ref<OrvexEngine::Texture>(SharedTexture().Get()));
        shown->set_color(Color(0.0f, 0.0f, 0.0f, 0.0f));
    }
    DontDestroyOnLoad(brisol::Ref<OrvexEngine::Object>(get_gameObject().Get()));
}

void ScreenFader::FadeToBlack(float duration)
{
    FadeTo(Color(0.0f, 0.0f, 0.0f, 1.0f), duration);
}

void ScreenFader::FadeToClear(float duration)
{
    FadeTo(Color(0.0f, 0.0f, 0.0f, 0.0f), duration);
}

void ScreenFader::FadeTo(Color color, float duration)
{
    const brisol::Ref<ScreenFader> fader = get_Instance();
    fader->StartCoroutine(fader->Fade(InRange(color), duration));
}

void ScreenFader::SetTexture(brisol::Ref<OrvexEngine::Texture> replacement)
{
    const brisol::Ref<ScreenFader> fader = get_Instance();
    const brisol::Ref<OrvexEngine::Transform> transform = fader->get_transform();
    Vector3 scale = transform->get_localScale();
    const int32_t width = OrvexEngine::Screen::get_width();
    // Without a screen size there is no aspect to fit to.
    if (width > 0)
        scale.x = static_cast<float>(OrvexEngine::Screen::get_height()) / static_cast<float>(width) * 0.75f;
    transform->set_localScale(scale);
    if (const brisol::Ref<OrvexEngine::GUITexture> shown = fader->Overlay())
        shown->set_texture(replacement);
}

Color ScreenFader::GetColor()
{
    const brisol::Ref<OrvexEngine::GUITexture> shown = get_Instance()->Overlay();
    return shown ? shown->get_color() : Color(0.0f, 0.0f, 0.0f, 0.0f);
}

brisol::Ref<OrvexEngine::GUITexture> ScreenFader::Overlay()
{
    if (!overlay)
        overlay = GetComponent<OrvexEngine::GUITexture>();
    return overlay;
}

brisol::Ref<brisol::IEnumerator> ScreenFader::Fade(Color target, float duration)
{
    const brisol::Ref<ScreenFader> self(this);
    const int32_t serial = ++*fadeSerial;
    const float startTime = OrvexEngine::Time::get_realtimeSinceStartup();
    const brisol::Ref<OrvexEngine::GUITexture> shown = self->Overlay();
    const Color start = shown ? shown->get_color() : Color(0.0f, 0.0f, 0.0f, 0.0f);
    Color current = start;
    while (serial == *fadeSerial && !(current == target))
    {
        // No time to fade over: the target at once (0 / 0 would colour the
        // overlay with NaN).
        const float t = duration > 0.0f
                            ? (OrvexEngine::Time::get_realtimeSinceStartup() - startTime) / duration
                            : 1.0f;
        current = Color::Lerp(start, target, t);
        self->Show(current);
        if (duration <= 0.0f)
            co_return;
        co_yield nullptr;
    }
}

void ScreenFader::Show(Color color)
{
    if (const brisol::Ref<OrvexEngine::GUITexture> shown = Overlay())
        shown->set_color(color);
    const brisol::Ref<OrvexEngine::Transform> transform = get_transform();
    if (color.a < kParkAlpha && !parked)
    {
        parked = true;
        transform->set_position(kParkPosition);
    }
    if (color.a > kParkAlpha && parked)
    {
        parked = false;
        transform->set_position(Vector3(0.0f, 0.0f, 0.0f));
    }
}
} // namespace Game
