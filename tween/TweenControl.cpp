/*
 * Stops, pauses, resumes and counts running tweens, chosen by object, by kind or by name. Calls
 * without an object take their targets from the shared tweens list and repeat the per-object call
 * for each. The per-object calls gather the TweenLibrary components, with or without those of
 * descendants, and apply one of three small actions to them. Targets and components are copied
 * into vectors before an action runs, so an action may change the list or an object's components
 * without disturbing the loop.
 */
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Time.h"
#include "tween/TweenHierarchy.h"
#include "tween/TweenLibrary.h"
#include "tween/TweenTable.h"

#include <string>
#include <vector>

namespace Tween
{

namespace
{

// Null becomes empty text, so a tween without a method word is matched on its type alone, and a
// null filter matches every kind.
std::string LowerText(const brisol::String* text)
{
    return text == nullptr ? std::string() : brisol::StringToUTF8(brisol::ToLowerInvariant(text).Get());
}

// The filter matches the start of the type word followed by the method word,
// in lower case; a filter longer than that text matches nothing.
bool KindMatches(const brisol::String* type, const brisol::String* method, const std::string& filter)
{
    // With type "move" and method "to" the text is "moveto": the filters "mov" and "moveto" match,
    // while "to" does not because it is not at the start.
    const std::string kind = LowerText(type) + LowerText(method);
    return filter.size() <= kind.size() && kind.compare(0, filter.size(), filter) == 0;
}

std::vector<Ref<TweenLibrary>> TweensOn(const Ref<GameObject>& target)
{
    std::vector<Ref<TweenLibrary>> found;
    if (!target)
        return found;
    // Neither a null array nor an entry of another class is an error; both simply add nothing to
    // the result.
    Ref<brisol::Array> components = target->GetComponents<TweenLibrary>();
    const size_t count = components.IsNull() ? 0 : components->GetLength();
    for (size_t index = 0; index < count; ++index)
    {
        Ref<TweenLibrary> tween = brisol::RefCast<TweenLibrary>(components->GetObject(index));
        if (tween)
            found.push_back(std::move(tween));
    }
    return found;
}

// The target objects of the listed tables, in list order, the dead ones left out.
std::vector<Ref<GameObject>> ListedTargets()
{
    std::vector<Ref<GameObject>> targets;
    // An object with several tables appears once for each, so callers must use actions that can be
    // repeated on the same object.
    for (Ref<brisol::Object> entry : **TweenLibrary::tweens)
    {
        Ref<brisol::Hashtable> table = brisol::RefCast<brisol::Hashtable>(entry);
        if (table.IsNull())
            continue;
        Ref<GameObject> target = brisol::RefCast<GameObject>(Table::Get(*table, Word::Target));
        if (target)
            targets.push_back(std::move(target));
    }
    return targets;
}

// Pausing again must not shorten the delay by the same wait once more: pause
// storms and pause-all (which meets an object once per table it owns) repeat it.
void PauseTween(TweenLibrary& tween)
{
    if (tween.isPaused)
        return;
    if (tween.delay > 0.0f)
    {
        // Takes off the part already waited: a delay of 2 started at time 10 and paused at 10.5
        // leaves 1.5. The waiting routine is then stopped so that it cannot start the tween during
        // the pause.
        tween.delay -= OrvexEngine::Time::get_time() - tween.delayStartTime;
        tween.StopCoroutine(WordString(Word::DelayRoutineName));
    }
    tween.isPaused = true;
    tween.set_enabled(false);
}

template <typename Action>
void ForEachTween(const Ref<GameObject>& target, bool includeChildren, Action action)
{
    if (!includeChildren)
    {
        // The range-for keeps the returned vector alive for the whole loop, so the references stay
        // valid while the action runs.
        for (const Ref<TweenLibrary>& tween : TweensOn(target))
            action(*tween);
        return;
    }
    for (const Ref<GameObject>& object : ObjectAndDescendants(target))
        for (const Ref<TweenLibrary>& tween : TweensOn(object))
            action(*tween);
}

template <typename Action>
void ForEachMatching(const Ref<GameObject>& target, const Ref<brisol::String>& kind, bool includeChildren,
                     Action action)
{
    // The filter is lowered once here, since KindMatches lowers only the tween's own words.
    const std::string filter = LowerText(kind.Get());
    ForEachTween(target, includeChildren, [&](TweenLibrary& tween) {
        if (KindMatches(tween.type.Get(), tween.method.Get(), filter))
            action(tween);
    });
}

constexpr auto kDispose = [](TweenLibrary& tween) { tween.Dispose(); };
constexpr auto kPause = [](TweenLibrary& tween) { PauseTween(tween); };
// Only the enabled state changes here; isPaused and the shortened delay stay as the pause left
// them.
constexpr auto kResume = [](TweenLibrary& tween) { tween.set_enabled(true); };

} // namespace

// Clears the list after the per-object stops, which also drops entries whose target is dead and
// which ListedTargets therefore skipped. The clear must come last, because the targets are read
// from that list.
void TweenLibrary::Stop()
{
    for (const Ref<GameObject>& target : ListedTargets())
        Stop(target);
    (*tweens)->Clear();
}

// The list is not cleared here, since tweens of other kinds may still be running.
void TweenLibrary::Stop(Ref<brisol::String> kind)
{
    for (const Ref<GameObject>& target : ListedTargets())
        Stop(target, kind);
}

void TweenLibrary::Stop(Ref<GameObject> target)
{
    ForEachTween(target, false, kDispose);
}

void TweenLibrary::Stop(Ref<GameObject> target, Ref<brisol::String> kind)
{
    ForEachMatching(target, kind, false, kDispose);
}

void TweenLibrary::Stop(Ref<GameObject> target, bool includeChildren)
{
    ForEachTween(target, includeChildren, kDispose);
}

void TweenLibrary::Stop(Ref<GameObject> target, Ref<brisol::String> kind, bool includeChildren)
{
    ForEachMatching(target, kind, includeChildren, kDispose);
}

void TweenLibrary::StopByName(Ref<brisol::String> name)
{
    for (const Ref<GameObject>& target : ListedTargets())
        StopByName(target, name);
}

void TweenLibrary::StopByName(Ref<GameObject> target, Ref<brisol::String> name)
{
    StopByName(std::move(target), std::move(name), false);
}

// The name is compared as a whole, unlike the kind filter, which needs only the start of the text.
void TweenLibrary::StopByName(Ref<GameObject> target, Ref<brisol::String> name, bool includeChildren)
{
    ForEachTween(target, includeChildren, [&name](TweenLibrary& tween) {
        if (brisol::StringEquals(tween.tweenName.Get(), name.Get()))
            tween.Dispose();
    });
}

void TweenLibrary::Pause()
{
    for (const Ref<GameObject>& target : ListedTargets())
        Pause(target);
}

void TweenLibrary::Pause(Ref<brisol::String> kind)
{
    for (const Ref<GameObject>& target : ListedTargets())
        Pause(target, kind);
}

void TweenLibrary::Pause(Ref<GameObject> target)
{
    ForEachTween(target, false, kPause);
}

void TweenLibrary::Pause(Ref<GameObject> target, bool includeChildren)
{
    ForEachTween(target, includeChildren, kPause);
}

void TweenLibrary::Pause(Ref<GameObject> target, Ref<brisol::String> kind)
{
    ForEachMatching(target, kind, false, kPause);
}

void TweenLibrary::Pause(Ref<GameObject> target, Ref<brisol::String> kind, bool includeChildren)
{
    ForEachMatching(target, kind, includeChildren, kPause);
}

void TweenLibrary::Resume()
{
    for (const Ref<GameObject>& target : ListedTargets())
        Resume(target);
}

void TweenLibrary::Resume(Ref<brisol::String> kind)
{
    for (const Ref<GameObject>& target : ListedTargets())
        Resume(target, kind);
}

void TweenLibrary::Resume(Ref<GameObject> target)
{
    ForEachTween(target, false, kResume);
}

void TweenLibrary::Resume(Ref<GameObject> target, bool includeChildren)
{
    ForEachTween(target, includeChildren, kResume);
}

void TweenLibrary::Resume(Ref<GameObject> target, Ref<brisol::String> kind)
{
    ForEachMatching(target, kind, false, kResume);
}

void TweenLibrary::Resume(Ref<GameObject> target, Ref<brisol::String> kind, bool includeChildren)
{
    ForEachMatching(target, kind, includeChildren, kResume);
}

// Counts list entries, not components, so an entry whose target is dead still counts while it is
// listed.
int32_t TweenLibrary::Count()
{
    return (*tweens)->get_Count();
}

int32_t TweenLibrary::Count(Ref<brisol::String> kind)
{
    const std::string filter = LowerText(kind.Get());
    int32_t count = 0;
    for (Ref<brisol::Object> entry : **tweens)
    {
        // The kind is read from the table's type and method entries, so no component is needed;
        // entries that are not tables are passed over.
        Ref<brisol::Hashtable> table = brisol::RefCast<brisol::Hashtable>(entry);
        if (!table.IsNull() && KindMatches(Table::GetString(*table, Word::Type).Get(),
                                           Table::GetString(*table, Word::Method).Get(), filter))
            ++count;
    }
    return count;
}

// Counts the components found on the object itself; descendants are left out, and a null target
// gives 0.
int32_t TweenLibrary::Count(Ref<GameObject> target)
{
    return static_cast<int32_t>(TweensOn(target).size());
}

int32_t TweenLibrary::Count(Ref<GameObject> target, Ref<brisol::String> kind)
{
    const std::string filter = LowerText(kind.Get());
    int32_t count = 0;
    ForEachTween(target, false, [&](TweenLibrary& tween) {
        if (KindMatches(tween.type.Get(), tween.method.Get(), filter))
            ++count;
    });
    return count;
}

} // namespace Tween
