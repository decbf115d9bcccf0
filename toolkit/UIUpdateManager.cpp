/*
 * Keeps three lists of callbacks and a queue of delayed destroys, all held by the one component in
 * s_Instance. The static Add methods call EnsureInstance and then append to a list; Update,
 * LateUpdate and RealtimeStep each walk their own list through RunList, which sorts it first and
 * drops entries whose owner has gone. In play mode a coroutine begun in Start drives RealtimeStep,
 * otherwise LateUpdate does. Entries may be added while a list is being walked, because the walk
 * goes from the end and additions land behind it.
 */
#include "toolkit/UIUpdateManager.h"

#include "platform/brisol/New.h"
#include "scriptapi/Application.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Time.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UITools.h"

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Application;
using OrvexEngine::MonoBehaviour;
using OrvexEngine::Time;

BRISOL_REGISTER(UpdateCallback, "Bilm", "")
void UpdateCallback::Bind(brisol::ClassBuilder<UpdateCallback>&) {}

BRISOL_REGISTER(UpdateEntry, "Bilm", "")
void UpdateEntry::Bind(brisol::ClassBuilder<UpdateEntry>& c)
{
    c.Field("order", &UpdateEntry::order);
    c.Field("callback", &UpdateEntry::callback);
    c.Field("owner", &UpdateEntry::owner);
    c.Field("hasOwner", &UpdateEntry::hasOwner);
}

BRISOL_REGISTER(DestroyEntry, "Bilm", "")
void DestroyEntry::Bind(brisol::ClassBuilder<DestroyEntry>& c)
{
    c.Field("target", &DestroyEntry::target);
    c.Field("time", &DestroyEntry::time);
}

brisol::ClassStatic<Ref<UIUpdateManager>> UIUpdateManager::s_Instance;

BRISOL_REGISTER(UIUpdateManager, "Bilm", "")
void UIUpdateManager::Bind(brisol::ClassBuilder<UIUpdateManager>& c)
{
    c.Field("onUpdate", &UIUpdateManager::onUpdate);
    c.Field("onLateUpdate", &UIUpdateManager::onLateUpdate);
    c.Field("onRealtime", &UIUpdateManager::onRealtime);
    c.Field("pendingDestroys", &UIUpdateManager::pendingDestroys);
    c.Field("lastTime", &UIUpdateManager::lastTime);
    c.Method<&UIUpdateManager::Start>("Start");
    c.Method<&UIUpdateManager::Update>("Update");
    c.Method<&UIUpdateManager::LateUpdate>("LateUpdate");
    c.Method<&UIUpdateManager::OnApplicationQuit>("OnApplicationQuit");
}

void UIUpdateManager::ctor()
{
    onUpdate = brisol::New<EntryList>();
    onLateUpdate = brisol::New<EntryList>();
    onRealtime = brisol::New<EntryList>();
    pendingDestroys = brisol::New<GrowableList<Ref<DestroyEntry>>>();
}

void UIUpdateManager::AddUpdate(Ref<MonoBehaviour> owner, int32_t order, Ref<UpdateCallback> callback)
{
    EnsureInstance();
    // Outside play mode EnsureInstance creates nothing, so the manager can still be null here and
    // the callback is then not registered.
    if (Ref<UIUpdateManager> manager = *s_Instance)
        manager->Add(std::move(owner), order, std::move(callback), *manager->onUpdate);
}

void UIUpdateManager::AddLateUpdate(Ref<MonoBehaviour> owner, int32_t order, Ref<UpdateCallback> callback)
{
    EnsureInstance();
    if (Ref<UIUpdateManager> manager = *s_Instance)
        manager->Add(std::move(owner), order, std::move(callback), *manager->onLateUpdate);
}

void UIUpdateManager::AddRealtime(Ref<MonoBehaviour> owner, int32_t order, Ref<UpdateCallback> callback)
{
    EnsureInstance();
    if (Ref<UIUpdateManager> manager = *s_Instance)
        manager->Add(std::move(owner), order, std::move(callback), *manager->onRealtime);
}

void UIUpdateManager::AddDestroy(Ref<OrvexEngine::Object> target, float delay)
{
    if (!target)
        return;
    if (!Application::get_isPlaying())
    {
        UITools::Destroy(target);
        return;
    }
    if (delay <= 0.0f)
    {
        OrvexEngine::Object::Destroy(target);
        return;
    }
    EnsureInstance();
    Ref<UIUpdateManager> manager = *s_Instance;
    if (!manager)
        return;
    Ref<DestroyEntry> entry = brisol::New<DestroyEntry>();
    entry->target = std::move(target);
    entry->time = Time::get_realtimeSinceStartup() + delay;
    manager->pendingDestroys->Add(entry);
}

void UIUpdateManager::EnsureInstance()
{
    if (*s_Instance)
        return;
    // A manager already in the scene is adopted before a new one is considered, so that two do not
    // run side by side.
    s_Instance = OrvexEngine::Object::FindObjectOfType<UIUpdateManager>();
    if (*s_Instance || !Application::get_isPlaying())
        return;
    Ref<OrvexEngine::GameObject> owner =
        brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8(Literals::kUpdateManagerObjectName));
    // The object has to outlive scene changes, since the registered callbacks and queued destroys
    // live on its component.
    OrvexEngine::Object::DontDestroyOnLoad(owner);
    s_Instance = owner->AddComponent<UIUpdateManager>();
}

