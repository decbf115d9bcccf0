/*
 * Routes a rect transform's re-apply request through a single callback slot, which installing
 * fills with a local forwarder and removing empties.
 */
#include "Runtime/Mono/RectTransformScriptHook.h"

#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Transform/RectTransform.h"

namespace
{

void SendReapplyDrivenPropertiesToScripts(RectTransform& rectTransform)
{
    // The method is read anew on each call; while it is null the request does nothing.
    if (ScriptingMethodPtr method = GetCoreScriptingClasses()->rectTransformSendReapplyDrivenProperties)
        InvokeWithObjectArgument(method, &rectTransform);
}

} // namespace

void InstallRectTransformScriptHook()
{
    SetReapplyDrivenPropertiesCallback(&SendReapplyDrivenPropertiesToScripts);
}

void RemoveRectTransformScriptHook()
{
    SetReapplyDrivenPropertiesCallback(nullptr);
}
