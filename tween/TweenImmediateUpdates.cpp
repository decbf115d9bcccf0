/*
 * Moves a value or an object one smoothed step toward a destination per call, sizing the step by
 * the frame's delta time. The table forms refuse missing arguments, clean the table, derive a
 * smoothing time, read the object's present state as the start and write the stepped result back.
 * The short forms only build a table with Hash and pass it on. No velocity or progress is kept
 * between calls, so motion goes on only while the caller keeps calling.
 */
#include "scriptapi/Debug.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Rigidbody.h"
#include "scriptapi/Time.h"
#include "tween/TweenAudioSource.h"
#include "tween/TweenColorSource.h"
#include "tween/TweenHierarchy.h"
#include "tween/TweenLibrary.h"
#include "tween/TweenTable.h"

#include <algorithm>

namespace Tween
{

namespace
{

// One step of a spring that starts at rest toward the destination.
float SmoothStep(float current, float destination, float smoothTime)
{
    // x is twice the delta time over the smoothing time. The floor of 0.0001 prevents division by
    // zero and turns a zero or negative time into a nearly complete jump.
    const float x = 2.0f / std::max(smoothTime, 0.0001f) * OrvexEngine::Time::get_deltaTime();
    // The remaining gap is scaled by a ratio that is 1 at x = 0 and shrinks as x grows, so the
    // step never passes the destination. With a smoothing time of 0.05 and a delta time of 0.02, x
    // is 0.8 and the ratio 1.8 / 2.2275, about 0.81; going from 0 to 10 gives about 1.9.
    return destination + (current - destination) * (1.0f + x) / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

// The same step the short way round an angle.
float SmoothAngleStep(float current, float destination, float smoothTime)
{
    // The destination is rebuilt as current plus the signed shortest difference. From 350 to 10
    // the difference is 20, so the step heads for 370 instead of going back through 180. The
    // result is not wrapped and may exceed 360.
    return SmoothStep(current, current + OrvexEngine::Mathf::DeltaAngle(current, destination), smoothTime);
}

// The axes are stepped separately with the same smoothing time, so each closes the same share of
// its own gap and the point moves along a straight line.
Vector3 SmoothStep(Vector3 current, Vector3 destination, float smoothTime)
{
    return Vector3(SmoothStep(current.x, destination.x, smoothTime), SmoothStep(current.y, destination.y, smoothTime),
                   SmoothStep(current.z, destination.z, smoothTime));
}

// Each Euler angle takes its own short way round; the three are not combined into one shortest
// rotation.
Vector3 SmoothAngleStep(Vector3 current, Vector3 destination, float smoothTime)
{
    return Vector3(SmoothAngleStep(current.x, destination.x, smoothTime),
                   SmoothAngleStep(current.y, destination.y, smoothTime),
                   SmoothAngleStep(current.z, destination.z, smoothTime));
}

// Converts the caller's time into a smoothing time: a time of 2 gives 2 * 0.05 = 0.1. Without the
// key the result is 0.05, the same as for a time of 1.
float SmoothingTime(brisol::Hashtable& table)
{
    if (Table::Has(table, Word::Time))
        return Table::GetValue<float>(table, Word::Time) * TweenDefaults::updateTimePercentage;
    return TweenDefaults::updateTime;
}

// Declared ahead because ColorUpdate calls it before its definition, which sits in the second
// unnamed namespace block; both blocks are one namespace within this source file.
void StepObjectColor(GameObject& target, brisol::Hashtable& table);

// Returns true after logging when either the object or the table is null. Callers must test it
// before dereferencing either one, and return at once.
bool Refused(const Ref<GameObject>& target, const Ref<brisol::Hashtable>& args)
{
    if (target && !args.IsNull())
        return false;
    OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8(Message::kMissingArgument));
    return true;
}

// A destination from a key holding a Transform (its pose part) or a Vector3.
template <typename TransformPart>
void ReadDestination(brisol::Hashtable& table, Word key, Vector3& destination, TransformPart part)
{
    // A value that is neither a Transform nor a boxed Vector3 leaves the destination as the caller
    // set it. The `part` callback picks which vector of the Transform is wanted, so one reader
    // serves position, rotation and scale.
    Ref<brisol::Object> value = Table::Get(table, key);
    if (Ref<Transform> other = brisol::RefCast<Transform>(value); !other.IsNull())
        destination = part(*other);
    else if (const Vector3* vector = brisol::Unbox<Vector3>(value.Get()))
        destination = *vector;
}

// Overwrites only the axes the table names. Callers pass the current state in, so an absent axis
// has no gap to close and stays put.
void ReadAxes(brisol::Hashtable& table, Vector3& destination)
{
    if (Table::Has(table, Word::AxisX))
        destination.x = Table::GetValue<float>(table, Word::AxisX);
    if (Table::Has(table, Word::AxisY))
        destination.y = Table::GetValue<float>(table, Word::AxisY);
    if (Table::Has(table, Word::AxisZ))
        destination.z = Table::GetValue<float>(table, Word::AxisZ);
}

} // namespace

// Steps position and size alike by the share speed * dt of each gap, not by a fixed amount.
Rect TweenLibrary::RectUpdate(Rect current, Rect target, float speed)
{
    const float dt = OrvexEngine::Time::get_deltaTime();
    return Rect(current.x + (target.x - current.x) * speed * dt, current.y + (target.y - current.y) * speed * dt,
                current.width + (target.width - current.width) * speed * dt,
                current.height + (target.height - current.height) * speed * dt);
}

// The share is not clamped: speed 5 at a delta time of 0.02 closes a tenth of the gap, a product
// of 1 lands on the target, and a larger one goes past it.
Vector3 TweenLibrary::Vector3Update(Vector3 current, Vector3 target, float speed)
{
    const float dt = OrvexEngine::Time::get_deltaTime();
    return Vector3(current.x + (target.x - current.x) * speed * dt, current.y + (target.y - current.y) * speed * dt,
                   current.z + (target.z - current.z) * speed * dt);
}

Vector2 TweenLibrary::Vector2Update(Vector2 current, Vector2 target, float speed)
{
    const float dt = OrvexEngine::Time::get_deltaTime();
    return Vector2(current.x + (target.x - current.x) * speed * dt, current.y + (target.y - current.y) * speed * dt);
}

// The same proportional step as the vector forms, for one number; the movement slows as the gap
// narrows.
float TweenLibrary::FloatUpdate(float current, float target, float speed)
{
    return current + OrvexEngine::Time::get_deltaTime() * (speed * (target - current));
}

void TweenLibrary::FadeUpdate(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    if (Refused(target, args))
        return;
    // The colour step reads its alpha channel from the A key, so the value is copied there first.
    // This writes into the caller's own table. A Color key in that table takes precedence, and the
    // copied alpha is then not read.
    Table::Set(*args, Word::A, Table::Get(*args, Word::Alpha));
    ColorUpdate(std::move(target), std::move(args));
}

void TweenLibrary::FadeUpdate(Ref<GameObject> target, float alpha, float time)
{
    FadeUpdate(std::move(target), Hash(WordString(Word::Alpha), alpha, WordString(Word::Time), time));
}

void TweenLibrary::ColorUpdate(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    if (Refused(target, args))
        return;
    CleanArgs(args);
    brisol::Hashtable& table = *args;
    // Children are included unless the table says otherwise. The list of descendants is complete
    // before the first colour is written, and the object itself is stepped last.
    if (Table::GetValueOr<bool>(table, Word::IncludeChildren, true))
    {
        // Each descendant starts from its own colour, so objects with different colours converge
        // on the destination separately instead of copying the parent.
        for (const Ref<GameObject>& descendant : DescendantsChildrenFirst(target))
            StepObjectColor(*descendant, table);
    }
    StepObjectColor(*target, table);
}

void TweenLibrary::ColorUpdate(Ref<GameObject> target, Color color, float time)
{
    ColorUpdate(std::move(target), Hash(WordString(Word::Color), color, WordString(Word::Time), time));
}

void TweenLibrary::AudioUpdate(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    if (Refused(target, args))
        return;
    Ref<brisol::Hashtable> cleaned = CleanArgs(args);
    brisol::Hashtable& table = *cleaned;
    const float smoothTime = SmoothingTime(table);
    Ref<OrvexEngine::AudioSource> source = FindAudioSource(*target, table);
    // The source may be absent, so this test must come before its volume and pitch are read. The
    // failure is logged and nothing is changed.
    if (!source)
    {
        OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8(Message::kNoAudioSource));
        return;
    }
    // The present values double as defaults, so a table with only a volume leaves the pitch where
    // it is.
    const float volume = source->get_volume();
    const float pitch = source->get_pitch();
    source->set_volume(SmoothAngleStep(volume, Table::GetValueOr(table, Word::Volume, volume), smoothTime));
    source->set_pitch(SmoothAngleStep(pitch, Table::GetValueOr(table, Word::Pitch, pitch), smoothTime));
}

