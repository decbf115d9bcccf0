/*
 * Turns a tween's argument table into start and end values and picks the member function that
 * applies them each frame. GenerateTargets dispatches on the type and method words; the chosen
 * generator takes its start from the object or the table, works out the end, may derive time from
 * a speed, and sets applier. As a rule slot 0 of a target array is the start and slot 1 the end or
 * an amount, while a path stores its points instead. BeginTween asks for targets on the first pass
 * only, so loops reuse them. A tween that cannot run goes through RefuseToRun and keeps a null
 * applier.
 */
#include "scriptapi/GUIText.h"
#include "scriptapi/GUITexture.h"
#include "scriptapi/Light.h"
#include "scriptapi/Material.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Renderer.h"
#include "tween/TweenAudioSource.h"
#include "tween/TweenLibrary.h"
#include "tween/TweenTable.h"

#include <cmath>

namespace Tween
{

namespace
{

Vector3 WorldEuler(Transform& transform)
{
    return transform.get_eulerAngles();
}

// An end vector from an object target (a Transform's pose) or a Vector3;
// anything else leaves it.
template <typename TransformPart>
void ReadObjectTarget(const Ref<brisol::Object>& value, Vector3& end, TransformPart part)
{
    if (Ref<Transform> other = brisol::RefCast<Transform>(value); !other.IsNull())
        end = part(*other);
    else if (const Vector3* vector = brisol::Unbox<Vector3>(value.Get()))
        end = *vector;
}

// Each present axis key sets (or, with `combine`, adjusts) its component.
template <typename Combine>
void ReadAxes(brisol::Hashtable& table, Vector3& vector, Combine combine)
{
    if (Table::Has(table, Word::AxisX))
        vector.x = combine(vector.x, Table::GetValue<float>(table, Word::AxisX));
    if (Table::Has(table, Word::AxisY))
        vector.y = combine(vector.y, Table::GetValue<float>(table, Word::AxisY));
    if (Table::Has(table, Word::AxisZ))
        vector.z = combine(vector.z, Table::GetValue<float>(table, Word::AxisZ));
}

constexpr auto kReplace = [](float, float value) { return value; };
constexpr auto kAdd = [](float current, float value) { return current + value; };

// Rewrites each end angle as the value AngleLerp reaches at full progress, so that start and end
// can be measured against each other as plain numbers.
Vector3 Unwrapped(Vector3 start, Vector3 end)
{
    return Vector3(AngleLerp(start.x, end.x, 1.0f), AngleLerp(start.y, end.y, 1.0f), AngleLerp(start.z, end.z, 1.0f));
}

} // namespace

// A matched pair of words returns at once. An unknown type, or a known type with an unknown
// method, drops out of the chain and meets the refusal at the bottom. Stab alone needs no method
// word.
void TweenLibrary::GenerateTargets()
{
    if (type.IsNull())
        return;
    const brisol::String* const typeText = type.Get();
    const brisol::String* const methodText = method.Get();
    auto is = [](const brisol::String* text, Word word) { return Table::IsWord(text, word); };
    applier = nullptr;
    if (!is(typeText, Word::Stab) && methodText == nullptr)
    {
        RefuseToRun(Message::kNoApplyStep);
        return;
    }
    if (is(typeText, Word::Value))
    {
        for (Word word : {Word::Float, Word::Vector2, Word::Vector3, Word::Color, Word::Rect})
        {
            if (is(methodText, word))
            {
                GenerateValueTargets(word);
                return;
            }
        }
    }
    else if (is(typeText, Word::Color) && is(methodText, Word::To))
    {
        GenerateColorTargets();
        applier = &TweenLibrary::ApplyColorTo;
        return;
    }
    else if (is(typeText, Word::Move))
    {
        if (is(methodText, Word::To))
        {
            // A path wins over Position and the axis keys, which are then not read.
            if (Table::Has(*args, Word::Path))
                GenerateMoveToPathTargets();
            else
                GenerateMoveToTargets();
            return;
        }
        if (is(methodText, Word::Add) || is(methodText, Word::By))
        {
            GenerateMoveByTargets();
            return;
        }
    }
    else if (is(typeText, Word::Scale))
    {
        for (Word word : {Word::To, Word::By, Word::Add})
        {
            if (is(methodText, word))
            {
                GenerateScaleTargets(word);
                return;
            }
        }
    }
    else if (is(typeText, Word::Rotate))
    {
        if (is(methodText, Word::To))
        {
            GenerateRotateToTargets();
            return;
        }
        if (is(methodText, Word::Add) || is(methodText, Word::By))
        {
            // By counts in whole turns and Add in degrees, so 0.25 means 90 degrees for By but a
            // quarter of a degree for Add.
            GenerateRotateByTargets(is(methodText, Word::By) ? 360.0f : 1.0f);
            return;
        }
    }
    else if (is(typeText, Word::Shake) || is(typeText, Word::Punch))
    {
        for (Word word : {Word::Position, Word::Rotation, Word::Scale})
        {
            if (is(methodText, word))
            {
                if (is(typeText, Word::Shake))
                    GenerateShakeTargets(word);
                else
                    GeneratePunchTargets(word);
                return;
            }
        }
    }
    else if (is(typeText, Word::Look) && is(methodText, Word::To))
    {
        GenerateLookTargets();
        return;
    }
    else if (is(typeText, Word::Audio) && is(methodText, Word::To))
    {
        GenerateAudioTargets();
        return;
    }
    else if (is(typeText, Word::Stab))
    {
        GenerateStabTargets();
        return;
    }
    // Other words select nothing: the tween never runs.
    RefuseToRun(Message::kNoApplyStep);
}

void TweenLibrary::GenerateAudioTargets()
{
    audioSource = FindAudioSource(*get_gameObject(), *args);
    if (!audioSource)
    {
        RefuseToRun(Message::kAudioSourceMissing);
        return;
    }
    const Vector2 current(audioSource->get_volume(), audioSource->get_pitch());
    // x carries the volume and y the pitch. The end begins as the current values, so a missing key
    // leaves its part unchanged: from volume 0.8 and pitch 1, a Volume of 0.2 alone ends at 0.2
    // and 1.
    vec2Targets.assign(3, current);
    if (Table::Has(*args, Word::Volume))
        vec2Targets[1].x = Table::GetValue<float>(*args, Word::Volume);
    if (Table::Has(*args, Word::Pitch))
        vec2Targets[1].y = Table::GetValue<float>(*args, Word::Pitch);
    applier = &TweenLibrary::ApplyAudioTo;
}

void TweenLibrary::GenerateStabTargets()
{
    // Checked before a source is touched: without a clip there is nothing to play.
    Ref<OrvexEngine::AudioClip> clip = Table::GetObject<OrvexEngine::AudioClip>(*args, Word::AudioClip);
    if (!clip)
    {
        RefuseToRun(Message::kStabClipMissing);
        return;
    }
    audioSource = FindAudioSource(*get_gameObject(), *args);
    if (!audioSource)
    {
        audioSource = get_gameObject()->AddComponent<OrvexEngine::AudioSource>();
        // BeginTween plays the clip with PlayOneShot, so the added source must not start it by
        // itself.
        audioSource->set_playOnAwake(false);
    }
    audioSource->set_clip(clip);
    // Pitch has to be set before time is worked out below, since the duration divides by it: a
    // clip of 3 seconds at pitch 1.5 takes 2 seconds. A time given for the tween is overwritten.
    if (Table::Has(*args, Word::Pitch))
        audioSource->set_pitch(Table::GetValue<float>(*args, Word::Pitch));
    if (Table::Has(*args, Word::Volume))
        audioSource->set_volume(Table::GetValue<float>(*args, Word::Volume));
    // A higher pitch plays the clip faster.
    time = clip->get_length() / audioSource->get_pitch();
    applier = &TweenLibrary::ApplyStab;
}

// Speed takes precedence over a given time. A distance of 10 at speed 4 gives 2.5 seconds; a
// distance of 0 gives 0, which AdvancePercentage treats as finished after the first step. Both
// ends must be final before the call.
void TweenLibrary::ApplySpeed(float distance)
{
    if (Table::Has(*args, Word::Speed))
        time = distance / Table::GetValue<float>(*args, Word::Speed);
}

// Writes the end point into the tween's own table as LookTarget, replacing one already there.
// KeysOfThisFrame then finds the key, and LateUpdate turns the object towards the point if
// m_TurnsToLookTarget is set.
void TweenLibrary::OrientToPathTarget(Vector3 end)
{
    if (Table::Has(*args, Word::OrientToPath) && Table::GetValue<bool>(*args, Word::OrientToPath))
        Table::SetValue(*args, Word::LookTarget, end);
}

// A whole Amount wins over the axis keys. Axes not given stay 0, so a lone y of 2 gives (0, 2, 0).
Vector3 TweenLibrary::AmountFromArgs()
{
    Vector3 amount = Vector3::zero;
    if (Table::Has(*args, Word::Amount))
        amount = Table::GetValue<Vector3>(*args, Word::Amount);
    else
        ReadAxes(*args, amount, kReplace);
    return amount;
}

// From and To are read without a presence test and must be boxed as the type the method word
// names; a boxed int in a float tween raises the invalid-cast error.
void TweenLibrary::GenerateValueTargets(Word valueMethod)
{
    brisol::Hashtable& table = *args;
    switch (valueMethod)
    {
    case Word::Float:
        floatTargets.assign(3, 0.0f);
        floatTargets[0] = Table::GetValue<float>(table, Word::From);
        floatTargets[1] = Table::GetValue<float>(table, Word::To);
        ApplySpeed(std::fabs(floatTargets[0] - floatTargets[1]));
        applier = &TweenLibrary::ApplyFloatValue;
        break;
    case Word::Vector2:
        vec2Targets.assign(3, Vector2(0.0f, 0.0f));
        vec2Targets[0] = Table::GetValue<Vector2>(table, Word::From);
        vec2Targets[1] = Table::GetValue<Vector2>(table, Word::To);
        ApplySpeed(Vector3::Distance(Vector3(vec2Targets[0].x, vec2Targets[0].y, 0.0f),
                                     Vector3(vec2Targets[1].x, vec2Targets[1].y, 0.0f)));
        applier = &TweenLibrary::ApplyVector2Value;
        break;
    case Word::Vector3:
        vec3Targets.assign(3, Vector3::zero);
        vec3Targets[0] = Table::GetValue<Vector3>(table, Word::From);
        vec3Targets[1] = Table::GetValue<Vector3>(table, Word::To);
        ApplySpeed(Vector3::Distance(vec3Targets[0], vec3Targets[1]));
        applier = &TweenLibrary::ApplyVector3Value;
        break;
    // Colours and rectangles get no distance, so Speed has no effect on them and time stays as
    // set.
    case Word::Color:
        colorTargets.assign(1, std::vector<Color>(3, Color(0.0f, 0.0f, 0.0f, 0.0f)));
        colorTargets[0][0] = Table::GetValue<Color>(table, Word::From);
        colorTargets[0][1] = Table::GetValue<Color>(table, Word::To);
        applier = &TweenLibrary::ApplyColorValue;
        break;
    default:
        rectTargets.assign(3, Rect(0.0f, 0.0f, 0.0f, 0.0f));
        rectTargets[0] = Table::GetValue<Rect>(table, Word::From);
        rectTargets[1] = Table::GetValue<Rect>(table, Word::To);
        applier = &TweenLibrary::ApplyRectValue;
        break;
    }
}

// Takes the current colour from the first component found, in the order texture, text, renderer,
// light, and does not look at the rest. With none of them, a single row starts from transparent
// black.
void TweenLibrary::GenerateColorTargets()
{
    Ref<GameObject> self = get_gameObject();
    const Color clear(0.0f, 0.0f, 0.0f, 0.0f);
    colorTargets.assign(1, std::vector<Color>(3, clear));
    if (Ref<OrvexEngine::GUITexture> texture = self->GetComponent<OrvexEngine::GUITexture>(); texture)
        colorTargets[0][0] = colorTargets[0][1] = texture->get_color();
    else if (Ref<OrvexEngine::GUIText> text = self->GetComponent<OrvexEngine::GUIText>(); text)
        colorTargets[0][0] = colorTargets[0][1] = text->get_material()->get_color();
    else if (Ref<OrvexEngine::Renderer> renderer = self->GetComponent<OrvexEngine::Renderer>(); renderer)
    {
        Ref<brisol::Array> materials = renderer->get_materials();
        const size_t rows = materials.IsNull() ? 0 : materials->GetLength();
        // One row for each material, so each keeps its own start colour and its own unnamed
        // channels.
        colorTargets.assign(rows, std::vector<Color>(3, clear));
        Ref<brisol::String> property =
            brisol::NewStringFromUTF8(NamedColorProperty(static_cast<NamedColor>(namedColor)));
        for (size_t row = 0; row < rows; ++row)
        {
            Ref<OrvexEngine::Material> material = brisol::RefCast<OrvexEngine::Material>(materials->GetObject(row));
            colorTargets[row][0] = colorTargets[row][1] = material->GetColor(property);
        }
    }
    else if (Ref<OrvexEngine::Light> light = self->GetComponent<OrvexEngine::Light>(); light)
        colorTargets[0][0] = colorTargets[0][1] = light->get_color();

    brisol::Hashtable& table = *args;
    for (std::vector<Color>& row : colorTargets)
    {
        // The end begins as a copy of the start, so single channels change only what they name.
        // Amount, or else Alpha, is read last and overrides the alpha from Color or A: Color (1,
        // 0, 0, 1) with Alpha 0.3 ends at (1, 0, 0, 0.3).
        Color& end = row[1];
        if (Table::Has(table, Word::Color))
            end = Table::GetValue<Color>(table, Word::Color);
        else
        {
            if (Table::Has(table, Word::R))
                end.r = Table::GetValue<float>(table, Word::R);
            if (Table::Has(table, Word::G))
                end.g = Table::GetValue<float>(table, Word::G);
            if (Table::Has(table, Word::B))
                end.b = Table::GetValue<float>(table, Word::B);
            if (Table::Has(table, Word::A))
                end.a = Table::GetValue<float>(table, Word::A);
        }
        if (Table::Has(table, Word::Amount))
            end.a = Table::GetValue<float>(table, Word::Amount);
        else if (Table::Has(table, Word::Alpha))
            end.a = Table::GetValue<float>(table, Word::Alpha);
    }
}

// Finds the end angles by really turning the object with LookAt, reading its angles and turning it
// back. A target that is neither a Transform nor a point leaves the object unturned, so the end
// equals the start.
void TweenLibrary::GenerateLookTargets()
{
    Transform& transform = *m_Transform;
    vec3Targets.assign(3, Vector3::zero);
    const Vector3 start = WorldEuler(transform);
    vec3Targets[0] = start;
    const bool hasLookTarget = Table::Has(*args, Word::LookTarget);
    if (hasLookTarget)
    {
        const Vector3 up = Table::Has(*args, Word::Up) ? Table::GetValue<Vector3>(*args, Word::Up) : TweenDefaults::up;
        Ref<brisol::Object> lookTarget = Table::Get(*args, Word::LookTarget);
        if (Ref<Transform> other = brisol::RefCast<Transform>(lookTarget); !other.IsNull())
            transform.LookAt(other, up);
        else if (const Vector3* point = brisol::Unbox<Vector3>(lookTarget.Get()))
            transform.LookAt(*point, up);
    }
    else
        RefuseToRun(Message::kLookTargetMissing);
    Vector3 end = WorldEuler(transform);
    transform.set_eulerAngles(start);
    // Limits the turn to one axis by taking the other two from the start: start (0, 30, 0) and
    // look angles (20, 90, 0) with axis y end at (0, 90, 0). Other text keeps all three.
    if (Table::Has(*args, Word::Axis))
    {
        Ref<brisol::String> axis = Table::GetString(*args, Word::Axis);
        if (Table::IsWord(axis.Get(), Word::AxisX))
            end = Vector3(end.x, start.y, start.z);
        else if (Table::IsWord(axis.Get(), Word::AxisY))
            end = Vector3(start.x, end.y, start.z);
        else if (Table::IsWord(axis.Get(), Word::AxisZ))
            end = Vector3(start.x, start.y, end.z);
    }
    vec3Targets[1] = Unwrapped(start, end);
    ApplySpeed(Vector3::Distance(vec3Targets[0], vec3Targets[1]));
    // RefuseToRun does not leave this method, so applier may be set only when a target was given;
    // otherwise BeginTween would start a disposed tween.
    if (hasLookTarget)
        applier = &TweenLibrary::ApplyLookTo;
}

void TweenLibrary::GenerateMoveToTargets()
{
    Transform& transform = *m_Transform;
    vec3Targets.assign(3, Vector3::zero);
    // Both ends begin as the current position, so axes without a key do not move: from (1, 2, 3)
    // an x of 5 gives (5, 2, 3), a distance of 4.
    vec3Targets[0] = vec3Targets[1] = isLocal ? transform.get_localPosition() : transform.get_position();
    if (Table::Has(*args, Word::Position))
        ReadObjectTarget(Table::Get(*args, Word::Position), vec3Targets[1],
                         [](Transform& other) { return other.get_position(); });
    else
        ReadAxes(*args, vec3Targets[1], kReplace);
    OrientToPathTarget(vec3Targets[1]);
    ApplySpeed(Vector3::Distance(vec3Targets[0], vec3Targets[1]));
    applier = &TweenLibrary::ApplyMoveTo;
}

// Builds the points of a spline through the waypoints, with one extra control point before the
// first and one after the last. Transform waypoints are read once here, so moving them later does
// not bend the path.
void TweenLibrary::GenerateMoveToPathTargets()
{
    Transform& transform = *m_Transform;
    Ref<brisol::Object> pathValue = Table::Get(*args, Word::Path);
    std::vector<Vector3> points;
    Ref<brisol::Array> array = brisol::RefCast<brisol::Array>(pathValue);
    if (array.IsNull())
        brisol::RaiseInvalidCast(pathValue.IsNull() ? nullptr : pathValue->GetClass(),
                                 brisol::ArrayOf<Vector3>::StaticClass());
    if (array->GetClass() == brisol::ArrayOf<Vector3>::StaticClass())
    {
        for (size_t index = 0; index < array->GetLength(); ++index)
            points.push_back(array->At<Vector3>(index));
    }
    else if (array->GetClass() == brisol::ArrayOf<Ref<Transform>>::StaticClass())
    {
        for (size_t index = 0; index < array->GetLength(); ++index)
            points.push_back(brisol::RefCast<Transform>(array->GetObject(index))->get_position());
    }
    else
        brisol::RaiseInvalidCast(array->GetClass(), brisol::ArrayOf<Vector3>::StaticClass());
    if (points.size() < 2)
    {
        // Nothing to interpolate: a spline needs two points.
        RefuseToRun(Message::kPathTooShort);
        return;
    }
    const Vector3 current = transform.get_position();
    const bool moveToPath =
        !Table::Has(*args, Word::MoveToPath) || Table::GetValue<bool>(*args, Word::MoveToPath);
    std::vector<Vector3> prepared;
    prepared.reserve(points.size() + 3);
    prepared.push_back(Vector3::zero);
    // Starts the path where the object stands, unless MoveToPath is false or the first waypoint is
    // already there, which would double the point.
    if (current != points[0] && moveToPath)
        prepared.push_back(current);
    prepared.insert(prepared.end(), points.begin(), points.end());
    prepared.push_back(Vector3::zero);
    const size_t last = prepared.size() - 1;
    // Each control point mirrors the neighbour of its end: for x positions 0, 1 and 3 the outer
    // ones become -1 and 5. The two waypoints required above make sure that both neighbours exist.
    prepared[0] = prepared[1] + (prepared[1] - prepared[2]);
    prepared[last] = prepared[last - 1] + (prepared[last - 1] - prepared[last - 2]);
    // A path that ends where it began takes its control points from across the join, so its
    // direction carries over there. A, B, C, A becomes C, A, B, C, A, B.
    if (prepared[1] == prepared[last - 1])
    {
        prepared[0] = prepared[last - 2];
        prepared[last] = prepared[2];
    }
    vec3Targets = prepared;
    pathSpline = PathSpline(prepared);
    // Uses the length of the curve. The straight distance between the ends would give too short a
    // time on a bent path, and 0 on a closed one.
    if (Table::Has(*args, Word::Speed))
        time = SplineLength(prepared.data(), prepared.size()) / Table::GetValue<float>(*args, Word::Speed);
    applier = &TweenLibrary::ApplyMoveAlongPath;
}

// Besides start and end, slot 3 repeats the start position and slot 4 keeps the start angles. Axis
// keys are offsets: from (1, 2, 3) a y of 4 ends at (1, 6, 3).
void TweenLibrary::GenerateMoveByTargets()
{
    Transform& transform = *m_Transform;
    vec3Targets.assign(5, Vector3::zero);
    vec3Targets[4] = WorldEuler(transform);
    vec3Targets[0] = vec3Targets[1] = vec3Targets[3] = transform.get_position();
    if (Table::Has(*args, Word::Amount))
        vec3Targets[1] = vec3Targets[0] + Table::GetValue<Vector3>(*args, Word::Amount);
    else
        ReadAxes(*args, vec3Targets[1], kAdd);
    OrientToPathTarget(vec3Targets[1]);
    ApplySpeed(Vector3::Distance(vec3Targets[0], vec3Targets[1]));
    applier = &TweenLibrary::ApplyMoveBy;
}

// To replaces, By multiplies and Add adds. From scale (2, 2, 2), an Amount of (1.5, 1, 1) ends at
// (3, 2, 2) with By and at (3.5, 3, 3) with Add. An axis without a key keeps its scale.
void TweenLibrary::GenerateScaleTargets(Word scaleMethod)
{
    Transform& transform = *m_Transform;
    vec3Targets.assign(3, Vector3::zero);
    vec3Targets[0] = vec3Targets[1] = transform.get_localScale();
    Vector3& end = vec3Targets[1];
    if (scaleMethod == Word::To)
    {
        if (Table::Has(*args, Word::Scale))
            ReadObjectTarget(Table::Get(*args, Word::Scale), end,
                             [](Transform& other) { return other.get_localScale(); });
        else
            ReadAxes(*args, end, kReplace);
    }
    else if (Table::Has(*args, Word::Amount))
    {
        const Vector3 amount = Table::GetValue<Vector3>(*args, Word::Amount);
        end = scaleMethod == Word::By ? Vector3::Scale(end, amount) : end + amount;
    }
    else if (scaleMethod == Word::By)
        ReadAxes(*args, end, [](float current, float value) { return current * value; });
    else
        ReadAxes(*args, end, kAdd);
    ApplySpeed(Vector3::Distance(vec3Targets[0], vec3Targets[1]));
    applier = &TweenLibrary::ApplyScale;
}

void TweenLibrary::GenerateRotateToTargets()
{
    Transform& transform = *m_Transform;
    vec3Targets.assign(3, Vector3::zero);
    vec3Targets[0] = vec3Targets[1] = isLocal ? transform.get_localEulerAngles() : WorldEuler(transform);
    if (Table::Has(*args, Word::Rotation))
        ReadObjectTarget(Table::Get(*args, Word::Rotation), vec3Targets[1],
                         [](Transform& other) { return other.get_eulerAngles(); });
    else
        ReadAxes(*args, vec3Targets[1], kReplace);
    // Has to come before ApplySpeed, so that the time is worked out from the rewritten angles and
    // not from the raw difference.
    vec3Targets[1] = Unwrapped(vec3Targets[0], vec3Targets[1]);
    ApplySpeed(Vector3::Distance(vec3Targets[0], vec3Targets[1]));
    applier = &TweenLibrary::ApplyRotateTo;
}

// The end is not passed through Unwrapped and may go beyond 360, which keeps whole turns: from 90
// degrees, 1.5 turns at unit 360 end at 630, and a speed of 90 then takes 6 seconds.
void TweenLibrary::GenerateRotateByTargets(float unit)
{
    Transform& transform = *m_Transform;
    vec3Targets.assign(4, Vector3::zero);
    vec3Targets[0] = vec3Targets[1] = vec3Targets[3] = WorldEuler(transform);
    if (Table::Has(*args, Word::Amount))
        vec3Targets[1] = vec3Targets[1] + Table::GetValue<Vector3>(*args, Word::Amount) * unit;
    else
        ReadAxes(*args, vec3Targets[1], [unit](float current, float value) { return current + value * unit; });
    ApplySpeed(Vector3::Distance(vec3Targets[0], vec3Targets[1]));
    applier = &TweenLibrary::ApplyRotateBy;
}

// Slot 1 holds an amount and not an end pose, so there is no distance to measure and Speed is not
// applied.
void TweenLibrary::GenerateShakeTargets(Word shakeMethod)
{
    Transform& transform = *m_Transform;
    vec3Targets.assign(3, Vector3::zero);
    if (shakeMethod == Word::Position)
    {
        vec3Targets[0] = isLocal ? transform.get_localPosition() : transform.get_position();
        applier = &TweenLibrary::ApplyShakePosition;
    }
    else if (shakeMethod == Word::Scale)
    {
        vec3Targets[0] = transform.get_localScale();
        applier = &TweenLibrary::ApplyShakeScale;
    }
    else
    {
        vec3Targets[0] = WorldEuler(transform);
        applier = &TweenLibrary::ApplyShakeRotation;
    }
    vec3Targets[1] = AmountFromArgs();
}

// Slot 1 holds the amount, as for a shake. Only the scale variant stores a start in slot 0; the
// position variant keeps the current angles in slot 4, and the remaining slots stay zero.
void TweenLibrary::GeneratePunchTargets(Word punchMethod)
{
    Transform& transform = *m_Transform;
    vec3Targets.assign(5, Vector3::zero);
    if (punchMethod == Word::Position)
    {
        vec3Targets[4] = WorldEuler(transform);
        applier = &TweenLibrary::ApplyPunchPosition;
    }
    else if (punchMethod == Word::Rotation)
        applier = &TweenLibrary::ApplyPunchRotation;
    else
    {
        vec3Targets[0] = transform.get_localScale();
        applier = &TweenLibrary::ApplyPunchScale;
    }
    vec3Targets[1] = AmountFromArgs();
}

} // namespace Tween
