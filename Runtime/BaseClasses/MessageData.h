#pragma once

#include "Runtime/BaseClasses/Object.h"

#include <cstdint>
#include <cstring>

// Parameter types of engine messages that are not engine objects (those carry
// their class id). Payloads from kMessageDataVelocityChange on are agreed
// between the sending module and its native handlers and never reach scripts.
enum MessageDataType : int32_t
{
    kMessageDataNone = 0,
    kMessageDataInt = 100000,
    kMessageDataBool = 100001,
    kMessageDataFloat = 100002,
    kMessageDataScriptObject = 100003,
    kMessageDataCollision = 100004,
    kMessageDataVelocityChange = 100005,
    kMessageDataAnimatorMove = 100006,
    kMessageDataCollision2D = 100007,
    kMessageDataMixerFloat = 100008,
    kMessageDataMixerFlag = 100009,
    kMessageDataCollider2DUpdate = 100010,
};

// What travels with an engine message: all zero for a message without a
// parameter.
struct MessageData
{
    int32_t type = kMessageDataNone;
    // An int, a bool, the bits of a float, or a pointer to an engine object or
    // payload.
    uintptr_t value = 0;
    ScriptingObjectPtr scriptObject = nullptr; // with kMessageDataScriptObject

    static MessageData FromInt(int32_t value)
    {
        MessageData data;
        data.type = kMessageDataInt;
        data.value = static_cast<uint32_t>(value);
        return data;
    }
    static MessageData FromBool(bool value)
    {
        MessageData data;
        data.type = kMessageDataBool;
        data.value = value ? 1u : 0u;
        return data;
    }
    static MessageData FromFloat(float value)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof(bits));
        MessageData data;
        data.type = kMessageDataFloat;
        data.value = bits;
        return data;
    }
    // An engine object, typed by the class the message declares.
    static MessageData FromObject(Object* object, int32_t classID)
    {
        MessageData data;
        data.type = classID;
        data.value = reinterpret_cast<uintptr_t>(object);
        return data;
    }
    static MessageData FromPayload(void* payload, int32_t payloadType)
    {
        MessageData data;
        data.type = payloadType;
        data.value = reinterpret_cast<uintptr_t>(payload);
        return data;
    }
    static MessageData FromScriptObject(ScriptingObjectPtr object)
    {
        MessageData data;
        data.type = kMessageDataScriptObject;
        data.scriptObject = object;
        return data;
    }

    int32_t GetInt() const { return static_cast<int32_t>(static_cast<uint32_t>(value)); }
    bool GetBool() const { return value != 0; }
    float GetFloat() const
    {
        const uint32_t bits = static_cast<uint32_t>(value);
        float result = 0.0f;
        std::memcpy(&result, &bits, sizeof(result));
        return result;
    }
    Object* GetObject() const { return reinterpret_cast<Object*>(value); }
    void* GetPayload() const { return reinterpret_cast<void*>(value); }
};
