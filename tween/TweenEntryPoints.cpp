/*
 * Turns each public tween call into an argument table and hands it to Launch. The short overloads
 * pack their parameters with Hash and call the long form, which refuses missing arguments, runs
 * CleanArgs, writes the type and method words and launches. The "from" calls first read the
 * current state, put the object in its start state at once, then store the saved state as the goal
 * and launch an ordinary "to" tween. That order matters: the saved state must be read before the
 * object is changed, and the caller's start value must be read before the goal overwrites its key.
 */
#include "scriptapi/Debug.h"
#include "tween/TweenAudioSource.h"
#include "tween/TweenColorSource.h"
#include "tween/TweenHierarchy.h"
#include "tween/TweenLibrary.h"
#include "tween/TweenTable.h"

namespace Tween
{

namespace
{

void LogError(const char* message)
{
    OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8(message));
}

// A call without an object or a table is refused with one error line.
bool Refused(const Ref<GameObject>& target, const Ref<brisol::Hashtable>& args)
{
    // The object is tested for truth and the table for null, so a destroyed object is refused like
    // a missing one.
    if (target && !args.IsNull())
        return false;
    LogError(Message::kMissingArgument);
    return true;
}

// Writes the two words that the kind filters of the stop, pause, resume and count calls match
// against. Values a caller put under these keys are replaced.
void Name(brisol::Hashtable& table, Word type, Word method)
{
    Table::Set(table, Word::Type, WordString(type));
    Table::Set(table, Word::Method, WordString(method));
}

// Fills in the ease only when the key is absent, so the caller's choice wins.
void AddDefaultEase(brisol::Hashtable& table, EaseType ease)
{
    if (!Table::Has(table, Word::EaseTypeKey))
        Table::SetValue(table, Word::EaseTypeKey, ease);
}

// The common long form: clean, name, launch.
void LaunchNamed(const Ref<GameObject>& target, const Ref<brisol::Hashtable>& args, Word type, Word method)
{
    if (Refused(target, args))
        return;
    Ref<brisol::Hashtable> table = TweenLibrary::CleanArgs(args);
    Name(*table, type, method);
    TweenLibrary::Launch(target, table);
}

// A Transform under the operation's own key goes by a snapshot of its pose.
void ExpandTransform(brisol::Hashtable& table, Word key)
{
    // A missing key or a plain vector fails this cast and leaves the table as it was.
    Ref<Transform> source = brisol::RefCast<Transform>(Table::Get(table, key));
    if (source.IsNull())
        return;
    // One of these writes replaces the Transform under the key itself, which is why the source is
    // held in a local reference first. The other two pose parts are added beside it, replacing any
    // the caller gave.
    Table::SetValue(table, Word::Position, source->get_position());
    Table::SetValue(table, Word::Rotation, source->get_eulerAngles());
    Table::SetValue(table, Word::Scale, source->get_localScale());
}

// A start vector from a key holding a Transform (its pose part) or a
// Vector3, else from the axis keys.
template <typename TransformPart>
Vector3 StartFrom(brisol::Hashtable& table, Word key, Vector3 start, TransformPart part)
{
    // The presence of the key decides, not its type: when it holds neither a Transform nor a
    // Vector3 the start stays unchanged, and the axis keys are not looked at.
    if (Table::Has(table, key))
    {
        Ref<brisol::Object> value = Table::Get(table, key);
        if (Ref<Transform> other = brisol::RefCast<Transform>(value); !other.IsNull())
            return part(*other);
        if (const Vector3* vector = brisol::Unbox<Vector3>(value.Get()))
            return *vector;
        return start;
    }
    // Each axis is replaced on its own, so a start of (1, 2, 3) with only a y of 5 gives (1, 5,
    // 3).
    if (Table::Has(table, Word::AxisX))
        start.x = Table::GetValue<float>(table, Word::AxisX);
    if (Table::Has(table, Word::AxisY))
        start.y = Table::GetValue<float>(table, Word::AxisY);
    if (Table::Has(table, Word::AxisZ))
        start.z = Table::GetValue<float>(table, Word::AxisZ);
    return start;
}

bool IsLocalCall(brisol::Hashtable& table)
{
    return Table::GetValueOr<bool>(table, Word::IsLocal, TweenDefaults::isLocal);
}

bool IncludesChildren(brisol::Hashtable& table)
{
    // Children are included unless the table says otherwise.
    return Table::GetValueOr<bool>(table, Word::IncludeChildren, true);
}

// A copy of the table for a child object: it sends no callbacks.
Ref<brisol::Hashtable> ChildTable(brisol::Hashtable& table)
{
    // The copy is shallow: values are shared with the original, but keys set or removed on one
    // table do not affect the other. Every launch needs this because it rewrites its table.
    Ref<brisol::Hashtable> copy = brisol::New<brisol::Hashtable>();
    for (auto [key, value] : table)
        copy->Add(key, value);
    // Set rather than added, because the copied entries may already hold this key.
    Table::SetValue(*copy, Word::IsChild, true);
    return copy;
}

// Colour and fade operations reach every descendant first, each with its own
// copy of the table, marked as a child's.
template <typename Operation>
void ForEachDescendant(const Ref<GameObject>& target, brisol::Hashtable& table, Operation operation)
{
    // With children turned off no copies are made, and the caller's own launch on the target is
    // the only one.
    if (!IncludesChildren(table))
        return;
    for (const Ref<GameObject>& descendant : DescendantsChildrenFirst(target))
        operation(descendant, ChildTable(table));
}

} // namespace

