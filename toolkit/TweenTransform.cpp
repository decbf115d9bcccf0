/*
 * Blends an object's position, rotation and scale towards another transform. Both end transforms
 * are read afresh on each step, so the blend follows them if they move; without a from transform,
 * a start pose stored at the first step is used instead. The two Begin overloads differ only in
 * whether from is given.
 */
#include "toolkit/TweenTransform.h"

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Quaternion;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;

BRISOL_REGISTER(TweenTransform, "Bilm", "")
void TweenTransform::Bind(brisol::ClassBuilder<TweenTransform>& c)
{
    c.Field("from", &TweenTransform::from);
    c.Field("to", &TweenTransform::to);
    c.Field("reparentOnFinish", &TweenTransform::reparentOnFinish);
    c.Field("transformCache", &TweenTransform::transformCache);
    c.Field("startPosition", &TweenTransform::startPosition);
    c.Field("startRotation", &TweenTransform::startRotation);
    c.Field("startScale", &TweenTransform::startScale);
}

void TweenTransform::ApplyFactor(float value, bool finished)
{
    // Without a target nothing happens, not even the capture of the start pose or the final change
    // of parent.
    if (!to)
        return;
    // An empty transformCache also means that no start pose has been taken. Filling it anywhere
    // else would skip the capture below.
    if (!transformCache)
    {
        // The start pose is taken once: a replay without `from` blends from it.
        transformCache = get_transform();
        startPosition = transformCache->get_position();
        startRotation = transformCache->get_rotation();
        startScale = transformCache->get_localScale();
    }
    const Vector3 fromPosition = from ? from->get_position() : startPosition;
    const Vector3 fromScale = from ? from->get_localScale() : startScale;
    const Quaternion fromRotation = from ? from->get_rotation() : startRotation;
    // From x 0 to x 10, factor 0.25 gives 2.5. If the target has moved to x 20 by factor 0.5, the
    // result is 10.
    transformCache->set_position(fromPosition * (1.0f - value) + to->get_position() * value);
    transformCache->set_localScale(fromScale * (1.0f - value) + to->get_localScale() * value);
    transformCache->set_rotation(Quaternion::Slerp(fromRotation, to->get_rotation(), value));
    if (reparentOnFinish && finished)
        transformCache->set_parent(to);
}

Ref<TweenTransform> TweenTransform::Begin(Ref<OrvexEngine::GameObject> gameObject, float duration,
                                          Ref<Transform> to)
{
    // The null from makes ApplyFactor fall back on the stored start pose.
    return Begin(gameObject, duration, nullptr, to);
}

Ref<TweenTransform> TweenTransform::Begin(Ref<OrvexEngine::GameObject> gameObject, float duration,
                                          Ref<Transform> from, Ref<Transform> to)
{
    Ref<TweenTransform> tween = UITweener::Begin<TweenTransform>(gameObject, duration);
    tween->from = from;
    tween->to = to;
    return tween;
}

} // namespace Toolkit
