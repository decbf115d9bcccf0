#pragma once

// One record per script class, shared by every behaviour and script of that
// class: the class, its kind, and the method of each engine message, found by
// name and checked for its form once when the record is built. Behaviours
// then call a message by indexing the slot array.

#include "Runtime/Mono/ScriptingAPI.h"

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class Object;
class ScriptingManager;
struct ScriptFieldPlanCache;

// The script message table: slots 0 to 27 of every cache. Slots 21 to 27
// stay empty until a module registers a name there.
enum ScriptMessageSlot : int
{
    kSlotUpdate = 0,
    kSlotLateUpdate = 1,
    kSlotFixedUpdate = 2,
    kSlotAwake = 3,
    kSlotStartNoCoroutine = 4,
    kSlotMainNoCoroutine = 5,
    kSlotOnRenderObject = 6,
    kSlotOnEnable = 7,
    kSlotOnDisable = 8,
    kSlotOnDisableINTERNAL = 9,
    kSlotStart = 10,
    kSlotMain = 11,
    kSlotOnRenderImage = 12,
    kSlotOnDrawGizmos = 13,
    kSlotOnGUI = 14,
    kSlotOnValidate = 15,
    kSlotOnSerializeNetworkView = 16,
    kSlotOnNetworkInstantiate = 17,
    kSlotOnDestroy = 18,
    kSlotOnAudioFilterRead = 19,
    kSlotOnDidApplyAnimationProperties = 20,
    kScriptMessageCount = 28,
};

// What a script class can be used as (`scriptType`). Only 0 to 2 can be
// instantiated; the negative kinds each have a message (GetScriptTypeMessage).
enum ScriptKind : int32_t
{
    kScriptKindMonoBehaviour = 0,
    kScriptKindScriptableObject = 1,
    kScriptKindThirdValid = 2,
    kScriptKindNotInitialized = -1,
    kScriptKindNotDerived = -2,
    kScriptKindClassNotFound = -3,
    kScriptKindAbstract = -4,
    kScriptKindInterface = -5,
    kScriptKindGeneric = -6,
    kScriptKindMissing = -7,
};

inline bool IsValidScriptKind(int32_t kind)
{
    return kind >= kScriptKindMonoBehaviour && kind <= kScriptKindThirdValid;
}

// "The class named '<name>' is abstract. ..." and so on; the name is "Unknown"
// when empty; any other kind gives the empty text.
std::string GetScriptTypeMessage(int32_t scriptType, const char* className);

struct MonoScriptCache
{
    // 1 is the reference of the MonoManager's map; each user adds one.
    std::atomic<int32_t> refCount{1};
    // The map's reference is still counted (it goes when the map lets go of
    // the cache, or with the last user's when the cache never entered it).
    bool ownsMapReference = true;
    // The manager whose map holds the cache, while one does.
    ScriptingManager* registeredIn = nullptr;
    ScriptingClassPtr klass = nullptr;
    // kScriptMessageCount fixed slots, then one per registered engine message;
    // empty for a class that cannot be a script.
    std::vector<ScriptingMethodPtr> methods;
    int32_t scriptType = kScriptKindNotInitialized;
    uint32_t classKeyHash = 0;
    bool isStateMachineBehaviour = false;
    bool isSharedBetweenAnimators = false;
    // Built by the script-field serializer on first need and owned here.
    std::atomic<ScriptFieldPlanCache*> fieldPlanCache{nullptr};

    // Null for an empty slot or a slot past the array.
    ScriptingMethodPtr GetMethod(int slot) const
    {
        return static_cast<size_t>(slot) < methods.size() ? methods[static_cast<size_t>(slot)] : nullptr;
    }
    // The method of the engine message with that registry id.
    ScriptingMethodPtr GetMessageMethod(int messageID) const
    {
        return GetMethod(kScriptMessageCount + messageID);
    }

    void Retain();
    // The last user's release also lets the map's reference go.
    void Release();
    // The map's own reference; only the MonoManager drops it.
    void ReleaseMapReference();
};

// Who owns the field plans: the serializer registers how to free them.
using ScriptFieldPlanCacheDestroyer = void (*)(ScriptFieldPlanCache* cache);
void SetScriptFieldPlanCacheDestroyer(ScriptFieldPlanCacheDestroyer destroyer);

// The cache of the class (the shared "ClassNotFound" cache for none), built
// when the MonoManager's map has none. `owner` only names the object in the
// build's messages. The caller retains the result.
MonoScriptCache* GetOrCreateMonoScriptCache(ScriptingClassPtr klass, bool isEditorScript,
                                            const ::Object* owner);

// "image:namespace:Outer+Inner", or "ClassNotFound" for none.
std::string MonoScriptClassKey(ScriptingClassPtr klass);
uint32_t MonoScriptClassKeyHash(const std::string& key);

// A module's message in slots 21 to 27: the checker decides what the slot
// holds for a method of that name. Module start-up only.
using ScriptMessageChecker = ScriptingMethodPtr (*)(ScriptingMethodPtr method, ScriptingClassPtr klass,
                                                    const ::Object* owner);
void RegisterScriptMessage(int slot, ScriptMessageChecker checker, const char* name);
// The checkers' form test: the method when it takes exactly the expected
// classes in order (a System.Object parameter takes any reference), else null
// with the cache's error about the class.
ScriptingMethodPtr CheckScriptMessageParameters(ScriptingMethodPtr method, ScriptingClassPtr klass,
                                                const ::Object* owner,
                                                std::initializer_list<ScriptingClassPtr> expected);
// Null for an empty slot of the table.
const char* GetScriptMessageName(int slot);

// Called with the name of every method that carries the RPC attribute when a
// cache is built.
using ScriptRPCCallback = void (*)(const char* methodName);
void SetScriptRPCCallback(ScriptRPCCallback callback);
