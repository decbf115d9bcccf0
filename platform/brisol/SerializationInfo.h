#pragma once

// System.Runtime.Serialization's least: the named values an object writes of
// itself (SerializationInfo), the context of the write (StreamingContext)
// and the base exception's part of both directions, so an exception class's
// serialisation constructor has its base to call.

#include "platform/brisol/Dictionary.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Registration.h"

#include <cstdint>

namespace brisol
{

class SerializationException : public SystemException
{
    BRISOL_CLASS(SerializationException, SystemException)
};

// Member names to boxed values (or objects, or null).
class SerializationInfo : public Object
{
    BRISOL_CLASS(SerializationInfo, Object)

public:
    void ctor();
    // A name given twice raises SerializationException; a null name
    // ArgumentNullException.
    void AddValue(Ref<String> name, Ref<Object> value);
    // A name never added raises SerializationException naming it.
    Ref<Object> GetValue(Ref<String> name) const;
    int32_t get_MemberCount() const;

private:
    Ref<Dictionary<Ref<String>, Ref<Object>>> m_Members;
};

// Where a write goes or a read comes from; the states are the caller's bits.
struct StreamingContext
{
    BRISOL_CLASS(StreamingContext, void)

public:
    int32_t get_State() const { return state; }

    int32_t state = 0;
};

// The base exception's members: its class name, message, inner exception,
// stack text and result code.
void WriteExceptionData(const Exception& exception, SerializationInfo& info);
// Reads them back into a newly made exception; a null info raises
// ArgumentNullException.
void ReadExceptionData(Exception& exception, const SerializationInfo* info);

} // namespace brisol
