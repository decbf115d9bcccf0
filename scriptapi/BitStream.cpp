/*
 * Passes script values to the engine's stream by address, so one call serves both directions: the
 * engine takes the value from the variable when writing and overwrites it when reading. The bool
 * and player overloads first go through a local 32-bit integer and copy it back afterwards. The
 * two direction getters let a callback tell which way the data is flowing.
 */
#include "scriptapi/BitStream.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(BitStream, "OrvexEngine", "OrvexEngine")
void BitStream::Bind(brisol::ClassBuilder<BitStream>& c)
{
    // The handle member is inherited from the C++ base ScriptingHandleObject, but the class is
    // declared to the runtime with brisol::Object as its base, so the field is listed here.
    c.Field("m_NativeHandle", &BitStream::m_NativeHandle, brisol::kFieldPrivate);
    c.Method<&BitStream::get_isReading>("get_isReading");
    c.Method<&BitStream::get_isWriting>("get_isWriting");
}

void BitStream::Serialize(bool& value)
{
    // The engine function works on a System.Int32, so passing the address of a one-byte bool would
    // let it write past the variable. When writing, true goes out as 1; when reading, any nonzero
    // result comes back as true.
    int32_t flag = value ? 1 : 0;
    Serializeb(flag);
    value = flag != 0;
}

void BitStream::Serialize(NetworkPlayer& value)
{
    // Only the index travels, and the copy back is what delivers a value that was read.
    int32_t index = value.index;
    Serializei(index);
    value.index = index;
}

void BitStream::Serialize(brisol::Ref<brisol::String>& value)
{
    static InternalCall<void(brisol::Object*, brisol::Ref<brisol::String>*)> icall{
        "OrvexEngine.BitStream::Serialize(System.String&)"};
    // The address of the caller's reference is passed, so a read can put a different string object
    // in it.
    icall(this, &value);
}

bool BitStream::get_isReading()
{
    static InternalCall<bool(brisol::Object*)> icall{"OrvexEngine.BitStream::get_isReading()"};
    return icall(this);
}

bool BitStream::get_isWriting()
{
    static InternalCall<bool(brisol::Object*)> icall{"OrvexEngine.BitStream::get_isWriting()"};
    return icall(this);
}

void BitStream::Serializeb(int32_t& value)
{
    static InternalCall<void(brisol::Object*, int32_t*)> icall{
        "OrvexEngine.BitStream::Serializeb(System.Int32&)"};
    icall(this, &value);
}

void BitStream::Serializec(char16_t& value)
{
    static InternalCall<void(brisol::Object*, char16_t*)> icall{
        "OrvexEngine.BitStream::Serializec(System.Char&)"};
    icall(this, &value);
}

void BitStream::Serializes(int16_t& value)
{
    static InternalCall<void(brisol::Object*, int16_t*)> icall{
        "OrvexEngine.BitStream::Serializes(System.Int16&)"};
    icall(this, &value);
}

void BitStream::Serializei(int32_t& value)
{
    static InternalCall<void(brisol::Object*, int32_t*)> icall{
        "OrvexEngine.BitStream::Serializei(System.Int32&)"};
    icall(this, &value);
}

void BitStream::Serializef(float& value, float maxDelta)
{
    static InternalCall<void(brisol::Object*, float*, float)> icall{
        "OrvexEngine.BitStream::Serializef(System.Single&,System.Single)"};
    icall(this, &value, maxDelta);
}

void BitStream::INTERNAL_CALL_Serializeq(BitStream* self, Quaternion& value, float maxDelta)
{
    static InternalCall<void(brisol::Object*, Quaternion*, float)> icall{
        "OrvexEngine.BitStream::INTERNAL_CALL_Serializeq(OrvexEngine.BitStream,OrvexEngine.Quaternion&,"
        "System.Single)"};
    icall(self, &value, maxDelta);
}

void BitStream::INTERNAL_CALL_Serializev(BitStream* self, Vector3& value, float maxDelta)
{
    static InternalCall<void(brisol::Object*, Vector3*, float)> icall{
        "OrvexEngine.BitStream::INTERNAL_CALL_Serializev(OrvexEngine.BitStream,OrvexEngine.Vector3&,"
        "System.Single)"};
    icall(self, &value, maxDelta);
}

void BitStream::INTERNAL_CALL_Serializen(BitStream* self, NetworkViewID& value)
{
    static InternalCall<void(brisol::Object*, NetworkViewID*)> icall{
        "OrvexEngine.BitStream::INTERNAL_CALL_Serializen(OrvexEngine.BitStream,OrvexEngine.NetworkViewID&)"};
    icall(self, &value);
}

} // namespace OrvexEngine
