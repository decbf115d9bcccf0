#pragma once

#include "scriptapi/Object.h"

#include <cstdint>

namespace OrvexEngine
{

// OrvexEngine.Shader: a shader asset; the static members reach every
// material at once (global values) and turn property names into ids.
class Shader : public Object
{
    BRISOL_CLASS(Shader, Object)

public:
    // The shader of that name, or null.
    static Ref<Shader> Find(Ref<brisol::String> name);
    // The id of the property name, the same for the process; -1 for null.
    static int32_t PropertyToID(Ref<brisol::String> name);
    // A value every material without one of its own sees.
    static void SetGlobalFloat(int32_t nameID, float value);
    static void SetGlobalFloat(Ref<brisol::String> propertyName, float value);
    // Prepares every loaded shader's passes on the device now.
    static void WarmupAllShaders();
};

} // namespace OrvexEngine
