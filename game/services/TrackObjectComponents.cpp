/*
 * Small components for objects on the track: switching renderers on and off, dropping an object
 * onto the ground, adding a toggle to another object, remembering a pose and holding a few values.
 * They do most of their work once, in Start, from references that may be unset, so those are
 * tested with Exists first. ComponentAdder ties two of them together by putting a RendererToggle
 * on its target.
 */
#include "game/services/TrackObjectComponents.h"

#include "game/track/TrackPiece.h"
#include "platform/brisol/Type.h"
#include "scriptapi/Physics.h"
#include "scriptapi/Renderer.h"

namespace Game
{
namespace
{
// Uses the engine's own conversion to bool instead of only testing the reference for null.
bool Exists(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}
} // namespace

BRISOL_REGISTER(RendererToggle, "Bilm", "Game")
void RendererToggle::Bind(brisol::ClassBuilder<RendererToggle>& c)
{
    c.Field("ParentComponent", &RendererToggle::ParentComponent);
    c.Field("Target", &RendererToggle::Target);
    c.Method<&RendererToggle::Start>("Start");
    c.Method<&RendererToggle::HideAll>("HideAll");
    c.Method<&RendererToggle::ShowAll>("ShowAll");
}

bool RendererToggle::Start()
{
    const Ref<OrvexEngine::Transform> parent = get_transform()->get_parent();
    // Only the direct parent is searched, not higher ancestors. Without a parent the field is
    // cleared, and Start then returns false.
    ParentComponent = Exists(Ref<OrvexEngine::Object>(parent.Get())) ? parent->GetComponent<TrackPiece>() : nullptr;
    return Exists(Ref<OrvexEngine::Object>(ParentComponent.Get()));
}

// Works on Target, which is independent of the ParentComponent found in Start. The renderers are
// looked up on every call, so ones added under Target since the last call are included.
void RendererToggle::SetRenderersEnabled(bool enabled)
{
    if (!Exists(Ref<OrvexEngine::Object>(Target.Get())))
        return;
    const Ref<brisol::Array> renderers =
        Target->GetComponentsInChildren(brisol::TypeOf<OrvexEngine::Renderer>(), false);
    // A null array ends the loop at once and null entries are passed over. The cast relies on the
    // query having asked for the Renderer type.
    for (size_t i = 0; renderers && i < renderers->GetLength(); ++i)
        if (const Ref<brisol::Object> renderer = renderers->GetObject(i))
            static_cast<OrvexEngine::Renderer*>(renderer.Get())->set_enabled(enabled);
}

BRISOL_REGISTER(GroundSnap, "Bilm", "Game")
void GroundSnap::Bind(brisol::ClassBuilder<GroundSnap>& c)
{
    c.Field("Reference", &GroundSnap::Reference);
    c.Field("GroundMask", &GroundSnap::GroundMask);
    c.Method<&GroundSnap::Start>("Start");
}

void GroundSnap::Start()
{
    if (!Exists(Ref<OrvexEngine::Object>(Reference.Get())))
    {
        // Without a reference the whole game object goes, not just this component. The return is
        // needed because Destroy does not leave the method, and the ray below reads Reference.
        OrvexEngine::Object::Destroy(Ref<OrvexEngine::Object>(get_gameObject().Get()));
        return;
    }
    OrvexEngine::RaycastHit hit{};
    // The ray starts at Reference, not at this object, and points straight down: normalizing turns
    // -10 into -1, so the reach is the 100 passed along. Only layers in GroundMask count, and a
    // miss leaves the object where it was.
    if (OrvexEngine::Physics::Raycast(Reference->get_position(), OrvexEngine::Vector3(0.0f, -10.0f, 0.0f).get_normalized(),
                                      hit, 100.0f, GroundMask.m_Mask))
    {
        const OrvexEngine::Vector3 point = hit.get_point();
        // x and z come from the hit too, so the object moves under Reference. It rests half a unit
        // above the ground: a hit at height 2 puts it at 2.5.
        get_transform()->set_position(OrvexEngine::Vector3(point.x, point.y + 0.5f, point.z));
    }
}

BRISOL_REGISTER(ComponentAdder, "Bilm", "Game")
void ComponentAdder::Bind(brisol::ClassBuilder<ComponentAdder>& c)
{
    c.Field("TargetObject", &ComponentAdder::TargetObject);
    c.Method<&ComponentAdder::Start>("Start");
}

void ComponentAdder::Start()
{
    if (Exists(Ref<OrvexEngine::Object>(TargetObject.Get())))
        TargetObject->AddComponent<RendererToggle>();
}

BRISOL_REGISTER(PoseSnapshot, "Bilm", "Game")
void PoseSnapshot::Bind(brisol::ClassBuilder<PoseSnapshot>& c)
{
    c.Field("RestPosition", &PoseSnapshot::RestPosition);
    c.Field("ReferenceScale", &PoseSnapshot::ReferenceScale);
    c.Field("ScaleReference", &PoseSnapshot::ScaleReference);
    c.Field("FixedVector", &PoseSnapshot::FixedVector);
    c.Method<&PoseSnapshot::Start>("Start");
    c.Method<&PoseSnapshot::Apply>("Apply");
}

void PoseSnapshot::Start()
{
    // Taken relative to the parent, so the stored position stays usable when the parent moves.
    RestPosition = get_transform()->get_localPosition();
    // Without a scale reference, ReferenceScale keeps the value it already had.
    if (Exists(Ref<OrvexEngine::Object>(ScaleReference.Get())))
        ReferenceScale = ScaleReference->get_transform()->get_localScale();
    // Assigned on every Start, so a value set earlier through the bound field is replaced.
    FixedVector = OrvexEngine::Vector3(95.0f, 91.0f, 1.0f);
}

BRISOL_REGISTER(ScreenValuePair, "Bilm", "Game")
void ScreenValuePair::Bind(brisol::ClassBuilder<ScreenValuePair>& c)
{
    c.Field("First", &ScreenValuePair::First);
    c.Field("Second", &ScreenValuePair::Second);
    c.Field("Count", &ScreenValuePair::Count);
    c.Field("Flag", &ScreenValuePair::Flag);
}

// Sets only Count and Flag; First and Second keep their initial values.
void ScreenValuePair::ctor()
{
    Count = 1;
    Flag = true;
}
} // namespace Game
