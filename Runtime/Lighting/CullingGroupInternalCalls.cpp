/*
 * Both calls take the native group out of the script object first, so a second call finds null and
 * does nothing. The group is then released through the global list, or deleted directly when that
 * list does not exist.
 */
#include "Runtime/Lighting/CullingGroupInternalCalls.h"

#include "Runtime/Lighting/CullingGroup.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/InternalCallConventions.h"

void CullingGroupDispose(brisol::Object* self)
{
    CullingGroup* group = ScriptingObjectTakeNativeHandle<CullingGroup>(self);
    if (group == nullptr)
        return;
    if (CullingGroupList* groups = GetCullingGroupsPtr())
        groups->Destroy(group);
    else
        delete group;
}

void CullingGroupFinalizerFailure(brisol::Object* self)
{
    ReportLogMessage("Culling group was not disposed. You have to call Dispose explicitly from the main thread. "
                     "This will likely result in a crash.",
                     0, "", 0, kLogModeError);
    CullingGroupDispose(self);
}
