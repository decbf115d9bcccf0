/*
 * Turns an object by blending its local rotation. The ends are kept as Euler angles, so Begin
 * converts rotations to angles and ApplyFactor converts them back on each step.
 */
#include "toolkit/TweenRotation.h"

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Quaternion;
using OrvexEngine::Transform;

BRISOL_REGISTER(TweenRotation, "Bilm", "")
void TweenRotation::Bind(brisol::ClassBuilder<TweenRotation>& c)
{
    c.Field("from", &TweenRotation::from);
    c.Field("to", &TweenRotation::to);
    c.Field("transformCache", &TweenRotation::transformCache);
}

const Ref<Transform>& TweenRotation::OwnTransform()
{
    if (!transformCache)
        transformCache = get_transform();
    return transformCache;
}

Quaternion TweenRotation::get_rotation()
{
    return OwnTransform()->get_localRotation();
}

void TweenRotation::set_rotation(Quaternion value)
{
    OwnTransform()->set_localRotation(value);
}

void TweenRotation::ApplyFactor(float value, bool)
{
    // Blending rotations instead of angles avoids the long way round: from 350 to 10 degrees about
    // one axis is a turn of 20 through 0. For the same reason 0 to 360 does not turn at all.
    set_rotation(Quaternion::Slerp(Quaternion::Euler(from), Quaternion::Euler(to), value));
}

Ref<TweenRotation> TweenRotation::Begin(Ref<OrvexEngine::GameObject> gameObject, float duration,
                                        Quaternion rotation)
{
    Ref<TweenRotation> tween = UITweener::Begin<TweenRotation>(gameObject, duration);
    tween->from = tween->get_rotation().get_eulerAngles();
    tween->to = rotation.get_eulerAngles();
    return tween;
}

} // namespace Toolkit
