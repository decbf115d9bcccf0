#include "Runtime/Shaders/GradientInternalCalls.h"

#include "Runtime/Math/Gradient.h"
#include "Runtime/Mono/InternalCallConventions.h"

namespace GradientInternalCalls
{

void Init(brisol::Object* self)
{
    ScriptingObjectToHandleObject(self).m_NativeHandle = new Gradient();
}

void Cleanup(brisol::Object* self)
{
    ScriptingObjectToNativeHandle<Gradient>(self);
    delete ScriptingObjectTakeNativeHandle<Gradient>(self);
}

} // namespace GradientInternalCalls