void TweenLibrary::Prepare(Ref<GameObject> target)
{
    // A move by zero over zero time goes through the whole launch path without displacing the
    // object.
    MoveBy(std::move(target), Vector3::zero, 0.0f);
}

void TweenLibrary::CameraFadeFrom(Ref<brisol::Hashtable> args)
{
    // Checked here so that a missing overlay gets its own message instead of the general
    // missing-argument one.
    if (!*cameraFade)
    {
        LogError(Message::kNoCameraFade);
        return;
    }
    ColorFrom(*cameraFade, std::move(args));
}

void TweenLibrary::CameraFadeFrom(float amount, float time)
{
    // Returning before the long form is called keeps this to a single error line.
    if (!*cameraFade)
    {
        LogError(Message::kNoCameraFade);
        return;
    }
    // LaunchColorFrom takes the amount as the start alpha, so the overlay jumps to it and fades
    // back to the alpha it had.
    CameraFadeFrom(Hash(WordString(Word::Amount), amount, WordString(Word::Time), time));
}

void TweenLibrary::CameraFadeTo(Ref<brisol::Hashtable> args)
{
    if (!*cameraFade)
    {
        LogError(Message::kNoCameraFade);
        return;
    }
    ColorTo(*cameraFade, std::move(args));
}

void TweenLibrary::CameraFadeTo(float amount, float time)
{
    if (!*cameraFade)
    {
        LogError(Message::kNoCameraFade);
        return;
    }
    CameraFadeTo(Hash(WordString(Word::Amount), amount, WordString(Word::Time), time));
}

void TweenLibrary::ValueTo(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    if (Refused(target, args))
        return;
    Ref<brisol::Hashtable> table = CleanArgs(args);
    // The three keys are checked in this order and the first one missing ends the call, so at most
    // one error is logged.
    for (Word required : {Word::OnUpdate, Word::From, Word::To})
    {
        if (!Table::Has(*table, required))
        {
            LogError(Message::kValueKeyMissing);
            return;
        }
    }
    // The boxed type of the start value alone picks the method word; the type of the end value is
    // not checked here.
    Ref<brisol::Object> from = Table::Get(*table, Word::From);
    Word method;
    if (Table::IsBoxed<Vector2>(from))
        method = Word::Vector2;
    else if (Table::IsBoxed<Vector3>(from))
        method = Word::Vector3;
    else if (Table::IsBoxed<Rect>(from))
        method = Word::Rect;
    else if (Table::IsBoxed<float>(from))
        method = Word::Float;
    else if (Table::IsBoxed<Color>(from))
        method = Word::Color;
    else
    {
        // Nothing has been launched yet, so an unsupported type leaves no tween behind.
        LogError(Message::kValueTypeUnsupported);
        return;
    }
    Name(*table, Word::Value, method);
    AddDefaultEase(*table, EaseType::Linear);
    Launch(target, table);
}

