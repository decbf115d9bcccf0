#pragma once

// Delivery of a message by method name to the script components of one game
// object, of its ancestors or of its whole subtree: the native message
// queue's and the script API's SendMessage family share it.

#include "Runtime/Mono/ScriptingAPI.h"

class GameObject;

// Calls the instance method of that name (any parameter count, found in the
// class or its bases) on every script component that has one, in component
// order; the argument is passed when the method takes one, and a method that
// returns an enumerator starts a coroutine. Nothing for a game object that is
// not active in the hierarchy; delivery stops when a call destroys the game
// object. True when at least one method was called.
bool SendMessageToScripts(GameObject& gameObject, const char* methodName, brisol::Object* argument);
// The game object, then each ancestor (each parent read after the call before).
bool SendMessageUpwardsToScripts(GameObject& gameObject, const char* methodName, brisol::Object* argument);
// The game object, then its subtree depth first in child order; a child is
// reached only when it still exists after the calls before it.
bool BroadcastMessageToScripts(GameObject& gameObject, const char* methodName, brisol::Object* argument);