void TweenLibrary::AudioUpdate(Ref<GameObject> target, float volume, float pitch, float time)
{
    AudioUpdate(std::move(target), Hash(WordString(Word::Volume), volume, WordString(Word::Pitch), pitch,
                                        WordString(Word::Time), time));
}

namespace
{

// One object's colour step of a colour update.
void StepObjectColor(GameObject& target, brisol::Hashtable& table)
{
    const float smoothTime = SmoothingTime(table);
    const Color start = ReadObjectColor(target);
    Color destination = start;
    // A whole Color wins over the channel keys. Without one, each channel given replaces that part
    // of the start colour and the others stay as they are; with only A given, just the
    // transparency moves.
    if (Table::Has(table, Word::Color))
        destination = Table::GetValue<Color>(table, Word::Color);
    else
    {
        if (Table::Has(table, Word::R))
            destination.r = Table::GetValue<float>(table, Word::R);
        if (Table::Has(table, Word::G))
            destination.g = Table::GetValue<float>(table, Word::G);
        if (Table::Has(table, Word::B))
            destination.b = Table::GetValue<float>(table, Word::B);
        if (Table::Has(table, Word::A))
            destination.a = Table::GetValue<float>(table, Word::A);
    }
    WriteObjectColor(target, Color(SmoothStep(start.r, destination.r, smoothTime),
                                   SmoothStep(start.g, destination.g, smoothTime),
                                   SmoothStep(start.b, destination.b, smoothTime),
                                   SmoothStep(start.a, destination.a, smoothTime)));
}

} // namespace

