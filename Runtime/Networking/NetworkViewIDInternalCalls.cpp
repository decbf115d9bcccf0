#include "Runtime/Networking/NetworkViewIDInternalCalls.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/ScriptNetworkingHooks.h"
#include "Runtime/Utilities/FormatString.h"

void NetworkViewIDGetUnassigned(ScriptNetworkViewID* result)
{
    *result = ScriptNetworkViewID{};
}

bool NetworkViewIDIsMine(const ScriptNetworkViewID* viewID)
{
    NetworkManager* manager = GetNetworkManager();
    return manager != nullptr && manager->GetViewIDAllocator().IsMine(ViewIDFromScript(*viewID));
}

void NetworkViewIDGetOwner(const ScriptNetworkViewID* viewID, ScriptNetworkPlayer* owner)
{
    NetworkManager* manager = GetNetworkManager();
    owner->index =
        manager != nullptr ? manager->GetViewIDAllocator().GetOwner(ViewIDFromScript(*viewID)) : -1;
}

ScriptingStringRef NetworkViewIDGetString(const ScriptNetworkViewID* viewID)
{
    return ScriptingStringFromNative(ViewIDToString(ViewIDFromScript(*viewID)));
}

bool NetworkViewIDCompare(const ScriptNetworkViewID* a, const ScriptNetworkViewID* b)
{
    return a->levelPrefix == b->levelPrefix && a->id == b->id && a->type == b->type;
}

ScriptingObjectRef NetworkViewFind(const ScriptNetworkViewID* viewID)
{
    const NetworkViewID id = ViewIDFromScript(*viewID);
    if (Object* view = FindNetworkViewForScripts(id))
        return ScriptingWrapperFor(view);
    const std::string text = FormatString("View ID %s not found during lookup. Strange behaviour may occur",
                                          ViewIDToString(id).c_str());
    ReportLogMessage(text.c_str(), 0, "", 0, kLogModeError, 0);
    return nullptr;
}

ScriptingObjectRef NetworkMessageInfoNullNetworkView(const ScriptNetworkMessageInfo*)
{
    ScriptingClassPtr networkView =
        ScriptingClassFromName(ScriptingAssemblyOpen(kEngineAssemblyName), "OrvexEngine", "NetworkView");
    ScriptingObjectRef view = networkView != nullptr ? ScriptingObjectNew(networkView) : nullptr;
    // No native view will ever stand behind it: it tests false, as a
    // destroyed one does.
    if (!view.IsNull())
        view->MarkDestroyed();
    return view;
}
