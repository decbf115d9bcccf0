#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <string_view>

class Component;
class GameObject;
class Object;
class Transform;
struct MessageData;
struct MessageIdentifier;

// Searches over the active game objects, tagged ones (list 0) first, each list
// in activation order. A leading "/" asks for a root as the first name; the
// first name and its direct children match only active game objects.
Transform* FindGameObjectByPath(std::string_view path);

// Every active game object of list 0 with the tag, in list order; untagged
// objects are never listed, so tag 0 finds nothing. Appends to output.
void FindGameObjectsWithTag(uint16_t tag, dynamic_array<GameObject*>& output);

// From the game object up through its ancestors: the first component of
// exactly that class, or null.
Component* FindComponentInParents(GameObject& gameObject, int32_t classID);

// The first component of the game object whose class derives from the class.
// Script components (class 114) are matched by the script asset's class
// instead: the first that runs it or a class derived from it; null without a
// script.
Component* FindComponentOfType(GameObject& gameObject, int32_t classID, Object* script = nullptr);

// To every game object that is registered and active in the hierarchy when
// its turn comes; nothing is loaded.
void SendMessageToAllActiveGameObjects(const MessageIdentifier& message, MessageData& data);