void TweenLibrary::RotateUpdate(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    if (Refused(target, args))
        return;
    CleanArgs(args);
    brisol::Hashtable& table = *args;
    Transform& transform = *target->get_transform();
    // Taken in world angles even for a local rotation, because the rigid body branch at the end
    // restores and compares in world space.
    const Vector3 before = transform.get_eulerAngles();
    const float smoothTime = SmoothingTime(table);
    // The flag decides both which angles the step starts from and which setter receives the
    // result; the two must agree or the object would jump between spaces.
    const bool local = Table::GetValueOr<bool>(table, Word::IsLocal, TweenDefaults::isLocal);
    const Vector3 start = local ? transform.get_localEulerAngles() : transform.get_eulerAngles();
    Vector3 destination = Vector3::zero;
    if (Table::Has(table, Word::Rotation))
        ReadDestination(table, Word::Rotation, destination, [](Transform& other) { return other.get_eulerAngles(); });
    const Vector3 result = SmoothAngleStep(start, destination, smoothTime);
    if (local)
        transform.set_localEulerAngles(result);
    else
        transform.set_eulerAngles(result);
    // With a rigid body the transform serves only to turn the result into world angles. The old
    // pose is then put back and the body is asked to make the turn, so that physics sees a
    // movement instead of a sudden change of pose.
    if (Ref<OrvexEngine::Rigidbody> body = target->GetComponent<OrvexEngine::Rigidbody>(); body)
    {
        const Vector3 after = transform.get_eulerAngles();
        transform.set_eulerAngles(before);
        body->MoveRotation(OrvexEngine::Quaternion::Euler(after));
    }
}

void TweenLibrary::RotateUpdate(Ref<GameObject> target, Vector3 rotation, float time)
{
    RotateUpdate(std::move(target), Hash(WordString(Word::Rotation), rotation, WordString(Word::Time), time));
}

void TweenLibrary::ScaleUpdate(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    if (Refused(target, args))
        return;
    CleanArgs(args);
    brisol::Hashtable& table = *args;
    Transform& transform = *target->get_transform();
    const float smoothTime = SmoothingTime(table);
    const Vector3 start = transform.get_localScale();
    // Starting from the present scale means that a table without a scale or an axis key changes
    // nothing.
    Vector3 destination = start;
    // The Scale key excludes the axis keys: when it is present, x, y and z are not looked at.
    if (Table::Has(table, Word::Scale))
        ReadDestination(table, Word::Scale, destination, [](Transform& other) { return other.get_localScale(); });
    else
        ReadAxes(table, destination);
    transform.set_localScale(SmoothStep(start, destination, smoothTime));
}

void TweenLibrary::ScaleUpdate(Ref<GameObject> target, Vector3 scale, float time)
{
    ScaleUpdate(std::move(target), Hash(WordString(Word::Scale), scale, WordString(Word::Time), time));
}

