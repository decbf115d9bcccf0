#pragma once

// What the multiplayer layer asks of the scripts, installed at start-up
// (NetworkScriptBridge.h): an arrived remote call run on a game object's
// scripts, a script writing or reading the state its view observes, and a
// freshly instantiated script told how it came to be. Without an installed
// hook the call is dropped with an error.

#include "Runtime/Networking/NetworkViewID.h"
#include "platform/netkit/BitStream.h"

#include <cstdint>

class Component;
class GameObject;
class Object;
class StatePacker;

// Who sent what arrived, and when: timestamp in seconds of the sender's
// clock as this process sees it (-1 for none), the sender's player id (-1
// for none) and the view the call or state is for. Scripts read the first
// three as their NetworkMessageInfo; log lines about the call name the
// context (its view), or nothing.
struct NetworkCallInfo
{
    double timestamp = -1.0;
    int32_t senderPlayerID = -1;
    NetworkViewID viewID;
    const Object* context = nullptr;
};

struct NetworkScriptHooks
{
    // Runs the call on the first script of the game object with a matching
    // remote-call method; the parameters follow in the stream.
    void (*invokeRPC)(GameObject& target, const char* name, netkit::BitStream& parameters,
                      const NetworkCallInfo& info) = nullptr;
    // The script's state, written or read through the packer.
    void (*serializeState)(Component& script, StatePacker& packer, const NetworkCallInfo& info) = nullptr;
    // A script component of an object a remote instantiation just made.
    void (*networkInstantiated)(Component& script, const NetworkCallInfo& info) = nullptr;
};

void SetNetworkScriptHooks(const NetworkScriptHooks& hooks);
const NetworkScriptHooks& GetNetworkScriptHooks();
