#pragma once

// Runs an arrived remote call on the scripts of a game object: the first
// script component whose class has a method of the call's name marked with
// the RPC attribute is called with arguments read from the rest of the
// payload. A script whose method cannot take the payload (or raises) lets the
// next script with such a method try; a lookup failure ends the search.
//
// Arguments are read by their ECMA-335 kind with a plain reading StatePacker:
// bool, int, float, string, NetworkPlayer, NetworkViewID, Vector3,
// Quaternion, and one-dimensional arrays of bool, byte, int, float or those
// four value types (an int32 count, then the elements' raw bytes). A
// NetworkMessageInfo parameter reads nothing: it describes the call itself.

#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Networking/NetworkScriptHooks.h"
#include "Runtime/Networking/ScriptNetworkValues.h"
#include "platform/netkit/BitStream.h"

class GameObject;
class MonoBehaviour;
class Object;

// The record a script's NetworkMessageInfo parameter receives.
ScriptNetworkMessageInfo ScriptMessageInfoOf(const NetworkCallInfo& info);

// The payload is read from its current position (for every script tried).
// True when a script method ran to its end.
bool InvokeRPCOnGameObject(GameObject& gameObject, const char* name, netkit::BitStream& payload,
                           const NetworkCallInfo& info);

enum class RPCMethodLookup
{
    kFailed = -1,
    kNotInScript = 0,
    kFound = 1,
};

// kFound with the method in `method`; kFailed after logging why the search
// must stop (an unmarked method of the name, a script that is not loaded, a
// component that is no script).
RPCMethodLookup FindRPCMethod(Object& component, const char* name, const Object* context,
                              ScriptingMethodPtr& method);

// False, after logging, when the payload does not fit the parameters or the
// method raised; a method returning an enumerator starts it as a coroutine.
bool DecodeAndInvoke(MonoBehaviour& behaviour, ScriptingMethodPtr method, netkit::BitStream& payload,
                     const NetworkCallInfo& info);