void TweenLibrary::MoveUpdate(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    if (Refused(target, args))
        return;
    CleanArgs(args);
    brisol::Hashtable& table = *args;
    Transform& transform = *target->get_transform();
    // Kept in world space so that the rigid body branch can undo the direct move, whichever space
    // the step used.
    const Vector3 before = transform.get_position();
    const float smoothTime = SmoothingTime(table);
    const bool local = Table::GetValueOr<bool>(table, Word::IsLocal, TweenDefaults::isLocal);
    const Vector3 start = local ? transform.get_localPosition() : transform.get_position();
    Vector3 destination = start;
    if (Table::Has(table, Word::Position))
        ReadDestination(table, Word::Position, destination, [](Transform& other) { return other.get_position(); });
    else
        ReadAxes(table, destination);
    const Vector3 result = SmoothStep(start, destination, smoothTime);
    // Orienting to the path means looking at the point about to be reached, so the result is
    // stored as the look target. It replaces a look target already in the table.
    if (Table::Has(table, Word::OrientToPath) && Table::GetValue<bool>(table, Word::OrientToPath))
        Table::SetValue(table, Word::LookTarget, result);
    // The turn comes before the move. In world space the object still stands at its old position,
    // so the direction to the new point is defined; after the move it would be looking at its own
    // position.
    if (Table::Has(table, Word::LookTarget))
        LookUpdate(target, args);
    if (local)
        transform.set_localPosition(result);
    else
        transform.set_position(result);
    // Reading the world position back also converts a local result. The transform then returns to
    // its old place and the body carries out the move, which lets physics take part in it.
    if (Ref<OrvexEngine::Rigidbody> body = target->GetComponent<OrvexEngine::Rigidbody>(); body)
    {
        const Vector3 after = transform.get_position();
        transform.set_position(before);
        body->MovePosition(after);
    }
}

void TweenLibrary::MoveUpdate(Ref<GameObject> target, Vector3 position, float time)
{
    MoveUpdate(std::move(target), Hash(WordString(Word::Position), position, WordString(Word::Time), time));
}

void TweenLibrary::LookUpdate(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    if (Refused(target, args))
        return;
    CleanArgs(args);
    brisol::Hashtable& table = *args;
    // The look time has its own key. If only the general time is given, 0.15 of it is used: a time
    // of 1 becomes 1 * 0.15 * 0.05 = 0.0075, so the turn settles well before a move with the same
    // time. With neither key the default 0.05 applies.
    float smoothTime = TweenDefaults::updateTime;
    if (Table::Has(table, Word::LookTime))
        smoothTime = Table::GetValue<float>(table, Word::LookTime) * TweenDefaults::updateTimePercentage;
    else if (Table::Has(table, Word::Time))
        smoothTime = Table::GetValue<float>(table, Word::Time) * 0.15f * TweenDefaults::updateTimePercentage;
    Transform& transform = *target->get_transform();
    const Vector3 start = transform.get_eulerAngles();
    // Checked before anything is written, so a table without a look target leaves the rotation
    // untouched.
    if (!Table::Has(table, Word::LookTarget))
    {
        OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8(Message::kNoLookTarget));
        return;
    }
    const Vector3 up = Table::Has(table, Word::Up) ? Table::GetValue<Vector3>(table, Word::Up) : TweenDefaults::up;
    Ref<brisol::Object> lookTarget = Table::Get(table, Word::LookTarget);
    if (Ref<Transform> other = brisol::RefCast<Transform>(lookTarget); !other.IsNull())
        transform.LookAt(other, up);
    else if (const Vector3* point = brisol::Unbox<Vector3>(lookTarget.Get()))
        transform.LookAt(*point, up);
    // LookAt is used here only to work out the destination angles. The start rotation is put back
    // before the smoothed one is written. If the target was of neither type, no LookAt ran and the
    // destination equals the start.
    const Vector3 destination = transform.get_eulerAngles();
    transform.set_eulerAngles(start);
    transform.set_eulerAngles(SmoothAngleStep(start, destination, smoothTime));
    // Keeps the step on one axis and the start angles on the other two. From (10, 20, 30) with a
    // step to (12, 25, 33), axis y gives (10, 25, 30). Any other axis text leaves the full step in
    // place.
    if (Table::Has(table, Word::Axis))
    {
        Vector3 restricted = transform.get_eulerAngles();
        Ref<brisol::String> axis = Table::GetString(table, Word::Axis);
        if (Table::IsWord(axis.Get(), Word::AxisX))
            restricted = Vector3(restricted.x, start.y, start.z);
        else if (Table::IsWord(axis.Get(), Word::AxisY))
            restricted = Vector3(start.x, restricted.y, start.z);
        else if (Table::IsWord(axis.Get(), Word::AxisZ))
            restricted = Vector3(start.x, start.y, restricted.z);
        transform.set_eulerAngles(restricted);
    }
}

void TweenLibrary::LookUpdate(Ref<GameObject> target, Vector3 looktarget, float time)
{
    LookUpdate(std::move(target), Hash(WordString(Word::LookTarget), looktarget, WordString(Word::Time), time));
}

} // namespace Tween
