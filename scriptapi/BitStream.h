#pragma once

// OrvexEngine.BitStream: the stream the engine hands a script's state
// callback. Each Serialize call writes the value or reads it back into the
// caller's variable, by the stream's direction; the packing itself is
// native. A stream a script makes itself has no native stream, and every
// call on it raises NullReferenceException.

#include "Runtime/Mono/InternalCallConventions.h"
#include "scriptapi/NetworkViewID.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Vector3.h"

namespace OrvexEngine
{

class BitStream : public ScriptingHandleObject
{
    BRISOL_CLASS(BitStream, brisol::Object)

public:
    // Floats, vectors and quaternions without a maximum delta use this one.
    static constexpr float kDefaultMaxDelta = 0.00001f;

    void Serialize(bool& value);
    void Serialize(char16_t& value) { Serializec(value); }
    void Serialize(int16_t& value) { Serializes(value); }
    void Serialize(int32_t& value) { Serializei(value); }
    void Serialize(float& value) { Serializef(value, kDefaultMaxDelta); }
    void Serialize(float& value, float maxDelta) { Serializef(value, maxDelta); }
    void Serialize(Quaternion& value) { Serializeq(value, kDefaultMaxDelta); }
    void Serialize(Quaternion& value, float maxDelta) { Serializeq(value, maxDelta); }
    void Serialize(Vector3& value) { Serializev(value, kDefaultMaxDelta); }
    void Serialize(Vector3& value, float maxDelta) { Serializev(value, maxDelta); }
    void Serialize(NetworkPlayer& value);
    void Serialize(NetworkViewID& value) { Serializen(value); }
    void Serialize(brisol::Ref<brisol::String>& value);

    bool get_isReading();
    bool get_isWriting();

    void Serializeb(int32_t& value);
    void Serializec(char16_t& value);
    void Serializes(int16_t& value);
    void Serializei(int32_t& value);
    void Serializef(float& value, float maxDelta);
    void Serializeq(Quaternion& value, float maxDelta) { INTERNAL_CALL_Serializeq(this, value, maxDelta); }
    void Serializev(Vector3& value, float maxDelta) { INTERNAL_CALL_Serializev(this, value, maxDelta); }
    void Serializen(NetworkViewID& value) { INTERNAL_CALL_Serializen(this, value); }
    static void INTERNAL_CALL_Serializeq(BitStream* self, Quaternion& value, float maxDelta);
    static void INTERNAL_CALL_Serializev(BitStream* self, Vector3& value, float maxDelta);
    static void INTERNAL_CALL_Serializen(BitStream* self, NetworkViewID& value);
};

} // namespace OrvexEngine
