#pragma once

// PKRestKit.ManagerBase: the base of the plugin managers, the components the
// native halves address by their game object's name. PKRestKit makes each one
// at most once, on a game object named after its class below the shared
// manager object.

#include "scriptapi/MonoBehaviour.h"

namespace ScriptLibs
{
class ManagerBase : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ManagerBase, OrvexEngine::MonoBehaviour)
};
} // namespace ScriptLibs
