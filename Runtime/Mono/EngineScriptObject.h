#pragma once

#include "platform/brisol/Object.h"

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
inline EngineScriptObject* AsEngineScriptObject(brisol::Object* object)
{
    return dynamic_cast<EngineScriptObject*>(object);
}
