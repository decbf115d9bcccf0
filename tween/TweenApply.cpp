/*
 * Applies the current percentage of a running tween to its target. Each Apply method reads a
 * target array in which slot 0 is the start, slot 1 the end or amount and slot 2 the value for
 * this step; relative tweens also keep what they have applied so far in slot 3. Value tweens put
 * the result into the argument table, while the others write to components or the transform. The
 * methods that move or turn the object by tweening, shaking or punching, except ApplyLookTo,
 * record valueBeforeUpdate first and finish in a hand-over step, which passes the change to a
 * rigidbody when usePhysics is set.
 */
#include "scriptapi/GUIText.h"
#include "scriptapi/GUITexture.h"
#include "scriptapi/Light.h"
#include "scriptapi/Material.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Random.h"
#include "scriptapi/Renderer.h"
#include "scriptapi/Rigidbody.h"
#include "tween/TweenLibrary.h"
#include "tween/TweenTable.h"

#include <algorithm>

namespace Tween
{

namespace
{

OrvexEngine::Space SpaceOf(int32_t space)
{
    return static_cast<OrvexEngine::Space>(space);
}

float ShakeOffset(float amount, float strength)
{
    // The range shrinks with strength: amount 2 at strength 0.25 gives a value between -0.5 and
    // 0.5, and strength 0 leaves no offset.
    return OrvexEngine::Random::Range(-amount * strength, amount * strength);
}

// Handles one axis. A negative amount is punched by its magnitude and then negated, and a zero
// amount hands back the value passed in, so that axis keeps its slot 2 value and adds no movement.
float PunchOffset(float amount, float progress, float unchanged)
{
    if (amount > 0.0f)
        return PunchCurve(amount, progress);
    if (amount < 0.0f)
        return -PunchCurve(-amount, progress);
    return unchanged;
}

} // namespace

void TweenLibrary::ApplyFloatValue()
{
    floatTargets[2] = Ease(floatTargets[0], floatTargets[1]);
    Table::SetValue(*args, Word::OnUpdateParams, floatTargets[2]);
    // Replaces the eased value with the exact end, since a curve such as ExpoOut finishes slightly
    // short. The test is an exact match, so progress must be set to 1 itself for this to run;
    // floatTargets[2] keeps the eased value.
    if (percentage == 1.0f)
        Table::SetValue(*args, Word::OnUpdateParams, floatTargets[1]);
}

void TweenLibrary::ApplyVector2Value()
{
    const Vector2 start = vec2Targets[0];
    const Vector2 end = vec2Targets[1];
    // Each component is eased on its own with the same curve and progress.
    vec2Targets[2] = Vector2(Ease(start.x, end.x), Ease(start.y, end.y));
    Table::SetValue(*args, Word::OnUpdateParams, vec2Targets[2]);
    if (percentage == 1.0f)
        Table::SetValue(*args, Word::OnUpdateParams, end);
}

void TweenLibrary::ApplyVector3Value()
{
    vec3Targets[2] = Ease(vec3Targets[0], vec3Targets[1]);
    Table::SetValue(*args, Word::OnUpdateParams, vec3Targets[2]);
    if (percentage == 1.0f)
        Table::SetValue(*args, Word::OnUpdateParams, vec3Targets[1]);
}

void TweenLibrary::ApplyColorValue()
{
    // Only the first row is used here; further rows matter only to ApplyColorTo. The row must
    // already hold three entries.
    std::vector<Color>& row = colorTargets[0];
    row[2] = Color(Ease(row[0].r, row[1].r), Ease(row[0].g, row[1].g), Ease(row[0].b, row[1].b),
                   Ease(row[0].a, row[1].a));
    Table::SetValue(*args, Word::OnUpdateParams, row[2]);
    if (percentage == 1.0f)
        Table::SetValue(*args, Word::OnUpdateParams, row[1]);
}

void TweenLibrary::ApplyRectValue()
{
    const Rect start = rectTargets[0];
    const Rect end = rectTargets[1];
    rectTargets[2] = Rect(Ease(start.x, end.x), Ease(start.y, end.y), Ease(start.width, end.width),
                          Ease(start.height, end.height));
    Table::SetValue(*args, Word::OnUpdateParams, rectTargets[2]);
    if (percentage == 1.0f)
        Table::SetValue(*args, Word::OnUpdateParams, end);
}

void TweenLibrary::ApplyColorTo()
{
    // There is one row per material for a renderer, and each is eased before any colour is
    // written, so WriteColors only has to pick an entry.
    for (std::vector<Color>& row : colorTargets)
        row[2] = Color(Ease(row[0].r, row[1].r), Ease(row[0].g, row[1].g), Ease(row[0].b, row[1].b),
                       Ease(row[0].a, row[1].a));
    WriteColors(false);
    if (percentage == 1.0f)
        WriteColors(true);
}

void TweenLibrary::ApplyAudioTo()
{
    // A source destroyed since generation is not written.
    if (!audioSource)
        return;
    vec2Targets[2] = Vector2(Ease(vec2Targets[0].x, vec2Targets[1].x), Ease(vec2Targets[0].y, vec2Targets[1].y));
    // The volume travels in x and the pitch in y. Choosing the end here means one write per step,
    // even on the last one.
    const Vector2& value = percentage == 1.0f ? vec2Targets[1] : vec2Targets[2];
    audioSource->set_volume(value.x);
    audioSource->set_pitch(value.y);
}

// Writes to the first component found, in the order texture, text, renderer, light. An object with
// both a renderer and a light therefore has only its materials coloured. The first row serves
// every kind but the renderer, which matches rows to materials by index.
void TweenLibrary::WriteColors(bool useEnd)
{
    const size_t entry = useEnd ? 1 : 2;
    Ref<GameObject> self = get_gameObject();
    if (Ref<OrvexEngine::GUITexture> texture = self->GetComponent<OrvexEngine::GUITexture>(); texture)
        texture->set_color(colorTargets[0][entry]);
    else if (Ref<OrvexEngine::GUIText> text = self->GetComponent<OrvexEngine::GUIText>(); text)
        text->get_material()->set_color(colorTargets[0][entry]);
    else if (Ref<OrvexEngine::Renderer> renderer = self->GetComponent<OrvexEngine::Renderer>(); renderer)
    {
        // The shader property is chosen by the namedColor setting that ReadArguments stored, and
        // the same one is used for every material.
        Ref<brisol::String> property =
            brisol::NewStringFromUTF8(NamedColorProperty(static_cast<NamedColor>(namedColor)));
        for (size_t row = 0; row < colorTargets.size(); ++row)
        {
            // Rows for materials the renderer has lost since are passed over.
            Ref<brisol::Array> materials = renderer->get_materials();
            if (materials.IsNull() || row >= materials->GetLength())
                break;
            Ref<OrvexEngine::Material> material = brisol::RefCast<OrvexEngine::Material>(materials->GetObject(row));
            // A slot that yields no material is skipped without shifting the rest, so row 2 still
            // colours material 2.
            if (material)
                material->SetColor(property, colorTargets[row][entry]);
        }
    }
    else if (Ref<OrvexEngine::Light> light = self->GetComponent<OrvexEngine::Light>(); light)
        light->set_color(colorTargets[0][entry]);
}

// Must run after the transform has its new position, because it reads the result back from there.
// It works in world space even for local tweens, as MovePosition takes a world position.
void TweenLibrary::HandOverPosition()
{
    Transform& transform = *m_Transform;
    valueAfterUpdate = transform.get_position();
    if (!usePhysics)
        return;
    // The transform goes back first so that the body makes the move itself. For a step from x = 1
    // to x = 1.5, the transform returns to 1 and the body is asked to go to 1.5.
    transform.set_position(valueBeforeUpdate);
    if (Ref<OrvexEngine::Rigidbody> body = get_gameObject()->GetComponent<OrvexEngine::Rigidbody>(); body)
        body->MovePosition(valueAfterUpdate);
}

// The rotation counterpart of HandOverPosition: angles are kept as world Euler angles and turned
// into a quaternion only for the body.
void TweenLibrary::HandOverRotation()
{
    Transform& transform = *m_Transform;
    valueAfterUpdate = transform.get_eulerAngles();
    if (!usePhysics)
        return;
    transform.set_eulerAngles(valueBeforeUpdate);
    if (Ref<OrvexEngine::Rigidbody> body = get_gameObject()->GetComponent<OrvexEngine::Rigidbody>(); body)
        body->MoveRotation(OrvexEngine::Quaternion::Euler(valueAfterUpdate));
}

// Turns the object to the rotation in slot 4 so that a following Translate in its own space runs
// along those axes. Without a look target neither the rotation nor saved is touched.
void TweenLibrary::SaveAndSetLookRotation(Vector3& saved)
{
    if (!KeysOfThisFrame().lookTarget)
        return;
    saved = m_Transform->get_eulerAngles();
    m_Transform->set_eulerAngles(vec3Targets[4]);
}

void TweenLibrary::RestoreLookRotation(const Vector3& saved)
{
    // Tests the same flag as the saving step, and both must see the same answer within one step;
    // otherwise a rotation that was never saved would be written.
    if (KeysOfThisFrame().lookTarget)
        m_Transform->set_eulerAngles(saved);
}

void TweenLibrary::ApplyMoveAlongPath()
{
    Transform& transform = *m_Transform;
    valueBeforeUpdate = transform.get_position();
    // easing stays null when no curve was selected, so the default curve stands in.
    EasingFunction curve = easing != nullptr ? easing : CurveFor(static_cast<int32_t>(TweenDefaults::easeType));
    const float t = curve(0.0f, 1.0f, percentage);
    // Curves such as BackOut leave the 0 to 1 range, reaching about 1.09 at progress 0.5, so the
    // fraction is clamped before it is used on the path.
    const Vector3 point = pathSpline.Interp(std::clamp(t, 0.0f, 1.0f));
    if (isLocal)
        transform.set_localPosition(point);
    else
        transform.set_position(point);
    if (Table::Has(*args, Word::OrientToPath) && Table::GetValue<bool>(*args, Word::OrientToPath))
    {
        const float lookAhead = Table::Has(*args, Word::LookAhead) ? Table::GetValue<float>(*args, Word::LookAhead)
                                                                    : TweenDefaults::lookAhead;
        // Looks a little further along the path, capped at its end: progress 0.9 with a look-ahead
        // of 0.2 uses 1. The point is stored as the look target instead of turning the object
        // here.
        const float ahead = curve(0.0f, 1.0f, std::min(1.0f, percentage + lookAhead));
        Table::SetValue(*args, Word::LookTarget, pathSpline.Interp(std::clamp(ahead, 0.0f, 1.0f)));
    }
    HandOverPosition();
}

void TweenLibrary::ApplyMoveTo()
{
    Transform& transform = *m_Transform;
    valueBeforeUpdate = transform.get_position();
    vec3Targets[2] = Ease(vec3Targets[0], vec3Targets[1]);
    if (isLocal)
        transform.set_localPosition(vec3Targets[2]);
    else
        transform.set_position(vec3Targets[2]);
    // The exact end is written before the hand-over, so valueAfterUpdate and the body receive it
    // too.
    if (percentage == 1.0f)
    {
        if (isLocal)
            transform.set_localPosition(vec3Targets[1]);
        else
            transform.set_position(vec3Targets[1]);
    }
    HandOverPosition();
}

void TweenLibrary::ApplyMoveBy()
{
    Transform& transform = *m_Transform;
    valueBeforeUpdate = transform.get_position();
    Vector3 saved;
    SaveAndSetLookRotation(saved);
    vec3Targets[2] = Ease(vec3Targets[0], vec3Targets[1]);
    // Only the part not yet applied is added, which leaves movement from elsewhere in place. With
    // a total of 10 on a linear curve, 25% moves 2.5 and 50% moves 5 - 2.5 = 2.5 more.
    transform.Translate(vec3Targets[2] - vec3Targets[3], SpaceOf(space));
    // Without this update the next step would apply the whole distance so far again.
    vec3Targets[3] = vec3Targets[2];
    RestoreLookRotation(saved);
    HandOverPosition();
}

void TweenLibrary::ApplyScale()
{
    Transform& transform = *m_Transform;
    vec3Targets[2] = Ease(vec3Targets[0], vec3Targets[1]);
    transform.set_localScale(vec3Targets[2]);
    if (percentage == 1.0f)
        transform.set_localScale(vec3Targets[1]);
}

void TweenLibrary::ApplyLookTo()
{
    Transform& transform = *m_Transform;
    vec3Targets[2] = Ease(vec3Targets[0], vec3Targets[1]);
    if (isLocal)
        transform.set_localRotation(OrvexEngine::Quaternion::Euler(vec3Targets[2]));
    else
        transform.set_rotation(OrvexEngine::Quaternion::Euler(vec3Targets[2]));
}

void TweenLibrary::ApplyRotateTo()
{
    Transform& transform = *m_Transform;
    valueBeforeUpdate = transform.get_eulerAngles();
    vec3Targets[2] = Ease(vec3Targets[0], vec3Targets[1]);
    const auto write = [&](Vector3 angles) {
        if (isLocal)
            transform.set_localRotation(OrvexEngine::Quaternion::Euler(angles));
        else
            transform.set_rotation(OrvexEngine::Quaternion::Euler(angles));
    };
    // Slot 2 is written first and the exact end over it on the last step, both before
    // HandOverRotation reads the angles back.
    write(vec3Targets[2]);
    if (percentage == 1.0f)
        write(vec3Targets[1]);
    HandOverRotation();
}

void TweenLibrary::ApplyRotateBy()
{
    Transform& transform = *m_Transform;
    valueBeforeUpdate = transform.get_eulerAngles();
    vec3Targets[2] = Ease(vec3Targets[0], vec3Targets[1]);
    // Like ApplyMoveBy, this turns by the difference from the last applied angles, in the chosen
    // space.
    transform.Rotate(vec3Targets[2] - vec3Targets[3], SpaceOf(space));
    vec3Targets[3] = vec3Targets[2];
    HandOverRotation();
}

void TweenLibrary::ApplyShakePosition()
{
    Transform& transform = *m_Transform;
    valueBeforeUpdate = transform.get_position();
    // Returning to the start position first keeps the random offsets from adding up. Slot 0 must
    // be in the same space that isLocal selects.
    if (isLocal)
        transform.set_localPosition(vec3Targets[0]);
    else
        transform.set_position(vec3Targets[0]);
    // Fades the shake out, reaching 0 at progress 1, where the object rests at its start.
    const float strength = 1.0f - percentage;
    const Vector3 amount = vec3Targets[1];
    vec3Targets[2].x = ShakeOffset(amount.x, strength);
    vec3Targets[2].y = ShakeOffset(amount.y, strength);
    vec3Targets[2].z = ShakeOffset(amount.z, strength);
    if (isLocal)
        transform.set_localPosition(transform.get_localPosition() + vec3Targets[2]);
    else
        transform.set_position(transform.get_position() + vec3Targets[2]);
    HandOverPosition();
}

void TweenLibrary::ApplyShakeScale()
{
    Transform& transform = *m_Transform;
    transform.set_localScale(vec3Targets[0]);
    const float strength = 1.0f - percentage;
    const Vector3 amount = vec3Targets[1];
    vec3Targets[2].x = ShakeOffset(amount.x, strength);
    vec3Targets[2].y = ShakeOffset(amount.y, strength);
    vec3Targets[2].z = ShakeOffset(amount.z, strength);
    transform.set_localScale(transform.get_localScale() + vec3Targets[2]);
}

void TweenLibrary::ApplyShakeRotation()
{
    Transform& transform = *m_Transform;
    valueBeforeUpdate = transform.get_eulerAngles();
    transform.set_eulerAngles(vec3Targets[0]);
    const float strength = 1.0f - percentage;
    const Vector3 amount = vec3Targets[1];
    vec3Targets[2].x = ShakeOffset(amount.x, strength);
    vec3Targets[2].y = ShakeOffset(amount.y, strength);
    vec3Targets[2].z = ShakeOffset(amount.z, strength);
    // The offset is turned in the chosen space, starting from the base angles just restored.
    transform.Rotate(vec3Targets[2], SpaceOf(space));
    HandOverRotation();
}

void TweenLibrary::ApplyPunchPosition()
{
    Transform& transform = *m_Transform;
    valueBeforeUpdate = transform.get_position();
    Vector3 saved;
    SaveAndSetLookRotation(saved);
    const Vector3 amount = vec3Targets[1];
    vec3Targets[2].x = PunchOffset(amount.x, percentage, vec3Targets[2].x);
    vec3Targets[2].y = PunchOffset(amount.y, percentage, vec3Targets[2].y);
    vec3Targets[2].z = PunchOffset(amount.z, percentage, vec3Targets[2].z);
    // The punch offset is absolute, so the difference is applied. At progress 1 the offset is 0,
    // and an earlier offset of 3 is undone by moving -3.
    transform.Translate(vec3Targets[2] - vec3Targets[3], SpaceOf(space));
    vec3Targets[3] = vec3Targets[2];
    RestoreLookRotation(saved);
    HandOverPosition();
}

void TweenLibrary::ApplyPunchRotation()
{
    Transform& transform = *m_Transform;
    valueBeforeUpdate = transform.get_eulerAngles();
    const Vector3 amount = vec3Targets[1];
    vec3Targets[2].x = PunchOffset(amount.x, percentage, vec3Targets[2].x);
    vec3Targets[2].y = PunchOffset(amount.y, percentage, vec3Targets[2].y);
    vec3Targets[2].z = PunchOffset(amount.z, percentage, vec3Targets[2].z);
    transform.Rotate(vec3Targets[2] - vec3Targets[3], SpaceOf(space));
    vec3Targets[3] = vec3Targets[2];
    HandOverRotation();
}

void TweenLibrary::ApplyPunchScale()
{
    const Vector3 amount = vec3Targets[1];
    vec3Targets[2].x = PunchOffset(amount.x, percentage, vec3Targets[2].x);
    vec3Targets[2].y = PunchOffset(amount.y, percentage, vec3Targets[2].y);
    vec3Targets[2].z = PunchOffset(amount.z, percentage, vec3Targets[2].z);
    // Scale is set from the start plus the offset, so no record of the applied amount in slot 3 is
    // needed.
    m_Transform->set_localScale(vec3Targets[0] + vec3Targets[2]);
}

} // namespace Tween
