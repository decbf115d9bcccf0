/*
 * Switches a shadow between two projectors and one simple object, by quality level and device
 * tier. Start picks the first mode, Update watches for a change each frame, and both hand the
 * choice to Apply, which turns the objects on or off. SimpleActive holds the current mode even
 * while SetShadowsOn has hidden everything. LowTier, once set, is not cleared here and ends the
 * switching.
 */
#include "game/data/ShadowModeSwitcher.h"

#include "game/gameplay/RunController.h"
#include "scriptapi/Debug.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Material.h"
#include "scriptapi/QualitySettings.h"
#include "scriptapi/Resources.h"
#include "scriptapi/Texture.h"

namespace Game
{
namespace
{
// Narrows the simple shadow along x: a scale of 2 gives (1.3, 2, 2).
const OrvexEngine::Vector3 kSimpleShape(0.65f, 1.0f, 1.0f);

// The run controller's device tier; 0 (a low tier) without a controller.
// Asked every frame: the controller the scene published, never a search of
// the scene's objects, which took a millisecond a frame on a phone's scene.
int32_t ControllerTier()
{
    const brisol::Ref<GameController> controller = GameController::get_Instance();
    return OrvexEngine::Object::op_Implicit(brisol::Ref<OrvexEngine::Object>(controller.Get()))
               ? controller->GetDeviceTier()
               : 0;
}

// Switches the component's whole game object, not just the component; a null component is skipped.
void SetActive(const brisol::Ref<OrvexEngine::Component>& component, bool active)
{
    if (!component.IsNull())
        component->get_gameObject()->SetActive(active);
}
} // namespace

BRISOL_REGISTER(ShadowModeSwitcher, "Bilm", "Game")
void ShadowModeSwitcher::Bind(brisol::ClassBuilder<ShadowModeSwitcher>& c)
{
    c.Field("ProjectorShadow", &ShadowModeSwitcher::ProjectorShadow);
    c.Field("SecondShadow", &ShadowModeSwitcher::SecondShadow);
    c.Field("SimpleShadow", &ShadowModeSwitcher::SimpleShadow);
    c.Method<&ShadowModeSwitcher::SetShadowsOn>("SetShadowsOn");
    c.Method<&ShadowModeSwitcher::SetShadowPosition>("SetShadowPosition");
    c.Method<&ShadowModeSwitcher::SetShadowScale>("SetShadowScale");
}

void ShadowModeSwitcher::ctor()
{
    ShadowsOn = true;
}

// A missing controller reads as tier 0 and so as a low tier. The controller should be published
// before Start runs, because Apply acts on this answer for good.
bool ShadowModeSwitcher::IsLowTierDevice()
{
    return IsLowTier(ControllerTier());
}

// Quality level 0 takes the simple shadow whatever the tier. Shadows are switched on here, so an
// earlier SetShadowsOn(false) does not last past Start.
void ShadowModeSwitcher::Start()
{
    ShadowsOn = true;
    if (OrvexEngine::QualitySettings::GetQualityLevel() == 0)
    {
        SimpleActive = true;
        Apply(true);
        return;
    }
    SimpleActive = ControllerTier() == 10;
    Apply(SimpleActive);
}

void ShadowModeSwitcher::Update()
{
    // On a low tier Apply has destroyed the projectors, so there is no other mode to change to.
    if (LowTier)
        return;
    bool wanted = false;
    if (OrvexEngine::QualitySettings::GetQualityLevel() != 0)
    {
        wanted = ControllerTier() == 9;
        // Only a real change gets past this point, so the log line and Apply run once per switch
        // and not every frame.
        if (wanted == SimpleActive)
            return;
    }
    else
    {
        if (SimpleActive)
            return;
        wanted = true;
    }
    OrvexEngine::Debug::Log(brisol::Ref<brisol::Object>(
        brisol::NewStringFromUTF8(wanted ? "ShadowModeSwitcher: simple shadow true" : "ShadowModeSwitcher: simple shadow false").Get()));
    SimpleActive = wanted;
    // While shadows are off the new mode is only remembered; SetShadowsOn(true) applies it later.
    if (ShadowsOn)
        Apply(wanted);
}

// A low tier overrides the argument: Apply(false) there still ends in simple mode.
void ShadowModeSwitcher::Apply(bool simple)
{
    if (IsLowTierDevice())
        LowTier = true;
    bool simpleMode = simple || LowTier;
    if (simpleMode)
    {
        // A low tier never draws projectors: they go for good.
        if (!SecondShadow.IsNull())
        {
            if (LowTier)
            {
                OrvexEngine::Object::Destroy(SecondShadow->get_gameObject());
                SecondShadow = nullptr;
            }
            else
            {
                SetActive(SecondShadow, false);
            }
        }
        if (!ProjectorShadow.IsNull())
        {
            if (LowTier)
            {
                OrvexEngine::Object::Destroy(ProjectorShadow->get_gameObject());
                ProjectorShadow = nullptr;
            }
            else
            {
                SetActive(ProjectorShadow, false);
            }
        }
    }
    else if (!ProjectorShadow.IsNull() && !SecondShadow.IsNull())
    {
        // Runs on each switch to the projectors; the texture is set before they are shown.
        const brisol::Ref<OrvexEngine::Object> loaded =
            OrvexEngine::Resources::Load(brisol::NewStringFromUTF8(kShadowTextureName));
        const brisol::Ref<OrvexEngine::Texture> texture = brisol::RefCast<OrvexEngine::Texture>(loaded);
        if (const brisol::Ref<OrvexEngine::Material> material = ProjectorShadow->get_material(); !material.IsNull())
            material->SetTexture(brisol::NewStringFromUTF8(kShadowTextureProperty), texture);
        SetActive(ProjectorShadow, true);
        SetActive(SecondShadow, true);
    }
    if (!SimpleShadow.IsNull())
        SimpleShadow->get_gameObject()->SetActive(simpleMode);
    // Stores the mode that resulted, not the one asked for, so the position and scale setters also
    // work on a low tier.
    SimpleActive = simpleMode;
}

// Turning shadows off leaves SimpleActive alone, so turning them on again restores the right mode.
// A call that repeats the current state does nothing.
void ShadowModeSwitcher::SetShadowsOn(bool on)
{
    if (on == ShadowsOn)
        return;
    ShadowsOn = on;
    if (on)
    {
        Apply(SimpleActive);
        return;
    }
    SetActive(SecondShadow, false);
    SetActive(ProjectorShadow, false);
    if (!SimpleShadow.IsNull())
        SimpleShadow->get_gameObject()->SetActive(false);
}

// Still moves the simple shadow while it is hidden, so it reappears in the right place. In
// projector mode the position is dropped, not kept for a later switch.
void ShadowModeSwitcher::SetShadowPosition(float x, float y, float z)
{
    if (SimpleActive && !SimpleShadow.IsNull())
        SimpleShadow->set_position(OrvexEngine::Vector3(x, y, z));
}

// Each call replaces the scale, starting from the base shape, so repeated calls do not add up.
void ShadowModeSwitcher::SetShadowScale(float s)
{
    if (SimpleActive && !SimpleShadow.IsNull())
        SimpleShadow->set_localScale(kSimpleShape * s);
}
} // namespace Game
