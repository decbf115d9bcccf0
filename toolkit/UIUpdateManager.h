#pragma once

// The toolkit's own scheduler: one component on a game object of its own that
// calls registered callbacks in Update, in LateUpdate or from a real-time loop
// (which runs while the time scale is 0), and destroys objects after delays
// of real time. It makes itself on first use and destroys itself once it has
// nothing left to do.

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/List.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Object.h"
#include "toolkit/GrowableList.h"

#include <cstdint>

namespace Toolkit
{

// Called with the elapsed time in seconds.
class UpdateCallback : public brisol::DelegateType<void, float>
{
    BRISOL_CLASS(UpdateCallback, brisol::MulticastDelegate)
};

class UpdateEntry : public brisol::Object
{
    BRISOL_CLASS(UpdateEntry, brisol::Object)

public:
    int32_t order;
    brisol::Ref<UpdateCallback> callback;
    brisol::Ref<OrvexEngine::MonoBehaviour> owner;
    bool hasOwner;
};

class DestroyEntry : public brisol::Object
{
    BRISOL_CLASS(DestroyEntry, brisol::Object)

public:
    brisol::Ref<OrvexEngine::Object> target;
    // Real time at which the target goes.
    float time;
};

class UIUpdateManager : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIUpdateManager, OrvexEngine::MonoBehaviour)

public:
    using EntryList = brisol::List<brisol::Ref<UpdateEntry>>;

    void ctor();

    static void AddUpdate(brisol::Ref<OrvexEngine::MonoBehaviour> owner, int32_t order,
                          brisol::Ref<UpdateCallback> callback);
    static void AddLateUpdate(brisol::Ref<OrvexEngine::MonoBehaviour> owner, int32_t order,
                              brisol::Ref<UpdateCallback> callback);
    static void AddRealtime(brisol::Ref<OrvexEngine::MonoBehaviour> owner, int32_t order,
                            brisol::Ref<UpdateCallback> callback);
    static void AddDestroy(brisol::Ref<OrvexEngine::Object> target, float delay);
    static void EnsureInstance();
    static brisol::Ref<UIUpdateManager> get_instance() { return *s_Instance; }

    void Start();
    void Update();
    void LateUpdate();
    void OnApplicationQuit();

    brisol::Ref<EntryList> onUpdate;
    brisol::Ref<EntryList> onLateUpdate;
    brisol::Ref<EntryList> onRealtime;
    brisol::Ref<GrowableList<brisol::Ref<DestroyEntry>>> pendingDestroys;
    float lastTime;

private:
    static brisol::ClassStatic<brisol::Ref<UIUpdateManager>> s_Instance;

    void Add(brisol::Ref<OrvexEngine::MonoBehaviour> owner, int32_t order,
             brisol::Ref<UpdateCallback> callback, EntryList& list);
    static void SortForWalk(EntryList& list);
    static void RunList(EntryList& list, float elapsed);
    bool RealtimeStep();
    static brisol::Ref<brisol::IEnumerator> RealtimeLoop(brisol::Ref<UIUpdateManager> self);
};

} // namespace Toolkit
