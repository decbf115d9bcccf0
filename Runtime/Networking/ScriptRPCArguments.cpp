/*
 * Turns the payload of an arrived call into the pointer array that method invocation takes. Decode
 * walks the parameters in order, picks a reader by each one's type kind, and leaves either a value
 * or an object reference in that parameter's slot. The StatePacker and the direct string reads
 * advance the same stream, so parameter order is also wire order. The engine's class pointers tell
 * apart the value types, which all share one type kind.
 */
#include "Runtime/Networking/ScriptRPCArguments.h"

#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Networking/StatePacker.h"
#include "platform/netkit/StringCodec.h"

#include <cstring>
#include <string>

namespace
{
using brisol::TypeKind;

// The value types a call carries, as the engine's script assembly names them.
struct NetworkValueClasses
{
    ScriptingClassPtr player = nullptr;
    ScriptingClassPtr viewID = nullptr;
    ScriptingClassPtr messageInfo = nullptr;
    ScriptingClassPtr vector3 = nullptr;
    ScriptingClassPtr quaternion = nullptr;

    // Leaves out messageInfo, which describes the call and has no bytes in the payload. The null
    // test keeps a null class from matching a member that is itself null.
    bool IsArrayValueType(ScriptingClassPtr klass) const
    {
        return klass != nullptr &&
               (klass == player || klass == viewID || klass == vector3 || klass == quaternion);
    }
};

NetworkValueClasses ReadNetworkValueClasses()
{
    CoreScriptingClassesReader core = GetCoreScriptingClasses();
    return {core->networkPlayer, core->networkViewID, core->networkMessageInfo, core->vector3,
            core->quaternion};
}

template <class T>
void Store(unsigned char* slot, const T& value)
{
    // A slot's value buffer is sized for the message info record, 24 bytes, so a larger type fails
    // here at compile time instead of overrunning the slot.
    static_assert(sizeof(T) <= sizeof(ScriptNetworkMessageInfo));
    std::memcpy(slot, &value, sizeof(T));
}

// Elements are filled by a raw byte copy, so only plain data passes; strings and nested arrays
// hold references and fall to the default case.
bool IsArrayElementKind(ScriptingClassPtr element, const NetworkValueClasses& classes)
{
    switch (ScriptingClassGetTypeKind(element))
    {
    case TypeKind::kBoolean:
    case TypeKind::kU1:
    case TypeKind::kI4:
    case TypeKind::kR4:
        return true;
    case TypeKind::kValueType:
        return classes.IsArrayValueType(element);
    default:
        return false;
    }
}

// An int32 count, then count elements as raw bytes. The count comes from the
// sender: it is checked against the bits present before the array is made.
bool DecodeArray(ScriptingClassPtr arrayClass, StatePacker& packer, netkit::BitStream& payload,
                 const NetworkValueClasses& classes, ScriptingObjectRef& result)
{
    ScriptingClassPtr element = ScriptingClassGetElementClass(arrayClass);
    if (!IsArrayElementKind(element, classes))
        return false;
    int32_t count = 0;
    packer.SerializeInt(count);
    // The sign is tested before the cast below, which would turn -1 into a huge size.
    if (!packer.IsOk() || count < 0)
        return false;
    const size_t elementSize = ScriptingClassGetElementSize(element);
    const size_t bytesLeft = payload.GetNumberOfUnreadBits() / 8;
    // Dividing the bytes left avoids the overflow that count times size could have, and the zero
    // test guards the division. With 30 bytes left and 12-byte elements, 30 / 12 allows 2, so a
    // count of 3 is refused.
    if (elementSize == 0 || static_cast<size_t>(count) > bytesLeft / elementSize)
        return false;
    ScriptingArrayRef array = ScriptingArrayNew(element, static_cast<size_t>(count));
    if (array.IsNull())
        return false;
    // An empty array has no element 0 to take the address of; it still arrives as an array object,
    // not as null.
    if (count > 0)
    {
        auto* bytes = static_cast<unsigned char*>(ScriptingArrayGetElementAddress(array.Get(), 0));
        const size_t byteCount = static_cast<size_t>(count) * elementSize;
        packer.SerializeBytes(bytes, byteCount);
        // Script booleans are 0 or 1; any other byte the sender wrote reads as true.
        if (ScriptingClassGetTypeKind(element) == TypeKind::kBoolean)
        {
            for (size_t index = 0; index < byteCount; ++index)
                bytes[index] = bytes[index] != 0 ? 1 : 0;
        }
    }
    result = ScriptingObjectRef(array.Get());
    return packer.IsOk();
}

// A text longer than the codec's limit is passed over and arrives as null;
// one whose bytes are not all there fails the call.
bool DecodeString(netkit::BitStream& payload, ScriptingObjectRef& result)
{
    const size_t start = payload.GetReadOffset();
    uint64_t count = 0;
    if (!payload.ReadBits(count, 16))
        return false;
    if (count > netkit::kMaxEncodedStringBytes)
    {
        result = nullptr;
        return payload.IgnoreBits(count * 8);
    }
    // The count was only peeked at to test the limit. DecodeString reads the count itself, so the
    // cursor must go back in front of it.
    payload.SetReadOffset(start);
    std::string text;
    if (!netkit::DecodeString(text, payload))
        return false;
    result = ScriptingObjectRef(ScriptingStringNew(text.data(), text.size()).Get());
    return true;
}
} // namespace