// A fade is a colour tween that usually carries only an alpha, so the colour path does all the
// work, children included.
void TweenLibrary::FadeFrom(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    ColorFrom(std::move(target), std::move(args));
}

// Hash takes keys and values in turn. The argument checks are left to the long form, so a null
// target is refused there, after the table is built.
void TweenLibrary::FadeFrom(Ref<GameObject> target, float alpha, float time)
{
    FadeFrom(std::move(target), Hash(WordString(Word::Alpha), alpha, WordString(Word::Time), time));
}

void TweenLibrary::FadeTo(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    ColorTo(std::move(target), std::move(args));
}

void TweenLibrary::FadeTo(Ref<GameObject> target, float alpha, float time)
{
    FadeTo(std::move(target), Hash(WordString(Word::Alpha), alpha, WordString(Word::Time), time));
}

namespace
{

// One object's part of a colour-from: show the start colour now, tween back
// to the colour it had.
void LaunchColorFrom(const Ref<GameObject>& target, const Ref<brisol::Hashtable>& table)
{
    AddDefaultEase(*table, EaseType::Linear);
    // Must be read before the start colour is written below, because it becomes the goal of the
    // tween.
    const Color saved = ReadObjectColor(*target);
    Color start = saved;
    // A whole colour takes precedence over the single channels; channels that are not given keep
    // the object's current value.
    if (Table::Has(*table, Word::Color))
        start = Table::GetValue<Color>(*table, Word::Color);
    else
    {
        if (Table::Has(*table, Word::R))
            start.r = Table::GetValue<float>(*table, Word::R);
        if (Table::Has(*table, Word::G))
            start.g = Table::GetValue<float>(*table, Word::G);
        if (Table::Has(*table, Word::B))
            start.b = Table::GetValue<float>(*table, Word::B);
        if (Table::Has(*table, Word::A))
            start.a = Table::GetValue<float>(*table, Word::A);
    }
    // Amount takes precedence over alpha, and either one overrides the alpha chosen above. An
    // object at (1, 1, 1, 1) with an amount of 0 starts at (1, 1, 1, 0) and tweens back to (1, 1,
    // 1, 1).
    if (Table::Has(*table, Word::Amount))
    {
        start.a = Table::GetValue<float>(*table, Word::Amount);
        // Removed because it describes the start; left in, it would sit beside the goal colour in
        // the table of a colour-to tween.
        table->Remove(WordString(Word::Amount));
    }
    else if (Table::Has(*table, Word::Alpha))
    {
        start.a = Table::GetValue<float>(*table, Word::Alpha);
        table->Remove(WordString(Word::Alpha));
    }
    WriteObjectColor(*target, start);
    // Replaces the start colour with the saved one. This has to follow the reads above, which take
    // the start from the same key.
    Table::SetValue(*table, Word::Color, saved);
    Name(*table, Word::Color, Word::To);
    TweenLibrary::Launch(target, table);
}

// The colour, channel and alpha keys stay as given, since here they already describe the goal.
void LaunchColorTo(const Ref<GameObject>& target, const Ref<brisol::Hashtable>& table)
{
    AddDefaultEase(*table, EaseType::Linear);
    Name(*table, Word::Color, Word::To);
    TweenLibrary::Launch(target, table);
}

} // namespace

