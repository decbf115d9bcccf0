#pragma once

// The serialized event classes: a component keeps a list of calls configured
// in its serialized data (the stored calls) next to calls added at run time,
// and the stored calls travel with its fields. Reading them back marks the
// list dirty, so the calls are rebuilt from the stored ones on next use.

#include "scriptapi/ISerializationCallbackReceiver.h"

#include "platform/brisol/Array.h"
#include "platform/brisol/List.h"
#include "platform/brisol/String.h"

#include <tuple>

namespace OrvexEngine
{

// The argument record of one stored call.
class StoredCallArguments : public brisol::Object, public ISerializationCallbackReceiver
{
    BRISOL_CLASS(StoredCallArguments, brisol::Object)

public:
    void OnBeforeSerialize() override { TidyTypeName(); }
    void OnAfterDeserialize() override { TidyTypeName(); }
    // Cuts the type name at its first version, culture or key part.
    void TidyTypeName();

    brisol::Ref<brisol::String> m_ObjectArgumentAssemblyTypeName;
    int32_t m_IntArgument = 0;
    float m_FloatArgument = 0;
    brisol::Ref<brisol::String> m_StringArgument;
    bool m_BoolArgument = false;
};

class StoredCall : public brisol::Object
{
    BRISOL_CLASS(StoredCall, brisol::Object)

public:
    void ctor();

    brisol::Ref<brisol::String> m_MethodName;
    int32_t m_Mode = 0;
    brisol::Ref<StoredCallArguments> m_Arguments;
    int32_t m_CallState = 0;
};

// The stored calls as they are serialized.
class StoredCallGroup : public brisol::Object
{
    BRISOL_CLASS(StoredCallGroup, brisol::Object)

public:
    void ctor() { m_Calls = brisol::New<brisol::List<brisol::Ref<StoredCall>>>(); }

    brisol::Ref<brisol::List<brisol::Ref<StoredCall>>> m_Calls;
};

// The calls an event runs: those built from its stored calls, those added at
// run time, and those of the raise in progress.
class EventCallList : public brisol::Object
{
    BRISOL_CLASS(EventCallList, brisol::Object)

public:
    using Calls = brisol::List<brisol::Ref<brisol::Object>>;

    void ctor();
    void ClearStored();

    brisol::Ref<Calls> m_StoredCalls;
    brisol::Ref<Calls> m_RuntimeCalls;
    brisol::Ref<Calls> m_ExecutingCalls;
    bool m_NeedsUpdate = false;
};

class SerializedEventBase : public brisol::Object, public ISerializationCallbackReceiver
{
    BRISOL_CLASS(SerializedEventBase, brisol::Object)

public:
    void ctor();
    void OnBeforeSerialize() override {}
    void OnAfterDeserialize() override;
    // The call list must be rebuilt from the stored calls.
    void DirtyStoredCalls();
    brisol::Ref<brisol::String> ToString();

    brisol::Ref<EventCallList> m_Calls;
    brisol::Ref<StoredCallGroup> m_StoredCalls;
    brisol::Ref<brisol::String> m_TypeName;
    bool m_CallsDirty = false;

protected:
    // The arguments a raise hands to the calls, `count` of them.
    static brisol::Ref<brisol::ArrayOf<brisol::Ref<brisol::Object>>> NewInvokeArguments(size_t count);
};

// An event without parameters.
class SerializedEvent : public SerializedEventBase
{
    BRISOL_CLASS(SerializedEvent, SerializedEventBase)

public:
    void ctor() { m_InvokeArguments = NewInvokeArguments(0); }

    brisol::Ref<brisol::ArrayOf<brisol::Ref<brisol::Object>>> m_InvokeArguments;
};

// SerializedEvent`1 to SerializedEvent`4: events with one to four parameters.
template <typename... Parameters>
class SerializedEventOf : public SerializedEventBase
{
    BRISOL_CLASS(SerializedEventOf, SerializedEventBase)
    static_assert(sizeof...(Parameters) >= 1 && sizeof...(Parameters) <= 4);

public:
    void ctor() { m_InvokeArguments = NewInvokeArguments(sizeof...(Parameters)); }

    brisol::Ref<brisol::ArrayOf<brisol::Ref<brisol::Object>>> m_InvokeArguments;
};

template <typename... Parameters>
const brisol::Class* SerializedEventOf<Parameters...>::StaticClass()
{
    static brisol::ClassSlot slot;
    return slot.Resolve(
        [](brisol::ClassSlot& building)
        {
            static constexpr const char* kNames[] = {"SerializedEvent`1", "SerializedEvent`2",
                                                     "SerializedEvent`3", "SerializedEvent`4"};
            return brisol::ClassBuilder<SerializedEventOf>::Build("OrvexEngine", "OrvexEngine",
                                                                  kNames[sizeof...(Parameters) - 1],
                                                                  &SerializedEventOf::Bind, building, false);
        });
}

template <typename... Parameters>
void SerializedEventOf<Parameters...>::Bind(brisol::ClassBuilder<SerializedEventOf>& c)
{
    using First = std::tuple_element_t<0, std::tuple<Parameters...>>;
    c.Generic(brisol::ClassOf<First>());
    c.Flags(brisol::kClassSerializable);
    c.Field("m_InvokeArguments", &SerializedEventOf::m_InvokeArguments, brisol::kFieldPrivate);
}

} // namespace OrvexEngine