bool ScriptRPCArguments::Decode(ScriptingMethodPtr method, netkit::BitStream& payload,
                                const ScriptNetworkMessageInfo& info)
{
    const NetworkValueClasses classes = ReadNetworkValueClasses();
    const int parameterCount = ScriptingMethodGetParameterCount(method);
    // Both vectors get their full size before the loop, because m_Arguments will point into
    // m_Slots and a later reallocation would leave those pointers dangling. Assigning fresh slots
    // also drops what an earlier Decode held.
    m_Slots.assign(static_cast<size_t>(parameterCount > 0 ? parameterCount : 0), Slot{});
    m_Arguments.assign(m_Slots.size(), nullptr);
    // Built without state records, so values are read in plain form, with no change flags between
    // them.
    StatePacker packer(payload, true);
    for (int index = 0; index < parameterCount; ++index)
    {
        ScriptingClassPtr type = ScriptingMethodGetParameterType(method, index);
        Slot& slot = m_Slots[static_cast<size_t>(index)];
        void*& argument = m_Arguments[static_cast<size_t>(index)];
        // Value kinds are passed by the address of their slot. Strings and arrays replace this
        // pointer below with the object itself, which is null for a text passed over as too long.
        argument = slot.value;
        switch (ScriptingClassGetTypeKind(type))
        {
        case TypeKind::kBoolean:
        {
            bool value = false;
            packer.SerializeBool(value);
            Store(slot.value, value);
            break;
        }
        case TypeKind::kI4:
        {
            int32_t value = 0;
            packer.SerializeInt(value);
            Store(slot.value, value);
            break;
        }
        case TypeKind::kR4:
        {
            float value = 0.0f;
            packer.SerializeFloat(value);
            Store(slot.value, value);
            break;
        }
        case TypeKind::kString:
            if (!DecodeString(payload, slot.object))
                return false;
            argument = slot.object.Get();
            break;
        case TypeKind::kSzArray:
            if (!DecodeArray(type, packer, payload, classes, slot.object))
                return false;
            argument = slot.object.Get();
            break;
        case TypeKind::kValueType:
            if (type == classes.messageInfo)
                Store(slot.value, info);
            else if (type == classes.player)
            {
                ScriptNetworkPlayer value;
                packer.SerializeInt(value.index);
                Store(slot.value, value);
            }
            else if (type == classes.viewID)
            {
                NetworkViewID value;
                packer.SerializeViewID(value);
                Store(slot.value, ViewIDToScript(value));
            }
            else if (type == classes.vector3)
            {
                Vector3f value;
                packer.SerializeVector3(value);
                Store(slot.value, value);
            }
            else if (type == classes.quaternion)
            {
                Quaternionf value;
                packer.SerializeQuaternion(value);
                Store(slot.value, value);
            }
            else
                return false;
            break;
        default:
            return false;
        }
        // Scalar reads report failure only through the packer, and by now the slot may hold just
        // the default value. Testing after each parameter stops before the next one is read from a
        // payload that already ran short.
        if (!packer.IsOk())
            return false;
    }
    return packer.IsOk();
}
