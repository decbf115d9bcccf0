#pragma once

#include "Runtime/Mono/ScriptingAPI.h"

class GameObject;

// Adds a component of the script type (a System.Type): a script class gets
// its script asset made when none names it yet; any other class must be a
// native class by name. Answers the new component's script object, or null
// with the reason logged.
ScriptingObjectRef AddComponentWithType(GameObject& gameObject, brisol::Object* scriptType);
