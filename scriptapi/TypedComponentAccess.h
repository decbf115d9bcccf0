#pragma once

// Scripts find components by a type parameter: GetComponent<T>() and its
// relatives turn T into its type object, make one call and give the result
// back as T. The single lookups of GetComponent<T> take the fast path: one
// internal call that writes the answer into a result slot on the caller's
// stack, with no array, no list and no type test on the script side.

#include "platform/brisol/Array.h"
#include "platform/brisol/List.h"
#include "platform/brisol/Type.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/ScriptCast.h"

#include <atomic>
#include <cstddef>

namespace OrvexEngine
{

class Component;
class GameObject;

namespace detail
{
// Each class's type object once looked up, constant-initialised so a read
// needs no guard. Two threads asking first both store the same object.
template <typename T>
inline constinit std::atomic<brisol::Type*> g_TypeObject{nullptr};

template <typename T>
[[gnu::noinline]] brisol::Type* LookUpTypeObject()
{
    brisol::Type* type = brisol::TypeOf<T>().Get();
    g_TypeObject<T>.store(type, std::memory_order_release);
    return type;
}
} // namespace detail

// The type object of T: one per class for the life of the process, so each
// generic member looks it up once.
template <typename T>
brisol::Type* TypeObjectOf()
{
    brisol::Type* type = detail::g_TypeObject<T>.load(std::memory_order_acquire);
    if (type == nullptr) [[unlikely]]
        type = detail::LookUpTypeObject<T>();
    return type;
}

// The fast path's record: word 0 receives the answer, the address of word 1
// goes to the internal call, which stores into the word just before it.
struct ComponentResultSlot
{
    brisol::Ref<brisol::Object> result;
    // Only its address is used: the call is told where the slot ends.
    void* end;
};
static_assert(offsetof(ComponentResultSlot, end) == sizeof(brisol::Ref<brisol::Object>),
              "the native side writes the word just before the address it is given");

// GetComponent<T> through one of the fast-path internal calls, inlined into
// its caller as a script compiler would: the call's whole cost is the lookup.
template <typename T>
[[gnu::always_inline]] inline brisol::Ref<T>
GetComponentFastPath(InternalCall<brisol::Object*(brisol::Object*, brisol::Object*, brisol::IntPtr)>& icall,
                     brisol::Object* self)
{
    ComponentResultSlot slot;
    brisol::Type* type = TypeObjectOf<T>();
    brisol::Object* found = icall(self, type, brisol::IntPtr{&slot.end});
    // The native search matched the type already: no test here. The call
    // returns what it stored in the slot, so the slot's counted reference
    // becomes the result's straight from the return value: the slot is not
    // read again.
    if constexpr (brisol::kIsInterface<T>)
        return brisol::Ref<T>::FromObject(found);
    else
    {
        slot.result.Detach();
        return brisol::Ref<T>::Adopt(static_cast<T*>(found));
    }
}

template <typename Self>
class ComponentTypedAccess
{
public:
    template <typename T>
    brisol::Ref<T> GetComponent()
    {
        static InternalCall<brisol::Object*(brisol::Object*, brisol::Object*, brisol::IntPtr)> icall{
            "OrvexEngine.Component::GetComponentFastPath(System.Type,System.IntPtr)"};
        return GetComponentFastPath<T>(icall, Me());
    }
    template <typename T>
    brisol::Ref<T> GetComponentInChildren(bool includeInactive)
    {
        return GameObjectOf()->template GetComponentInChildren<T>(includeInactive);
    }
    template <typename T>
    brisol::Ref<T> GetComponentInChildren()
    {
        return GetComponentInChildren<T>(false);
    }
    template <typename T>
    brisol::Ref<T> GetComponentInParent()
    {
        return CastTo<T>(GameObjectOf()->GetComponentInParent(brisol::Ref<brisol::Type>(TypeObjectOf<T>())));
    }
    template <typename T>
    void GetComponents(brisol::Ref<brisol::List<brisol::Ref<T>>> results)
    {
        static InternalCall<void(brisol::Object*, brisol::Object*, brisol::Object*)> icall{
            "OrvexEngine.Component::GetComponentsForListInternal(System.Type,System.Object)"};
        icall(Me(), TypeObjectOf<T>(), results.Get());
    }
    template <typename T>
    brisol::Ref<brisol::Array> GetComponents()
    {
        return GameObjectOf()->template GetComponents<T>();
    }
    template <typename T>
    brisol::Ref<brisol::Array> GetComponentsInChildren(bool includeInactive)
    {
        return GameObjectOf()->template GetComponentsInChildren<T>(includeInactive);
    }
    template <typename T>
    brisol::Ref<brisol::Array> GetComponentsInChildren()
    {
        return GetComponentsInChildren<T>(false);
    }
    template <typename T>
    void GetComponentsInChildren(bool includeInactive, brisol::Ref<brisol::List<brisol::Ref<T>>> results)
    {
        GameObjectOf()->template GetComponentsInChildren<T>(includeInactive, results);
    }
    template <typename T>
    void GetComponentsInChildren(brisol::Ref<brisol::List<brisol::Ref<T>>> results)
    {
        GetComponentsInChildren<T>(false, results);
    }
    template <typename T>
    brisol::Ref<brisol::Array> GetComponentsInParent(bool includeInactive)
    {
        return GameObjectOf()->template GetComponentsInParent<T>(includeInactive);
    }
    template <typename T>
    brisol::Ref<brisol::Array> GetComponentsInParent()
    {
        return GetComponentsInParent<T>(false);
    }
    template <typename T>
    void GetComponentsInParent(bool includeInactive, brisol::Ref<brisol::List<brisol::Ref<T>>> results)
    {
        GameObjectOf()->template GetComponentsInParent<T>(includeInactive, results);
    }

private:
    Self* Me() { return static_cast<Self*>(this); }
    // The forwarding members fetch the game object first; a component whose
    // native object is gone has none.
    auto GameObjectOf()
    {
        auto gameObject = Me()->get_gameObject();
        if (gameObject.IsNull())
            brisol::RaiseNullReference();
        return gameObject;
    }
};

} // namespace OrvexEngine
