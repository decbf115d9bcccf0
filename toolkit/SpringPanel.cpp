/*
 * Runs a scroll motion that other code starts with Begin and Update carries out until it disables
 * the component. Each step moves the transform, shifts the clip area by the opposite offset and
 * then refreshes the scroll bars if there is a draggable panel. The threshold field links the two
 * methods: zero means that the stopping distance has still to be measured.
 */
#include "toolkit/SpringPanel.h"

#include "scriptapi/Debug.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UIMath.h"

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Vector3;
using OrvexEngine::Vector4;

BRISOL_REGISTER(SpringPanel, "Bilm", "")
void SpringPanel::Bind(brisol::ClassBuilder<SpringPanel>& c)
{
    c.Field("target", &SpringPanel::target);
    c.Field("strength", &SpringPanel::strength);
    c.Field("panel", &SpringPanel::panel);
    c.Field("transformCache", &SpringPanel::transformCache);
    c.Field("threshold", &SpringPanel::threshold);
    c.Field("draggablePanel", &SpringPanel::draggablePanel);
    c.Method<&SpringPanel::Start>("Start");
    c.Method<&SpringPanel::Update>("Update");
}

void SpringPanel::ctor()
{
    strength = 10.0f;
}

Ref<SpringPanel> SpringPanel::Begin(Ref<OrvexEngine::GameObject> gameObject, Vector3 position, float strength)
{
    Ref<SpringPanel> spring = gameObject->GetComponent<SpringPanel>();
    // An object keeps one spring, so a second Begin redirects the motion under way instead of
    // adding a rival to it.
    if (!spring)
        spring = gameObject->AddComponent<SpringPanel>();
    spring->target = position;
    spring->strength = strength;
    // A spring still running keeps the stopping distance of its first start; only one that had
    // stopped measures it anew.
    if (!spring->get_enabled())
    {
        spring->threshold = 0.0f;
        spring->set_enabled(true);
    }
    return spring;
}

void SpringPanel::Start()
{
    transformCache = get_transform();
    panel = GetComponent<UIPanel>();
    draggablePanel = GetComponent<UIDraggablePanel>();
}

bool SpringPanel::FindPanel()
{
    if (panel)
        return true;
    if (!transformCache)
        transformCache = get_transform();
    panel = GetComponent<UIPanel>();
    if (panel)
        return true;
    // Disabled, it is never stepped again, so the error is logged once.
    OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8(Literals::kSpringPanelWithoutPanelMessage),
                                 Ref<SpringPanel>(this));
    set_enabled(false);
    return false;
}

void SpringPanel::Update()
{
    if (!FindPanel())
        return;
    const float delta = StepRealTime();
    const Vector3 before = transformCache->get_localPosition();
    // The stopping distance is 0.5% of the way to go: a scroll of 400 units ends within 2 units of
    // the target.
    if (threshold == 0.0f)
        threshold = Vector3::Distance(target, before) * 0.005f;
    Vector3 after = UIMath::SpringLerp(before, target, strength, delta);
    if (threshold >= Vector3::Distance(after, target))
    {
        after = target;
        // Disabling does not leave this method, so the snapped position and its clip shift are
        // still written below.
        set_enabled(false);
    }
    transformCache->set_localPosition(after);
    const Vector3 offset = after - before;
    const Vector4 clip = panel->get_clipArea();
    // The clip area lies in the panel's own space and would travel with it. Moving the panel up by
    // 30 lowers the clip centre by 30, and its size stays the same.
    panel->set_clipArea(Vector4(clip.x - offset.x, clip.y - offset.y, clip.z, clip.w));
    if (draggablePanel)
        draggablePanel->RefreshBars(false);
}

} // namespace Toolkit
