/*
 * Prepares the arguments of a tween and loads them into its component. Hash builds a table from
 * alternating keys and values, and CleanArgs converts numbers to float and keys to lower case.
 * Launch puts a table at the front of the shared tweens list and adds a component to the target;
 * in Awake that component searches the list for its own table and fills its fields from it. The
 * table must therefore be in the list before the component is added.
 */
#include "platform/brisol/EnumText.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Format.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Debug.h"
#include "scriptapi/Random.h"
#include "scriptapi/Rigidbody.h"
#include "scriptapi/Time.h"
#include "tween/TweenLibrary.h"
#include "tween/TweenTable.h"

namespace Tween
{

namespace
{

constexpr char kIdAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ01234567";
// GenerateID draws indices with a literal upper bound of 60, so the alphabet and that bound must
// change together.
static_assert(sizeof(kIdAlphabet) - 1 == 60);
constexpr int32_t kIdLength = 15;

void LogError(const char* message)
{
    OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8(message));
}

// An enumeration value from a table: its own boxed class, or one of its
// member names in any letter case; anything else warns and falls back.
template <typename E>
int32_t ReadEnum(brisol::Hashtable& table, Word key, E whenAbsent, E fallback, const char* warning)
{
    // A missing key is silent and may use a different value from a bad one: namedColor uses the
    // tween default when absent but MainColor when unreadable.
    if (!Table::Has(table, key))
        return static_cast<int32_t>(whenAbsent);
    Ref<brisol::Object> value = Table::Get(table, key);
    if (E* boxed = brisol::Unbox<E>(value.Get()))
        return static_cast<int32_t>(*boxed);
    if (Ref<brisol::String> text = brisol::RefCast<brisol::String>(value); !text.IsNull())
    {
        try
        {
            // An unknown name raises an exception, which is swallowed so that it ends in the
            // warning below.
            return static_cast<int32_t>(brisol::ParseEnum<E>(brisol::StringToUTF8(text.Get()), true));
        }
        catch (const brisol::ScriptException&)
        {
        }
    }
    OrvexEngine::Debug::LogWarning(brisol::NewStringFromUTF8(warning));
    return static_cast<int32_t>(fallback);
}

} // namespace

Ref<brisol::Hashtable> TweenLibrary::Hash(Ref<brisol::ArrayOf<Ref<brisol::Object>>> args)
{
    const size_t count = args.IsNull() ? 0 : args->GetLength();
    Ref<brisol::Hashtable> table = brisol::New<brisol::Hashtable>();
    if (count % 2 != 0)
    {
        // A key without a value makes the whole list unusable, so the caller gets null rather than
        // a partial table. A null list counts as empty and gives an empty table.
        LogError(Message::kOddArgumentCount);
        return nullptr;
    }
    for (size_t index = 0; index < count; index += 2)
        table->Add(args->GetObject(index), args->GetObject(index + 1));
    return table;
}

Ref<brisol::Hashtable> TweenLibrary::CleanArgs(Ref<brisol::Hashtable> args)
{
    if (args.IsNull())
        brisol::RaiseNullReference();
    // Numbers are converted in the caller's own table, walking a copy of it.
    Ref<brisol::Hashtable> copy = brisol::New<brisol::Hashtable>();
    for (auto [key, value] : *args)
        copy->Add(key, value);
    // Iterating over the copy lets set_Item change args without disturbing the loop.
    for (auto [key, value] : *copy)
    {
        if (value.IsNull())
            continue;
        // Settings such as time and delay are read as float, so 2 and 2.0 both become 2.0f. Other
        // value types stay as they are.
        if (const int32_t* integer = brisol::Unbox<int32_t>(value.Get()))
            args->set_Item(key, brisol::Box(static_cast<float>(*integer)));
        else if (const double* real = brisol::Unbox<double>(value.Get()))
            args->set_Item(key, brisol::Box(static_cast<float>(*real)));
    }
    Ref<brisol::Hashtable> cleaned = brisol::New<brisol::Hashtable>();
    for (auto [key, value] : *args)
    {
        Ref<brisol::String> text = brisol::RefCast<brisol::String>(key);
        // A key that is not a string is replaced by its text form, so the cleaned table has only
        // string keys, all in lower case.
        if (text.IsNull())
            text = brisol::Format("{0}", key);
        cleaned->Add(brisol::ToLowerInvariant(text.Get()), value);
    }
    return cleaned;
}

Ref<brisol::String> TweenLibrary::GenerateID()
{
    // The extra zeroed character ends the string after the 15 drawn ones.
    char id[kIdLength + 1] = {};
    for (int32_t index = 0; index < kIdLength; ++index)
        id[index] = kIdAlphabet[OrvexEngine::Random::Range(0, 60)];
    return brisol::NewStringFromUTF8(id);
}

