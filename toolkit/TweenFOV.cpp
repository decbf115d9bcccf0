/*
 * Blends a camera's field of view; the camera is looked up on first use, so both accessors go
 * through FindCamera.
 */
#include "toolkit/TweenFOV.h"

namespace Toolkit
{

using brisol::Ref;

BRISOL_REGISTER(TweenFOV, "Bilm", "")
void TweenFOV::Bind(brisol::ClassBuilder<TweenFOV>& c)
{
    c.Field("from", &TweenFOV::from);
    c.Field("to", &TweenFOV::to);
    c.Field("camera", &TweenFOV::camera);
}

// Keeps a camera once found. While there is none, each call searches again, so one added later is
// picked up.
bool TweenFOV::FindCamera()
{
    if (!camera)
        camera = GetComponent<OrvexEngine::Camera>();
    return static_cast<bool>(camera);
}

float TweenFOV::get_fieldOfView()
{
    return FindCamera() ? camera->get_fieldOfView() : 0.0f;
}

void TweenFOV::set_fieldOfView(float value)
{
    if (FindCamera())
        camera->set_fieldOfView(value);
}

void TweenFOV::ApplyFactor(float value, bool)
{
    // From 60 to 30 at factor 0.25 gives 45 + 7.5 = 52.5.
    set_fieldOfView(from * (1.0f - value) + to * value);
}

Ref<TweenFOV> TweenFOV::Begin(Ref<OrvexEngine::GameObject> gameObject, float duration, float fieldOfView)
{
    Ref<TweenFOV> tween = UITweener::Begin<TweenFOV>(gameObject, duration);
    tween->from = tween->get_fieldOfView();
    tween->to = fieldOfView;
    return tween;
}

} // namespace Toolkit
