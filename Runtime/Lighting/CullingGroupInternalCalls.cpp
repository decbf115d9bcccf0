#include "Runtime/Lighting/CullingGroupInternalCalls.h"

#include "Runtime/Lighting/CullingGroup.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/InternalCallConventions.h"

void CullingGroupDispose(brisol::Object* self)
{
    if (CullingGroup* group = ScriptingObjectTakeNativeHandle<CullingGroup>(self))
        GetCullingGroups().Destroy(group);
}

void CullingGroupFinalizerFailure(brisol::Object* self)
{
    ReportLogMessage("Culling group was not disposed. You have to call Dispose explicitly from the main thread. "
                     "This will likely result in a crash.",
                     0, "", 0, kLogModeError);
    CullingGroupDispose(self);
}