void TweenLibrary::Launch(Ref<GameObject> target, Ref<brisol::Hashtable> args)
{
    // An id or target already in the table is kept.
    if (!Table::Has(*args, Word::Id))
        Table::Set(*args, Word::Id, GenerateID());
    if (!Table::Has(*args, Word::Target))
        Table::Set(*args, Word::Target, target);
    (*tweens)->Insert(0, args);
    target->AddComponent<TweenLibrary>();
}

void TweenLibrary::Awake()
{
    m_Transform = get_transform();
    ReadArguments();
    // This clock ignores the time scale, while the delay start below uses the scaled one.
    lastRealTime = OrvexEngine::Time::get_realtimeSinceStartup();
    // The delay counts from the launch: a pause before the delay routine
    // begins has waited nothing of it.
    delayStartTime = OrvexEngine::Time::get_time();
}

void TweenLibrary::ReadArguments()
{
    Ref<GameObject> self = get_gameObject();
    for (Ref<brisol::Object> entry : **tweens)
    {
        Ref<brisol::Hashtable> table = brisol::RefCast<brisol::Hashtable>(entry);
        if (table.IsNull())
            continue;
        Ref<GameObject> owner = brisol::RefCast<GameObject>(Table::Get(*table, Word::Target));
        // The first match wins. Launch inserts at the front, so with several tweens on one object
        // the newest table is found.
        if (OrvexEngine::Object::op_Equality(owner, self))
        {
            args = table;
            break;
        }
    }
    // With no matching table the fields keep their initial values and no curve is selected.
    if (args.IsNull())
        return;
    brisol::Hashtable& table = *args;
    id = Table::GetString(table, Word::Id);
    type = Table::GetString(table, Word::Type);
    tweenName = Table::GetString(table, Word::Name);
    method = Table::GetString(table, Word::Method);
    time = Table::GetValueOr<float>(table, Word::Time, TweenDefaults::time);
    // Decided once here from whether a rigidbody is present; the hand-over steps rely on it later.
    usePhysics = OrvexEngine::Object::op_Implicit(self->GetComponent<OrvexEngine::Rigidbody>());
    delay = Table::GetValueOr<float>(table, Word::Delay, TweenDefaults::delay);
    namedColor = ReadEnum<NamedColor>(table, Word::NamedColorKey, TweenDefaults::namedColor, NamedColor::MainColor,
                                      Message::kNamedColorWarning);
    loopType = ReadEnum<LoopType>(table, Word::LoopTypeKey, LoopType::None, LoopType::None, Message::kLoopTypeWarning);
    easeType = ReadEnum<EaseType>(table, Word::EaseTypeKey, TweenDefaults::easeType, TweenDefaults::easeType,
                                  Message::kEaseTypeWarning);
    space = ReadEnum<OrvexEngine::Space>(table, Word::Space, TweenDefaults::space, TweenDefaults::space,
                                         Message::kSpaceWarning);
    isLocal = Table::GetValueOr<bool>(table, Word::IsLocal, TweenDefaults::isLocal);
    useRealTime = Table::GetValueOr<bool>(table, Word::IgnoreTimeScale, TweenDefaults::useRealTime);
    m_TurnsToLookTarget = Table::IsWord(type.Get(), Word::Move) || Table::IsWord(type.Get(), Word::Shake) ||
                          Table::IsWord(type.Get(), Word::Punch);
    SelectEasing();
}

void TweenLibrary::SelectEasing()
{
    // A number without a curve leaves easing as it was, and ApplyMoveAlongPath covers the case
    // where it is still null.
    if (EasingFunction curve = CurveFor(easeType))
        easing = curve;
}

BRISOL_REGISTER(TweenLibrary, "Bilm", "Tween")
void TweenLibrary::Bind(brisol::ClassBuilder<TweenLibrary>& c)
{
    c.Field("id", &TweenLibrary::id);
    c.Field("type", &TweenLibrary::type);
    c.Field("method", &TweenLibrary::method);
    c.Field("tweenName", &TweenLibrary::tweenName);
    c.Field("args", &TweenLibrary::args);
    // The routines are registered under the shared word texts, so a lookup by name must use those
    // same words.
    c.Method<&TweenLibrary::DelayRoutine>(WordText(Word::DelayRoutineName));
    c.Method<&TweenLibrary::RestartRoutine>(WordText(Word::RestartRoutineName));
}

void RegisterTweenClasses()
{
    brisol::RegisterClasses<TweenLibrary>();
}

} // namespace Tween
