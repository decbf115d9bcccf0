#pragma once

// The native side of the scripts' NetworkViewID, NetworkView lookup and
// NetworkMessageInfo: view ids cross by address as three int32 (level
// prefix, id, type).

#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Networking/ScriptNetworkValues.h"

void NetworkViewIDGetUnassigned(ScriptNetworkViewID* result);
// Whether the view-id allocator records this peer's player as the owner.
bool NetworkViewIDIsMine(const ScriptNetworkViewID* viewID);
void NetworkViewIDGetOwner(const ScriptNetworkViewID* viewID, ScriptNetworkPlayer* owner);
ScriptingStringRef NetworkViewIDGetString(const ScriptNetworkViewID* viewID);
bool NetworkViewIDCompare(const ScriptNetworkViewID* a, const ScriptNetworkViewID* b);

// The view's script object; null, after an error naming the id, when no view
// has it.
ScriptingObjectRef NetworkViewFind(const ScriptNetworkViewID* viewID);
// A NetworkView script object without a native view: it equals null yet is
// an object, so calls on it report a missing view instead of a null reference.
ScriptingObjectRef NetworkMessageInfoNullNetworkView(const ScriptNetworkMessageInfo* info);