void TweenLibrary::ColorFrom(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    if (Refused(target, args))
        return;
    Ref<brisol::Hashtable> table = CleanArgs(args);
    // The descendants must come before the target. LaunchColorFrom removes the amount or alpha and
    // stores the target's own colour in the table, so copies made afterwards would give the
    // children the wrong start.
    ForEachDescendant(target, *table, LaunchColorFrom);
    LaunchColorFrom(target, table);
}

void TweenLibrary::ColorFrom(Ref<GameObject> target, Color color, float time)
{
    ColorFrom(std::move(target), Hash(WordString(Word::Color), color, WordString(Word::Time), time));
}

void TweenLibrary::ColorTo(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    if (Refused(target, args))
        return;
    Ref<brisol::Hashtable> table = CleanArgs(args);
    // The copies are made while the table is still unnamed and without a default ease; each launch
    // then adds these to its own table.
    ForEachDescendant(target, *table, LaunchColorTo);
    LaunchColorTo(target, table);
}

void TweenLibrary::ColorTo(Ref<GameObject> target, Color color, float time)
{
    ColorTo(std::move(target), Hash(WordString(Word::Color), color, WordString(Word::Time), time));
}

void TweenLibrary::AudioFrom(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    if (Refused(target, args))
        return;
    Ref<brisol::Hashtable> table = CleanArgs(args);
    // Looked up after CleanArgs, from the same table the tween will receive, so a source named
    // there is the one changed here.
    Ref<OrvexEngine::AudioSource> source = FindAudioSource(*target, *table);
    if (!source)
    {
        LogError(Message::kNoAudioSource);
        return;
    }
    // Both values are saved even when the call gives only one, because both are written back as
    // goals.
    const float savedVolume = source->get_volume();
    const float savedPitch = source->get_pitch();
    // A missing key falls back to the saved value, so that property does not jump. A source at
    // volume 0.8 called with volume 0 drops to 0 and rises back to 0.8.
    source->set_volume(Table::GetValueOr(*table, Word::Volume, savedVolume));
    source->set_pitch(Table::GetValueOr(*table, Word::Pitch, savedPitch));
    // The tween runs back to where the source was.
    Table::SetValue(*table, Word::Volume, savedVolume);
    Table::SetValue(*table, Word::Pitch, savedPitch);
    AddDefaultEase(*table, EaseType::Linear);
    Name(*table, Word::Audio, Word::To);
    Launch(target, table);
}

void TweenLibrary::AudioFrom(Ref<GameObject> target, float volume, float pitch, float time)
{
    AudioFrom(std::move(target), Hash(WordString(Word::Volume), volume, WordString(Word::Pitch), pitch,
                                      WordString(Word::Time), time));
}

// No source is looked up at this stage, so the missing-source error of AudioFrom is not raised
// here.
void TweenLibrary::AudioTo(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    if (Refused(target, args))
        return;
    Ref<brisol::Hashtable> table = CleanArgs(args);
    AddDefaultEase(*table, EaseType::Linear);
    Name(*table, Word::Audio, Word::To);
    Launch(target, table);
}

void TweenLibrary::AudioTo(Ref<GameObject> target, float volume, float pitch, float time)
{
    AudioTo(std::move(target), Hash(WordString(Word::Volume), volume, WordString(Word::Pitch), pitch,
                                    WordString(Word::Time), time));
}

// Because no method word is written, a kind filter sees the type word alone unless the caller's
// table has a method of its own.
void TweenLibrary::Stab(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    if (Refused(target, args))
        return;
    Ref<brisol::Hashtable> table = CleanArgs(args);
    // A stab has a type word only.
    Table::Set(*table, Word::Type, WordString(Word::Stab));
    Launch(target, table);
}

// The last parameter is a delay before the sound, not a duration as in the other short forms.
void TweenLibrary::Stab(Ref<GameObject> target, Ref<OrvexEngine::AudioClip> audioclip, float delay)
{
    Stab(std::move(target), Hash(WordString(Word::AudioClip), audioclip, WordString(Word::Delay), delay));
}