void UIUpdateManager::Add(Ref<MonoBehaviour> owner, int32_t order, Ref<UpdateCallback> callback,
                          EntryList& list)
{
    for (int32_t index = 0; index < list.get_Count(); ++index)
    {
        const Ref<UpdateEntry> entry = list.get_Item(index);
        // A callback already in the list is not added again, even with another order or owner; the
        // first registration stands. Two null callbacks count as equal.
        if (entry->callback.IsNull() ? callback.IsNull() : entry->callback->Equals(callback.Get()))
            return;
    }
    Ref<UpdateEntry> entry = brisol::New<UpdateEntry>();
    entry->order = order;
    entry->callback = std::move(callback);
    // Must be read before owner is moved on the next line. The flag lets RunList tell an entry
    // that never had an owner from one whose owner has since gone.
    entry->hasOwner = !owner.IsNull();
    entry->owner = std::move(owner);
    // Not sorted here: an entry added from a callback would move the entries
    // under the walk. The next walk sorts it into place.
    list.Add(entry);
}

void UIUpdateManager::SortForWalk(EntryList& list)
{
    // The list runs from its last entry to its first, so it is kept in falling
    // order and a lower order runs first. Orders may also have been changed
    // since the last walk; the sort is stable, so equal orders keep the order
    // they were added in.
    for (int32_t index = 1; index < list.get_Count(); ++index)
    {
        // One rising pair is enough to call for a sort: orders 5, 2, 7 become 7, 5, 2 and run as
        // 2, 5, 7. Because the walk is backwards, entries of equal order run with the latest added
        // first.
        if (list.get_Item(index - 1)->order < list.get_Item(index)->order)
        {
            list.Sort([](const Ref<UpdateEntry>& a, const Ref<UpdateEntry>& b)
                      { return a->order < b->order ? 1 : (a->order > b->order ? -1 : 0); });
            return;
        }
    }
}

void UIUpdateManager::RunList(EntryList& list, float elapsed)
{
    SortForWalk(list);
    // Going backwards, RemoveAt shifts only entries that have already been visited. An entry
    // appended by a callback lies beyond the index and waits for the next walk.
    for (int32_t index = list.get_Count() - 1; index >= 0; --index)
    {
        const Ref<UpdateEntry> entry = list.get_Item(index);
        if (entry->hasOwner)
        {
            if (!entry->owner)
            {
                list.RemoveAt(index);
                continue;
            }
            // A disabled owner or inactive object only pauses the callback; the entry stays and
            // resumes later.
            if (!entry->owner->get_enabled() || !entry->owner->get_gameObject()->get_activeSelf())
                continue;
        }
        if (entry->callback)
            entry->callback->Invoke(elapsed);
    }
}

// Runs the real-time callbacks and due destroys, and returns false only after it has asked for its
// own object to be destroyed, which ends RealtimeLoop.
bool UIUpdateManager::RealtimeStep()
{
    const float now = Time::get_realtimeSinceStartup();
    const float elapsed = now - lastTime;
    // lastTime is left alone here, so very short steps add up: 0.0004 and then 0.0007 seconds are
    // delivered as one step of 0.0011.
    if (elapsed < 0.001f)
        return true;
    lastTime = now;
    RunList(*onRealtime, elapsed);
    const bool playing = Application::get_isPlaying();
    for (int32_t index = pendingDestroys->count - 1; index >= 0; --index)
    {
        const Ref<DestroyEntry> entry = pendingDestroys->get_Item(index);
        // Outside play mode queued targets go at once, whatever their time. An entry is removed
        // even if its target has already disappeared.
        if (!playing || entry->time < lastTime)
        {
            if (entry->target)
                UITools::Destroy(entry->target);
            pendingDestroys->RemoveAt(index);
        }
    }
    // An entry without an owner is not dropped by RunList, so a single one keeps the manager
    // alive.
    if (onUpdate->get_Count() == 0 && onLateUpdate->get_Count() == 0 && onRealtime->get_Count() == 0 &&
        pendingDestroys->count == 0)
    {
        UITools::Destroy(get_gameObject());
        return false;
    }
    return true;
}

Ref<brisol::IEnumerator> UIUpdateManager::RealtimeLoop(Ref<UIUpdateManager> self)
{
    // self is tested on every turn because the manager may be destroyed between two steps.
    while (self && self->RealtimeStep() && Application::get_isPlaying())
        co_yield nullptr;
}

void UIUpdateManager::Start()
{
    if (!Application::get_isPlaying())
        return;
    // Set before the loop begins, so the first elapsed time is measured from here.
    lastTime = Time::get_realtimeSinceStartup();
    StartCoroutine(RealtimeLoop(Ref<UIUpdateManager>(this)));
}

void UIUpdateManager::Update()
{
    // A manager that is not the registered instance removes its whole game object and runs none of
    // its update callbacks.
    if (s_Instance->Get() == this)
        RunList(*onUpdate, Time::get_deltaTime());
    else
        UITools::Destroy(get_gameObject());
}

void UIUpdateManager::LateUpdate()
{
    RunList(*onLateUpdate, Time::get_deltaTime());
    if (!Application::get_isPlaying())
        RealtimeStep();
}

void UIUpdateManager::OnApplicationQuit()
{
    OrvexEngine::Object::DestroyImmediate(get_gameObject());
}

} // namespace Toolkit
