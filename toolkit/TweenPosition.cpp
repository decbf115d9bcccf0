/*
 * Moves an object by blending its local position; reads and writes both go through OwnTransform,
 * which fetches the transform once and keeps it.
 */
#include "toolkit/TweenPosition.h"

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;

BRISOL_REGISTER(TweenPosition, "Bilm", "")
void TweenPosition::Bind(brisol::ClassBuilder<TweenPosition>& c)
{
    c.Field("from", &TweenPosition::from);
    c.Field("to", &TweenPosition::to);
    c.Field("transformCache", &TweenPosition::transformCache);
}

// Returns a reference to the field itself, so it is valid only as long as this tween.
const Ref<Transform>& TweenPosition::OwnTransform()
{
    if (!transformCache)
        transformCache = get_transform();
    return transformCache;
}

Vector3 TweenPosition::get_position()
{
    return OwnTransform()->get_localPosition();
}

void TweenPosition::set_position(Vector3 value)
{
    OwnTransform()->set_localPosition(value);
}

void TweenPosition::ApplyFactor(float value, bool)
{
    // The factor is not clamped here: from x 2 to x 10, 0.25 gives 4, and 1.1 would overshoot to
    // 10.8.
    set_position(from * (1.0f - value) + to * value);
}

Ref<TweenPosition> TweenPosition::Begin(Ref<OrvexEngine::GameObject> gameObject, float duration,
                                        Vector3 position)
{
    Ref<TweenPosition> tween = UITweener::Begin<TweenPosition>(gameObject, duration);
    tween->from = tween->get_position();
    tween->to = position;
    return tween;
}

} // namespace Toolkit
