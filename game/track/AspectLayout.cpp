/*
 * Blends each transform's scale, and for two of them the position, between two stored settings.
 * Start runs Apply once, which turns the screen size into a single t and uses it for every value,
 * so a later change of screen size has no effect until Apply is called again.
 */
#include "game/track/AspectLayout.h"

#include "platform/brisol/Exception.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Screen.h"

namespace Game
{
namespace
{
using OrvexEngine::Mathf;
using OrvexEngine::Vector3;

constexpr float kNarrowAspect = 0.5633803f;
// The wide end 0.75 less kNarrowAspect; moving the narrow end alone would shift the wide one too.
constexpr float kAspectSpan = 0.1866197f;

Vector3 Flat(const Vector3& at0, const Vector3& at1, float t, float z)
{
    return Vector3(Mathf::Lerp(at0.x, at1.x, t), Mathf::Lerp(at0.y, at1.y, t), z);
}

// Apply works in the order A, B, C, so a missing C raises after A and B have already been changed.
OrvexEngine::Transform& Required(const Ref<OrvexEngine::Transform>& transform)
{
    if (transform.IsNull())
        brisol::RaiseNullReference("An aspect layout transform is not set");
    return *transform;
}
} // namespace

BRISOL_REGISTER(AspectLayout, "Bilm", "Game")
void AspectLayout::Bind(brisol::ClassBuilder<AspectLayout>& c)
{
    c.Field("TransformA", &AspectLayout::TransformA);
    c.Field("ScaleA0", &AspectLayout::ScaleA0);
    c.Field("ScaleA1", &AspectLayout::ScaleA1);
    c.Field("TransformB", &AspectLayout::TransformB);
    c.Field("ScaleB0", &AspectLayout::ScaleB0);
    c.Field("ScaleB1", &AspectLayout::ScaleB1);
    c.Field("PositionB0", &AspectLayout::PositionB0);
    c.Field("PositionB1", &AspectLayout::PositionB1);
    c.Field("TransformC", &AspectLayout::TransformC);
    c.Field("ScaleC0", &AspectLayout::ScaleC0);
    c.Field("ScaleC1", &AspectLayout::ScaleC1);
    c.Field("PositionC0", &AspectLayout::PositionC0);
    c.Field("PositionC1", &AspectLayout::PositionC1);
}

float AspectLayout::Blend(float aspect)
{
    // 1080 by 1920 is 0.5625, slightly below the narrow end, and clamps to 0; 0.6 gives about
    // 0.196.
    return Mathf::Clamp01((aspect - kNarrowAspect) / kAspectSpan);
}

void AspectLayout::Apply()
{
    const float height = static_cast<float>(OrvexEngine::Screen::get_height());
    // A height of zero counts as aspect 0, which gives t = 0 instead of a division by zero.
    const float t = Blend(height > 0.0f ? static_cast<float>(OrvexEngine::Screen::get_width()) / height : 0.0f);
    Required(TransformA).set_localScale(Flat(ScaleA0, ScaleA1, t, 1.0f));
    Required(TransformB).set_localScale(Flat(ScaleB0, ScaleB1, t, 1.0f));
    // Needs no check of its own, as Required has just passed the same transform.
    TransformB->set_localPosition(Flat(PositionB0, PositionB1, t, 0.0f));
    Required(TransformC).set_localScale(Flat(ScaleC0, ScaleC1, t, 1.0f));
    TransformC->set_localPosition(Flat(PositionC0, PositionC1, t, 0.0f));
}
} // namespace Game
