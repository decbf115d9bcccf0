/*
 * Registers the serialized event classes with the class system and keeps their call lists in step
 * with the serialized data. The ctor methods create the nested objects, so the other methods use
 * them without null checks. After a load, SerializedEventBase empties the calls built from the old
 * data, marks itself dirty and works out its type name anew, while StoredCallArguments shortens
 * its own type name. Raising an event and rebuilding the list are not done here; this code just
 * sets the two flags that ask for a rebuild.
 */
#include "scriptapi/SerializedEvent.h"

#include <algorithm>
#include <climits>
#include <string>

namespace OrvexEngine
{

namespace
{

// Where an assembly-qualified type name's details begin.
constexpr const char* kTypeNameMarkers[] = {", Version=", ", Culture=", ", PublicKeyToken="};

// "Namespace.Name, Image": the run-time type's name as the events store it.
brisol::Ref<brisol::String> TypeNameOf(const brisol::Object& object)
{
    // Taken from the object's run-time class, so a derived event stores its own name and not that
    // of the base whose method asked for it.
    const brisol::Class* klass = object.GetClass();
    return brisol::NewStringFromUTF8((klass->GetFullName() + ", " + klass->GetImage()->GetName()).c_str());
}

} // namespace

BRISOL_REGISTER(StoredCallArguments, "OrvexEngine", "OrvexEngine")
void StoredCallArguments::Bind(brisol::ClassBuilder<StoredCallArguments>& c)
{
    c.Flags(brisol::kClassSerializable);
    c.Interface<ISerializationCallbackReceiver>();
    c.Field("m_ObjectArgumentAssemblyTypeName", &StoredCallArguments::m_ObjectArgumentAssemblyTypeName);
    c.Field("m_IntArgument", &StoredCallArguments::m_IntArgument);
    c.Field("m_FloatArgument", &StoredCallArguments::m_FloatArgument);
    c.Field("m_StringArgument", &StoredCallArguments::m_StringArgument);
    c.Field("m_BoolArgument", &StoredCallArguments::m_BoolArgument);
    c.Method<&StoredCallArguments::OnBeforeSerialize>("OnBeforeSerialize");
    c.Method<&StoredCallArguments::OnAfterDeserialize>("OnAfterDeserialize");
    c.Method<&StoredCallArguments::TidyTypeName>("TidyTypeName");
}

// Runs both before saving and after loading. A shortened name holds no marker any more, so a
// second pass leaves it as it is. Null and empty names stay untouched.
void StoredCallArguments::TidyTypeName()
{
    if (m_ObjectArgumentAssemblyTypeName.IsNull())
        return;
    const std::string text = m_ObjectArgumentAssemblyTypeName->ToUTF8();
    if (text.empty())
        return;
    // INT_MAX stands for "no marker found": find returns npos for an absent marker, which is
    // larger, so min keeps the earliest position of those present, whatever order they come in.
    size_t cut = static_cast<size_t>(INT_MAX);
    for (const char* marker : kTypeNameMarkers)
        cut = std::min(cut, text.find(marker));
    if (cut == static_cast<size_t>(INT_MAX) || cut == std::string::npos)
        return;
    m_ObjectArgumentAssemblyTypeName = brisol::NewStringFromUTF8(text.substr(0, cut).c_str());
}

BRISOL_REGISTER(StoredCall, "OrvexEngine", "OrvexEngine")
void StoredCall::Bind(brisol::ClassBuilder<StoredCall>& c)
{
    c.Flags(brisol::kClassSerializable);
    c.Field("m_MethodName", &StoredCall::m_MethodName);
    c.Field("m_Mode", &StoredCall::m_Mode);
    c.Field("m_Arguments", &StoredCall::m_Arguments);
    c.Field("m_CallState", &StoredCall::m_CallState);
}

void StoredCall::ctor()
{
    // Each call gets an argument record of its own, so changing one call's arguments does not
    // reach another call.
    m_Arguments = brisol::New<StoredCallArguments>();
    // Replaces the 0 of the member initializer: a call created through ctor starts in state 2.
    m_CallState = 2;
}

BRISOL_REGISTER(StoredCallGroup, "OrvexEngine", "OrvexEngine")
void StoredCallGroup::Bind(brisol::ClassBuilder<StoredCallGroup>& c)
{
    c.Flags(brisol::kClassSerializable);
    c.Field("m_Calls", &StoredCallGroup::m_Calls);
}

BRISOL_REGISTER(EventCallList, "OrvexEngine", "OrvexEngine")
void EventCallList::Bind(brisol::ClassBuilder<EventCallList>& c)
{
    // Unlike its neighbours this class gets no serializable flag, and its fields are bound as
    // private.
    c.Field("m_StoredCalls", &EventCallList::m_StoredCalls, brisol::kFieldPrivate);
    c.Field("m_RuntimeCalls", &EventCallList::m_RuntimeCalls, brisol::kFieldPrivate);
    c.Field("m_ExecutingCalls", &EventCallList::m_ExecutingCalls, brisol::kFieldPrivate);
    c.Field("m_NeedsUpdate", &EventCallList::m_NeedsUpdate, brisol::kFieldPrivate);
    c.Method<&EventCallList::ClearStored>("ClearStored");
}

void EventCallList::ctor()
{
    m_StoredCalls = brisol::New<Calls>();
    m_RuntimeCalls = brisol::New<Calls>();
    m_ExecutingCalls = brisol::New<Calls>();
    // Starts out true, so a new list counts as out of date before anything has been added to it.
    m_NeedsUpdate = true;
}

// Drops just the calls built from stored ones. Calls added at run time stay, since no serialized
// data could bring them back.
void EventCallList::ClearStored()
{
    m_StoredCalls->Clear();
    m_NeedsUpdate = true;
}

// The stored calls and the type name are the serialized state; the call list
// is rebuilt from them.
BRISOL_REGISTER(SerializedEventBase, "OrvexEngine", "OrvexEngine")
void SerializedEventBase::Bind(brisol::ClassBuilder<SerializedEventBase>& c)
{
    c.Flags(brisol::kClassAbstract | brisol::kClassSerializable);
    c.Interface<ISerializationCallbackReceiver>();
    c.Field("m_Calls", &SerializedEventBase::m_Calls, brisol::kFieldPrivate);
    c.Field("m_StoredCalls", &SerializedEventBase::m_StoredCalls);
    c.Field("m_TypeName", &SerializedEventBase::m_TypeName);
    c.Field("m_CallsDirty", &SerializedEventBase::m_CallsDirty, brisol::kFieldPrivate);
    c.Method<&SerializedEventBase::OnBeforeSerialize>("OnBeforeSerialize");
    c.Method<&SerializedEventBase::OnAfterDeserialize>("OnAfterDeserialize");
    c.Method<&SerializedEventBase::DirtyStoredCalls>("DirtyStoredCalls");
    c.Method<&SerializedEventBase::ToString>("ToString");
}

void SerializedEventBase::ctor()
{
    m_Calls = brisol::New<EventCallList>();
    m_StoredCalls = brisol::New<StoredCallGroup>();
    m_TypeName = TypeNameOf(*this);
    m_CallsDirty = true;
}

void SerializedEventBase::OnAfterDeserialize()
{
    // The fields have just been overwritten, so calls built from the earlier data no longer match
    // them.
    DirtyStoredCalls();
    // Overwrites whatever name the data carried with that of the actual class, so data saved under
    // an older name corrects itself on load.
    m_TypeName = TypeNameOf(*this);
}

void SerializedEventBase::DirtyStoredCalls()
{
    // Both flags belong together: ClearStored marks the list itself, the next line marks the event
    // that owns it.
    m_Calls->ClearStored();
    m_CallsDirty = true;
}

brisol::Ref<brisol::String> SerializedEventBase::ToString()
{
    // The full name appears twice, separated by a space.
    const std::string name = GetClass()->GetFullName();
    return brisol::NewStringFromUTF8((name + " " + name).c_str());
}

brisol::Ref<brisol::ArrayOf<brisol::Ref<brisol::Object>>>
SerializedEventBase::NewInvokeArguments(size_t count)
{
    // The count is the number of event parameters: 0 for SerializedEvent, 1 to 4 for
    // SerializedEventOf. The elements are plain object references, so one array type serves every
    // parameter type.
    brisol::Ref<brisol::Array> arguments = brisol::NewArray(brisol::Object::StaticClass(), count);
    return brisol::Ref<brisol::ArrayOf<brisol::Ref<brisol::Object>>>::FromObject(arguments.Get());
}

BRISOL_REGISTER(SerializedEvent, "OrvexEngine", "OrvexEngine")
void SerializedEvent::Bind(brisol::ClassBuilder<SerializedEvent>& c)
{
    c.Flags(brisol::kClassSerializable);
    c.Field("m_InvokeArguments", &SerializedEvent::m_InvokeArguments, brisol::kFieldPrivate);
}

} // namespace OrvexEngine
