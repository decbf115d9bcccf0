#pragma once

#include "platform/brisol/Object.h"

#include <cstddef>
#include <cstdint>

class Object;

// The link words every script object of an engine class starts with, right
// after the runtime's header. The script class OrvexEngine.Object derives from
// this C++ base (and registers these two fields under these names); the
// bridge reads and writes them directly.
class EngineScriptObject : public brisol::Object
{
public:
    // 0 when there is no native object or it was destroyed.
    int32_t m_InstanceID = 0;
    // Null when there is no native object or it was destroyed.
    ::Object* m_NativeObjectPtr = nullptr;
};

// The object's link words, or null when it is no engine object's script object.
// Every internal call on an engine object starts here, and a dynamic_cast
// down a deep script hierarchy costs more than most calls do: each thread
// remembers the classes it found to be engine classes. A class record is one
// C++ type and lives for the whole process, so a class seen once answers for
// all its objects.
inline EngineScriptObject* AsEngineScriptObject(brisol::Object* object)
{
    if (object == nullptr)
        return nullptr;
    constexpr size_t kRememberedClasses = 64;
    thread_local const brisol::Class* t_EngineClasses[kRememberedClasses] = {};
    const brisol::Class* klass = object->GetClass();
    const size_t slot = (reinterpret_cast<uintptr_t>(klass) >> 4) % kRememberedClasses;
    if (t_EngineClasses[slot] == klass)
        return static_cast<EngineScriptObject*>(object);
    auto* engineObject = dynamic_cast<EngineScriptObject*>(object);
    if (engineObject != nullptr)
        t_EngineClasses[slot] = klass;
    return engineObject;
}