void TweenLibrary::LookFrom(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    if (Refused(target, args))
        return;
    Ref<brisol::Hashtable> table = CleanArgs(args);
    // Checked before the object is turned, so a refused call leaves its rotation alone.
    if (!Table::Has(*table, Word::LookTarget))
    {
        LogError(Message::kLookTargetMissing);
        return;
    }
    Transform& transform = *target->get_transform();
    // The world angles before the turn, used both to restore the locked axes and as the goal of
    // the tween.
    const Vector3 saved = transform.get_eulerAngles();
    const Vector3 up =
        Table::Has(*table, Word::Up) ? Table::GetValue<Vector3>(*table, Word::Up) : TweenDefaults::up;
    Ref<brisol::Object> lookTarget = Table::Get(*table, Word::LookTarget);
    // The target may be a Transform or a point; a value of any other type leaves the object's
    // rotation as it is.
    if (Ref<Transform> other = brisol::RefCast<Transform>(lookTarget); !other.IsNull())
        transform.LookAt(other, up);
    else if (const Vector3* point = brisol::Unbox<Vector3>(lookTarget.Get()))
        transform.LookAt(*point, up);
    // Keeps the new angle on the named axis only. With saved angles (10, 20, 30), look angles (40,
    // 50, 60) and axis y, the object starts at (10, 50, 30). An axis word that matches none of the
    // three keeps the full turn.
    if (Table::Has(*table, Word::Axis))
    {
        Vector3 restricted = transform.get_eulerAngles();
        Ref<brisol::String> axis = Table::GetString(*table, Word::Axis);
        if (Table::IsWord(axis.Get(), Word::AxisX))
            restricted = Vector3(restricted.x, saved.y, saved.z);
        else if (Table::IsWord(axis.Get(), Word::AxisY))
            restricted = Vector3(saved.x, restricted.y, saved.z);
        else if (Table::IsWord(axis.Get(), Word::AxisZ))
            restricted = Vector3(saved.x, saved.y, restricted.z);
        transform.set_eulerAngles(restricted);
    }
    // The goal is an angle, so the tween is launched as a rotate-to and not as a look.
    Table::SetValue(*table, Word::Rotation, saved);
    Name(*table, Word::Rotate, Word::To);
    Launch(target, table);
}

void TweenLibrary::LookFrom(Ref<GameObject> target, Vector3 looktarget, float time)
{
    LookFrom(std::move(target), Hash(WordString(Word::LookTarget), looktarget, WordString(Word::Time), time));
}

void TweenLibrary::LookTo(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    if (Refused(target, args))
        return;
    Ref<brisol::Hashtable> table = CleanArgs(args);
    // A Transform target adds its position and rotation to the table, while the look target entry
    // itself stays a Transform. A point passes through untouched, and a missing target is not
    // reported here.
    if (Ref<Transform> other = brisol::RefCast<Transform>(Table::Get(*table, Word::LookTarget));
        !other.IsNull())
    {
        Table::SetValue(*table, Word::Position, other->get_position());
        Table::SetValue(*table, Word::Rotation, other->get_eulerAngles());
    }
    Name(*table, Word::Look, Word::To);
    Launch(target, table);
}

void TweenLibrary::LookTo(Ref<GameObject> target, Vector3 looktarget, float time)
{
    LookTo(std::move(target), Hash(WordString(Word::LookTarget), looktarget, WordString(Word::Time), time));
}

void TweenLibrary::MoveTo(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    if (Refused(target, args))
        return;
    Ref<brisol::Hashtable> table = CleanArgs(args);
    // A Transform given as the position becomes a fixed vector, so the goal stays where that
    // Transform was at the time of the call.
    ExpandTransform(*table, Word::Position);
    Name(*table, Word::Move, Word::To);
    Launch(target, table);
}

