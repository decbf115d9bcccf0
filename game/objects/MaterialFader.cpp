/*
 * Moves a shader value, a colour or a whole material on renderers. FadeIn and FadeOut set the
 * flags and durations, and Update then takes one step per frame and clears the flag at the end.
 * The current fade value is kept in the material itself, so each step reads it back before
 * writing. RestoreColour depends on Start having saved the colour.
 */
#include "game/objects/MaterialFader.h"

#include "game/common/EnginePresence.h"
#include "platform/brisol/String.h"
#include "scriptapi/Renderer.h"
#include "scriptapi/Time.h"

#include <limits>

namespace Game
{
namespace
{
using OrvexEngine::Color;
using OrvexEngine::Material;
using OrvexEngine::Renderer;

// The share of a fade one frame moves: a fade of no time (or less) is done
// in one step, where the frame over the duration would be no number on a
// paused frame and run away from the end for a negative duration.
float FadeStep(float dt, float duration)
{
    // The duration is the time for a whole unit, not for the distance left: a 0.02 second frame
    // with duration 0.5 moves 0.04, so 0 to 1 takes about 25 frames.
    return duration > 0.0f ? dt / duration : std::numeric_limits<float>::infinity();
}

void GiveMaterial(const Ref<OrvexEngine::GameObject>& target, const Ref<Material>& material)
{
    if (!IsPresent(target))
        return;
    if (const Ref<Renderer> renderer = target->GetComponent<Renderer>(); IsPresent(renderer))
        renderer->set_material(material);
}
} // namespace

BRISOL_REGISTER(MaterialFader, "Bilm", "Game")
void MaterialFader::Bind(brisol::ClassBuilder<MaterialFader>& c)
{
    c.Field("ReplacementMaterial", &MaterialFader::ReplacementMaterial);
    c.Field("FadeInDuration", &MaterialFader::FadeInDuration);
    c.Field("FadeOutDuration", &MaterialFader::FadeOutDuration);
    c.Method<&MaterialFader::FadeIn>("FadeIn");
    c.Method<&MaterialFader::FadeOut>("FadeOut");
    c.Method<&MaterialFader::SetWhite>("SetWhite");
    c.Method<&MaterialFader::SetBlack>("SetBlack");
    c.Method<&MaterialFader::RestoreColour>("RestoreColour");
    c.Method<&MaterialFader::ApplyReplacementMaterial>("ApplyReplacementMaterial");
}

GameLogger& MaterialFader::Logger()
{
    static GameLogger logger("MaterialFader");
    return logger;
}

void MaterialFader::ctor()
{
    FadeInDuration = FadeOutDuration = 0.5f;
}

void MaterialFader::Awake()
{
    // Called for its side effect: the logger is built on first use, here instead of at the first
    // error.
    Logger();
}

// Gates the reads and writes of colour and fade: a missing renderer, material or property gives
// null, and the callers then skip the access.
Ref<Material> MaterialFader::MaterialWith(const char* property)
{
    const Ref<Renderer> renderer = GetComponent<Renderer>();
    if (!IsPresent(renderer))
        return nullptr;
    const Ref<Material> material = renderer->get_material();
    if (!IsPresent(material) || !material->HasProperty(brisol::NewStringFromUTF8(property)))
        return nullptr;
    return material;
}

void MaterialFader::Start()
{
    if (const Ref<Material> material = MaterialWith(kColourProperty); !material.IsNull())
        SavedColour = material->GetColor(brisol::NewStringFromUTF8(kColourProperty));
}

float MaterialFader::GetFadeValue()
{
    const Ref<Material> material = MaterialWith(kFadeProperty);
    return material.IsNull() ? 0.0f : material->GetFloat(brisol::NewStringFromUTF8(kFadeProperty));
}

void MaterialFader::SetFadeValue(float value)
{
    if (const Ref<Material> material = MaterialWith(kFadeProperty); !material.IsNull())
        material->SetFloat(brisol::NewStringFromUTF8(kFadeProperty), value);
}

void MaterialFader::FadeIn(float duration, float target)
{
    FadeInDuration = duration;
    FadeInTarget = target;
    // A fade in restarts from zero even when the value was already partly up.
    SetFadeValue(0.0f);
    // A new fade replaces the opposite one: with both flags set neither step
    // would run and the value would hold for good.
    FadingOut = false;
    FadingIn = true;
}

// Starts from the present value, so a part-way fade ends sooner: from 0.4 with duration 0.5 it
// takes about 0.2 seconds.
void MaterialFader::FadeOut(float duration)
{
    FadeOutDuration = duration;
    FadingIn = false;
    FadingOut = true;
}

void MaterialFader::Update()
{
    if (!FadingIn && !FadingOut)
        return;
    // Without the fade property there is nothing to fade: the fade ends at
    // once instead of waiting for a value that always reads 0.
    if (MaterialWith(kFadeProperty).IsNull())
    {
        FadingIn = FadingOut = false;
        return;
    }
    const float dt = OrvexEngine::Time::get_deltaTime();
    if (FadingIn && !FadingOut)
    {
        SetFadeValue(GetFadeValue() + FadeStep(dt, FadeInDuration));
        // The step may overshoot, so the value is pulled back within the same call: with target
        // 0.5 and step 0.2 the values go 0.2, 0.4, 0.6, then 0.5. Landing exactly on the target
        // takes another step to end.
        if (GetFadeValue() > FadeInTarget)
        {
            SetFadeValue(FadeInTarget);
            FadingIn = false;
        }
    }
    if (FadingOut && !FadingIn)
    {
        SetFadeValue(GetFadeValue() - FadeStep(dt, FadeOutDuration));
        if (GetFadeValue() <= 0.0f)
        {
            SetFadeValue(0.0f);
            FadingOut = false;
        }
    }
}

void MaterialFader::SetColour(Color colour)
{
    if (const Ref<Material> material = MaterialWith(kColourProperty); !material.IsNull())
        material->SetColor(brisol::NewStringFromUTF8(kColourProperty), colour);
}

void MaterialFader::RestoreColour()
{
    SetColour(SavedColour);
}

void MaterialFader::SetWhite()
{
    // Alpha is set to 1 as well, so the material's earlier alpha is gone until RestoreColour.
    SetColour(Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void MaterialFader::SetBlack()
{
    SetColour(Color(0.0f, 0.0f, 0.0f, 1.0f));
}

void MaterialFader::ApplyReplacementMaterial()
{
    const Ref<Renderer> renderer = GetComponent<Renderer>();
    if (!IsPresent(renderer))
    {
        Logger().Error("The fader's object has no renderer to take the replacement material");
        return;
    }
    // A running fade goes on from the new material's own value, as no fade value is kept here.
    renderer->set_material(ReplacementMaterial);
}

BRISOL_REGISTER(MaterialApplier, "Bilm", "Game")
void MaterialApplier::Bind(brisol::ClassBuilder<MaterialApplier>& c)
{
    c.Field("Material", &MaterialApplier::Material);
    c.Field("TargetA", &MaterialApplier::TargetA);
    c.Field("TargetB", &MaterialApplier::TargetB);
}

void MaterialApplier::Start()
{
    // Checked before either target is touched, so an absent material leaves both renderers as they
    // are.
    if (!IsPresent(Material))
        return;
    GiveMaterial(TargetA, Material);
    GiveMaterial(TargetB, Material);
}
} // namespace Game
