/*
 * Resizes an object by blending its local scale and, if refreshTable is set, flags a table above
 * it after each step. Both the transform and the table are looked up on first need and then kept.
 */
#include "toolkit/TweenScale.h"

#include "toolkit/UITools.h"

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;

BRISOL_REGISTER(TweenScale, "Bilm", "")
void TweenScale::Bind(brisol::ClassBuilder<TweenScale>& c)
{
    c.Field("from", &TweenScale::from);
    c.Field("to", &TweenScale::to);
    c.Field("refreshTable", &TweenScale::refreshTable);
    c.Field("transformCache", &TweenScale::transformCache);
    c.Field("table", &TweenScale::table);
}

void TweenScale::ctor()
{
    from = Vector3(1.0f, 1.0f, 1.0f);
    to = Vector3(1.0f, 1.0f, 1.0f);
}

const Ref<Transform>& TweenScale::OwnTransform()
{
    if (!transformCache)
        transformCache = get_transform();
    return transformCache;
}

Vector3 TweenScale::get_scale()
{
    return OwnTransform()->get_localScale();
}

void TweenScale::set_scale(Vector3 value)
{
    OwnTransform()->set_localScale(value);
}

void TweenScale::ApplyFactor(float value, bool)
{
    // The new scale is written before the table is flagged, so a layout that follows sees the
    // current size.
    set_scale(from * (1.0f - value) + to * value);
    if (!refreshTable)
        return;
    if (!table)
    {
        table = UITools::FindInParents<UITable>(get_gameObject());
        if (!table)
        {
            // With no table found, the flag is cleared so that later steps do not repeat the
            // search. It has to be set again if the object later moves under a table.
            refreshTable = false;
            return;
        }
    }
    table->layoutPending = true;
}

Ref<TweenScale> TweenScale::Begin(Ref<OrvexEngine::GameObject> gameObject, float duration, Vector3 scale)
{
    Ref<TweenScale> tween = UITweener::Begin<TweenScale>(gameObject, duration);
    tween->from = tween->get_scale();
    tween->to = scale;
    return tween;
}

} // namespace Toolkit