void TweenLibrary::MoveTo(Ref<GameObject> target, Vector3 position, float time)
{
    MoveTo(std::move(target), Hash(WordString(Word::Position), position, WordString(Word::Time), time));
}

void TweenLibrary::MoveFrom(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    if (Refused(target, args))
        return;
    Ref<brisol::Hashtable> table = CleanArgs(args);
    // Decides the space for both reading the saved position and placing the object; mixing the two
    // would send a parented object back to the wrong point.
    const bool local = IsLocalCall(*table);
    Transform& transform = *target->get_transform();
    const auto place = [&](Vector3 point)
    {
        if (local)
            transform.set_localPosition(point);
        else
            transform.set_position(point);
    };
    // With a path the object starts at the first point, and a position key is not used for the
    // start.
    if (Table::Has(*table, Word::Path))
    {
        Ref<brisol::Object> pathValue = Table::Get(*table, Word::Path);
        std::vector<Vector3> points;
        Ref<brisol::Array> array = brisol::RefCast<brisol::Array>(pathValue);
        // The exact array class separates vectors from Transforms, because the elements are read
        // differently in each case.
        if (!array.IsNull() && array->GetClass() == brisol::ArrayOf<Vector3>::StaticClass())
        {
            for (size_t index = 0; index < array->GetLength(); ++index)
                points.push_back(array->At<Vector3>(index));
        }
        else
        {
            Ref<brisol::ArrayOf<Ref<Transform>>> transforms =
                Table::GetObject<brisol::ArrayOf<Ref<Transform>>>(*table, Word::Path);
            // A value that is not a Transform array either runs no iterations and ends in the
            // error below.
            for (size_t index = 0; !transforms.IsNull() && index < transforms->GetLength(); ++index)
                points.push_back(brisol::RefCast<Transform>(transforms->GetObject(index))->get_position());
        }
        // Must come before front() and back(), which are undefined on an empty vector.
        if (points.empty())
        {
            LogError(Message::kPathTooShort);
            return;
        }
        // Read before the object is placed, as this is the point it has to return to. In world
        // space, a path of (1, 0, 0) and (2, 0, 0) for an object at (5, 0, 0) becomes three points
        // ending at (5, 0, 0).
        const Vector3 here = local ? transform.get_localPosition() : transform.get_position();
        if (points.back() != transform.get_position())
            points.push_back(here);
        place(points.front());
        // The path is stored as a Vector3 array whichever form came in, so Transforms that move
        // later do not bend it.
        Ref<brisol::Array> newPath = brisol::NewArray(brisol::ClassOf<Vector3>(), points.size());
        for (size_t index = 0; index < points.size(); ++index)
            newPath->At<Vector3>(index) = points[index];
        Table::Set(*table, Word::Path, newPath);
    }
    else
    {
        // An object at (0, 1, 0) called with only an x of 4 is placed at (4, 1, 0) and tweens back
        // to (0, 1, 0).
        const Vector3 saved = local ? transform.get_localPosition() : transform.get_position();
        place(
            StartFrom(*table, Word::Position, saved, [](Transform& other) { return other.get_position(); }));
        // Written after StartFrom has read the same key; the other way round, the start would
        // equal the goal.
        Table::SetValue(*table, Word::Position, saved);
    }
    Name(*table, Word::Move, Word::To);
    Launch(target, table);
}

void TweenLibrary::MoveFrom(Ref<GameObject> target, Vector3 position, float time)
{
    MoveFrom(std::move(target), Hash(WordString(Word::Position), position, WordString(Word::Time), time));
}

// Add and by calls need no preparation on the object, so the shared long form does everything; at
// this level they differ only in the method word.
void TweenLibrary::MoveAdd(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    LaunchNamed(target, args, Word::Move, Word::Add);
}

void TweenLibrary::MoveAdd(Ref<GameObject> target, Vector3 amount, float time)
{
    MoveAdd(std::move(target), Hash(WordString(Word::Amount), amount, WordString(Word::Time), time));
}

