/*
 * Keeps an object's serialised values in a dictionary from name to object, and moves the base
 * exception's state in and out of it. WriteExceptionData adds five named members, and
 * ReadExceptionData looks up the same names and checks each value's type before it is used. A
 * missing name, a repeated name or a wrong type raises a script exception, so a null from a lookup
 * means that null was stored.
 */
#include "platform/brisol/SerializationInfo.h"

#include "platform/brisol/Boxing.h"

#include <string>

namespace brisol
{

BRISOL_REGISTER(SerializationException, kCoreLibraryImageName, "System.Runtime.Serialization")
void SerializationException::Bind(ClassBuilder<SerializationException>&) {}

BRISOL_REGISTER(SerializationInfo, kCoreLibraryImageName, "System.Runtime.Serialization")
void SerializationInfo::Bind(ClassBuilder<SerializationInfo>& c)
{
    c.Field("m_Members", &SerializationInfo::m_Members, kFieldPrivate);
    c.Method<&SerializationInfo::ctor>(".ctor");
    c.Method<&SerializationInfo::AddValue>("AddValue");
    c.Method<&SerializationInfo::GetValue>("GetValue");
    c.Method<&SerializationInfo::get_MemberCount>("get_MemberCount");
}

BRISOL_REGISTER(StreamingContext, kCoreLibraryImageName, "System.Runtime.Serialization")
void StreamingContext::Bind(ClassBuilder<StreamingContext>& c)
{
    c.Field("m_state", &StreamingContext::state, kFieldPrivate);
    c.Method<&StreamingContext::get_State>("get_State");
}

namespace
{
// The writer and the reader share these constants, so a renamed member still matches in both
// directions, but data already written under the old name no longer reads.
constexpr const char* kClassNameMember = "ClassName";
constexpr const char* kMessageMember = "Message";
constexpr const char* kInnerExceptionMember = "InnerException";
constexpr const char* kStackTraceMember = "StackTraceString";
constexpr const char* kResultCodeMember = "HResult";

Ref<Object> Member(const SerializationInfo& info, const char* name)
{
    return info.GetValue(NewStringFromUTF8(name));
}

// A member that must hold an object of class T, or null.
template <typename T>
Ref<T> MemberOf(const SerializationInfo& info, const char* name)
{
    Ref<Object> value = Member(info, name);
    if (value.IsNull())
        return nullptr;
    // The static_cast below checks nothing, so the class test has to come first. A null value has
    // already returned, because it has no class to ask.
    if (!value->GetClass()->IsSubclassOf(T::StaticClass()))
        RaiseInvalidCast(value->GetClass(), T::StaticClass());
    return Ref<T>(static_cast<T*>(value.Get()));
}
} // namespace

void SerializationInfo::ctor()
{
    m_Members = New<Dictionary<Ref<String>, Ref<Object>>>();
}

void SerializationInfo::AddValue(Ref<String> name, Ref<Object> value)
{
    if (name.IsNull())
        Raise<ArgumentNullException>("Value cannot be null.\nParameter name: name");
    // An info whose constructor has not run has no dictionary yet, so the first value added makes
    // one.
    if (m_Members.IsNull())
        ctor();
    // Tested before adding, so a repeated name raises the serialisation error and the value stored
    // first stays.
    if (m_Members->ContainsKey(name))
        Raise<SerializationException>("Cannot add the same member twice to a SerializationInfo object.");
    m_Members->Add(std::move(name), std::move(value));
}

Ref<Object> SerializationInfo::GetValue(Ref<String> name) const
{
    if (name.IsNull())
        Raise<ArgumentNullException>("Value cannot be null.\nParameter name: name");
    Ref<Object> value;
    // The null test comes first so that an info without a dictionary reports the name as not
    // found. The result of TryGetValue decides, not the value, since a stored null is a valid
    // answer.
    if (m_Members.IsNull() || !m_Members->TryGetValue(name, value))
    {
        const std::string message = "Member '" + StringToUTF8(name.Get()) + "' was not found.";
        Raise<SerializationException>(message.c_str());
    }
    return value;
}

int32_t SerializationInfo::get_MemberCount() const
{
    return m_Members.IsNull() ? 0 : m_Members->get_Count();
}

void WriteExceptionData(const Exception& exception, SerializationInfo& info)
{
    info.AddValue(NewStringFromUTF8(kClassNameMember),
                  NewStringFromUTF8(exception.GetClass()->GetFullName().c_str()));
    info.AddValue(NewStringFromUTF8(kMessageMember), exception.m_Message);
    info.AddValue(NewStringFromUTF8(kInnerExceptionMember), exception.m_InnerException);
    info.AddValue(NewStringFromUTF8(kStackTraceMember), exception.m_StackTrace);
    // The dictionary holds objects only, so the integer is boxed here and unboxed by
    // ReadExceptionData.
    info.AddValue(NewStringFromUTF8(kResultCodeMember), Box(exception.m_HResult));
}

// Fields are assigned one at a time, so a member that is missing or of the wrong type raises with
// the earlier fields already replaced. The class name is looked up only for those checks, and its
// value is dropped.
void ReadExceptionData(Exception& exception, const SerializationInfo* info)
{
    if (info == nullptr)
        Raise<ArgumentNullException>("Value cannot be null.\nParameter name: info");
    // The class name only says what was written; the reader's own class stays.
    MemberOf<String>(*info, kClassNameMember);
    exception.m_Message = MemberOf<String>(*info, kMessageMember);
    exception.m_InnerException = MemberOf<Exception>(*info, kInnerExceptionMember);
    exception.m_StackTrace = MemberOf<String>(*info, kStackTraceMember);
    exception.m_HResult = UnboxOrRaise<int32_t>(Member(*info, kResultCodeMember).Get());
}

} // namespace brisol
