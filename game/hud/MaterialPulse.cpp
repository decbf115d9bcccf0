/*
 * Copies a scaled tween alpha into a material float on each update while it is switched on. Begin
 * and End flip the flag and write 0 at once, and SetProperty is the one way to the material,
 * quietly skipping a missing renderer, material or property.
 */
#include "game/hud/MaterialPulse.h"

#include "scriptapi/Material.h"
#include "scriptapi/Transform.h"

namespace Game
{
namespace
{
constexpr char kDefaultProperty[] = "_Pulse";
} // namespace

BRISOL_REGISTER(MaterialPulse, "Bilm", "Game")
void MaterialPulse::Bind(brisol::ClassBuilder<MaterialPulse>& c)
{
    c.Field("pulseRenderer", &MaterialPulse::pulseRenderer);
    c.Field("propertyName", &MaterialPulse::propertyName);
    c.Field("divisor", &MaterialPulse::divisor);
    c.Field("running", &MaterialPulse::running);
    c.Method<&MaterialPulse::Begin>("Begin");
    c.Method<&MaterialPulse::End>("End");
    c.Method<&MaterialPulse::Update>("Update");
}

void MaterialPulse::ctor()
{
    propertyName = brisol::NewStringFromUTF8(kDefaultProperty);
    divisor = 2.0f;
}

void MaterialPulse::Begin()
{
    running = true;
    SetProperty(0.0f);
}

void MaterialPulse::End()
{
    running = false;
    SetProperty(0.0f);
}

void MaterialPulse::Update()
{
    if (!running)
        return;
    // A search that finds nothing leaves the source null and is repeated on the next running
    // update.
    if (!source)
    {
        const brisol::Ref<OrvexEngine::Transform> parent = get_transform()->get_parent();
        if (parent)
            source = parent->GetComponentInChildren<Toolkit::TweenColor>();
    }
    // An alpha of 0.5 with a divisor of 2 writes 0.25. A divisor of 0 leaves the last written
    // value standing.
    if (source && divisor != 0.0f)
        SetProperty(source->get_color().a / divisor);
}

void MaterialPulse::SetProperty(float value)
{
    if (!pulseRenderer)
        pulseRenderer = GetComponent<OrvexEngine::Renderer>();
    if (!pulseRenderer)
        return;
    const brisol::Ref<OrvexEngine::Material> material = pulseRenderer->get_material();
    if (material && material->HasProperty(propertyName))
        material->SetFloat(propertyName, value);
}
} // namespace Game