void TweenLibrary::MoveBy(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    LaunchNamed(target, args, Word::Move, Word::By);
}

// Prepare comes through here with a zero amount and a zero time.
void TweenLibrary::MoveBy(Ref<GameObject> target, Vector3 amount, float time)
{
    MoveBy(std::move(target), Hash(WordString(Word::Amount), amount, WordString(Word::Time), time));
}

void TweenLibrary::ScaleTo(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    if (Refused(target, args))
        return;
    Ref<brisol::Hashtable> table = CleanArgs(args);
    // When a Transform is given under the scale key, its local scale becomes the goal.
    ExpandTransform(*table, Word::Scale);
    Name(*table, Word::Scale, Word::To);
    Launch(target, table);
}

void TweenLibrary::ScaleTo(Ref<GameObject> target, Vector3 scale, float time)
{
    ScaleTo(std::move(target), Hash(WordString(Word::Scale), scale, WordString(Word::Time), time));
}

void TweenLibrary::ScaleFrom(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    if (Refused(target, args))
        return;
    Ref<brisol::Hashtable> table = CleanArgs(args);
    Transform& transform = *target->get_transform();
    // Scale is always read and written locally, so unlike MoveFrom and RotateFrom there is no
    // choice of space.
    const Vector3 saved = transform.get_localScale();
    transform.set_localScale(
        StartFrom(*table, Word::Scale, saved, [](Transform& other) { return other.get_localScale(); }));
    // The start has been applied by now, so its key can be reused for the goal.
    Table::SetValue(*table, Word::Scale, saved);
    Name(*table, Word::Scale, Word::To);
    Launch(target, table);
}

void TweenLibrary::ScaleFrom(Ref<GameObject> target, Vector3 scale, float time)
{
    ScaleFrom(std::move(target), Hash(WordString(Word::Scale), scale, WordString(Word::Time), time));
}

void TweenLibrary::ScaleAdd(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    LaunchNamed(target, args, Word::Scale, Word::Add);
}

void TweenLibrary::ScaleAdd(Ref<GameObject> target, Vector3 amount, float time)
{
    ScaleAdd(std::move(target), Hash(WordString(Word::Amount), amount, WordString(Word::Time), time));
}

void TweenLibrary::ScaleBy(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    LaunchNamed(target, args, Word::Scale, Word::By);
}

void TweenLibrary::ScaleBy(Ref<GameObject> target, Vector3 amount, float time)
{
    ScaleBy(std::move(target), Hash(WordString(Word::Amount), amount, WordString(Word::Time), time));
}

void TweenLibrary::RotateTo(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    if (Refused(target, args))
        return;
    Ref<brisol::Hashtable> table = CleanArgs(args);
    // A Transform given as the rotation is reduced to its world Euler angles.
    ExpandTransform(*table, Word::Rotation);
    Name(*table, Word::Rotate, Word::To);
    Launch(target, table);
}

void TweenLibrary::RotateTo(Ref<GameObject> target, Vector3 rotation, float time)
{
    RotateTo(std::move(target), Hash(WordString(Word::Rotation), rotation, WordString(Word::Time), time));
}

void TweenLibrary::RotateFrom(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    if (Refused(target, args))
        return;
    Ref<brisol::Hashtable> table = CleanArgs(args);
    const bool local = IsLocalCall(*table);
    Transform& transform = *target->get_transform();
    // Read in the same space that is written below, so the saved angles are a correct goal for
    // either setting.
    const Vector3 saved = local ? transform.get_localEulerAngles() : transform.get_eulerAngles();
    // With saved angles (0, 90, 0) and only a z of 45, the start is (0, 90, 45) and the tween
    // turns back to (0, 90, 0).
    const Vector3 start =
        StartFrom(*table, Word::Rotation, saved, [](Transform& other) { return other.get_eulerAngles(); });
    if (local)
        transform.set_localEulerAngles(start);
    else
        transform.set_eulerAngles(start);
    Table::SetValue(*table, Word::Rotation, saved);
    Name(*table, Word::Rotate, Word::To);
    Launch(target, table);
}

