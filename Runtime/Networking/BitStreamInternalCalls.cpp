/*
 * Passes script values by address through the StatePacker that the script object's native handle
 * points to. NewScriptBitStream stores that pointer without owning the packer, each call looks it
 * up again through PackerOf, and DetachScriptBitStream takes it away, so the packer has to live
 * until the detach. The packer's direction decides whether a value is sent or replaced.
 */
#include "Runtime/Networking/BitStreamInternalCalls.h"

#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Networking/StatePacker.h"

#include <string>

namespace
{
constexpr const char* kMissingStreamMessage = "CHECK_PTR";

StatePacker& PackerOf(brisol::Object* self)
{
    return *ScriptingObjectToNativeHandle<StatePacker>(self, kMissingStreamMessage);
}
} // namespace

ScriptingObjectRef NewScriptBitStream(StatePacker& packer)
{
    ScriptingClassPtr bitStream = GetCoreScriptingClasses()->bitStream;
    ScriptingObjectRef stream = bitStream != nullptr ? ScriptingObjectNew(bitStream) : nullptr;
    if (stream.IsNull())
        return nullptr;
    ScriptingObjectToHandleObject(stream.Get()).m_NativeHandle = &packer;
    return stream;
}

void DetachScriptBitStream(brisol::Object* stream)
{
    ScriptingObjectTakeNativeHandle<StatePacker>(stream);
}

void BitStreamSerializeBool(brisol::Object* self, int32_t* value)
{
    // The packer works on a bool, so the int32 is narrowed first and rewritten afterwards in both
    // directions: a script's 5 turns into 1 even when it is only being sent.
    bool flag = *value != 0;
    PackerOf(self).SerializeBool(flag);
    *value = flag ? 1 : 0;
}

void BitStreamSerializeChar(brisol::Object* self, char16_t* value)
{
    // 0x0141 is cut to 0x41. On the way back the unsigned char cast matters where char is signed:
    // without it 0xE9 would widen to 0xFFE9.
    char byte = static_cast<char>(*value & 0xFF);
    PackerOf(self).SerializeChar(byte);
    *value = static_cast<char16_t>(static_cast<unsigned char>(byte));
}

void BitStreamSerializeShort(brisol::Object* self, int16_t* value)
{
    PackerOf(self).SerializeShort(*value);
}

void BitStreamSerializeInt(brisol::Object* self, int32_t* value)
{
    PackerOf(self).SerializeInt(*value);
}

void BitStreamSerializeFloat(brisol::Object* self, float* value, float maxDelta)
{
    PackerOf(self).SerializeFloat(*value, maxDelta);
}

void BitStreamSerializeQuaternion(brisol::Object* self, Quaternionf* value, float maxDelta)
{
    PackerOf(self).SerializeQuaternion(*value, maxDelta);
}

void BitStreamSerializeVector3(brisol::Object* self, Vector3f* value, float maxDelta)
{
    PackerOf(self).SerializeVector3(*value, maxDelta);
}

void BitStreamSerializeViewID(brisol::Object* self, ScriptNetworkViewID* value)
{
    StatePacker& packer = PackerOf(self);
    NetworkViewID viewID = ViewIDFromScript(*value);
    packer.SerializeViewID(viewID);
    // Sending leaves the script's record untouched; only a value that was read is converted back.
    if (packer.IsReading())
        *value = ViewIDToScript(viewID);
}

void BitStreamSerializeString(brisol::Object* self, brisol::Ref<brisol::String>* value)
{
    StatePacker& packer = PackerOf(self);
    if (packer.IsWriting())
    {
        // Writing works on a UTF-8 copy and returns early, so the script's reference keeps its own
        // string object.
        std::string text = ScriptingStringToUTF8(value->Get());
        packer.SerializeString(text);
        return;
    }
    std::string text;
    packer.SerializeString(text);
    *value = ScriptingStringFromNative(text);
}

bool BitStreamGetIsReading(brisol::Object* self)
{
    return PackerOf(self).IsReading();
}

bool BitStreamGetIsWriting(brisol::Object* self)
{
    return PackerOf(self).IsWriting();
}