void TweenLibrary::RotateFrom(Ref<GameObject> target, Vector3 rotation, float time)
{
    RotateFrom(std::move(target), Hash(WordString(Word::Rotation), rotation, WordString(Word::Time), time));
}

void TweenLibrary::RotateAdd(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    LaunchNamed(target, args, Word::Rotate, Word::Add);
}

void TweenLibrary::RotateAdd(Ref<GameObject> target, Vector3 amount, float time)
{
    RotateAdd(std::move(target), Hash(WordString(Word::Amount), amount, WordString(Word::Time), time));
}

void TweenLibrary::RotateBy(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    LaunchNamed(target, args, Word::Rotate, Word::By);
}

void TweenLibrary::RotateBy(Ref<GameObject> target, Vector3 amount, float time)
{
    RotateBy(std::move(target), Hash(WordString(Word::Amount), amount, WordString(Word::Time), time));
}

// All shakes share one type word and differ in the method word, so a kind filter can pick the
// whole group or a single sort.
void TweenLibrary::ShakePosition(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    LaunchNamed(target, args, Word::Shake, Word::Position);
}

void TweenLibrary::ShakePosition(Ref<GameObject> target, Vector3 amount, float time)
{
    ShakePosition(std::move(target), Hash(WordString(Word::Amount), amount, WordString(Word::Time), time));
}

void TweenLibrary::ShakeScale(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    LaunchNamed(target, args, Word::Shake, Word::Scale);
}

void TweenLibrary::ShakeScale(Ref<GameObject> target, Vector3 amount, float time)
{
    ShakeScale(std::move(target), Hash(WordString(Word::Amount), amount, WordString(Word::Time), time));
}

void TweenLibrary::ShakeRotation(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    LaunchNamed(target, args, Word::Shake, Word::Rotation);
}

void TweenLibrary::ShakeRotation(Ref<GameObject> target, Vector3 amount, float time)
{
    ShakeRotation(std::move(target), Hash(WordString(Word::Amount), amount, WordString(Word::Time), time));
}

namespace
{

// Like LaunchNamed, but it also overwrites the ease, so an ease given by the caller has no effect
// on a punch.
void LaunchPunch(const Ref<GameObject>& target, const Ref<brisol::Hashtable>& args, Word method)
{
    if (Refused(target, args))
        return;
    Ref<brisol::Hashtable> table = TweenLibrary::CleanArgs(args);
    Name(*table, Word::Punch, method);
    // Punches shape their own motion: no curve.
    Table::SetValue(*table, Word::EaseTypeKey, kNoCurve);
    TweenLibrary::Launch(target, table);
}

} // namespace

// The three punches differ only in the method word passed on, which names the part of the pose to
// punch.
void TweenLibrary::PunchPosition(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    LaunchPunch(target, args, Word::Position);
}

void TweenLibrary::PunchPosition(Ref<GameObject> target, Vector3 amount, float time)
{
    PunchPosition(std::move(target), Hash(WordString(Word::Amount), amount, WordString(Word::Time), time));
}

void TweenLibrary::PunchRotation(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    LaunchPunch(target, args, Word::Rotation);
}

void TweenLibrary::PunchRotation(Ref<GameObject> target, Vector3 amount, float time)
{
    PunchRotation(std::move(target), Hash(WordString(Word::Amount), amount, WordString(Word::Time), time));
}

void TweenLibrary::PunchScale(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    LaunchPunch(target, args, Word::Scale);
}

void TweenLibrary::PunchScale(Ref<GameObject> target, Vector3 amount, float time)
{
    PunchScale(std::move(target), Hash(WordString(Word::Amount), amount, WordString(Word::Time), time));
}

} // namespace Tween
