#pragma once

// The engine-object presence test the game's scripts use before touching an
// object that may have been destroyed while still referenced.

#include "scriptapi/Object.h"

namespace Game
{
// Null or destroyed counts as absent.
template <typename T>
bool IsPresent(const brisol::Ref<T>& object)
{
    return OrvexEngine::Object::op_Implicit(brisol::Ref<OrvexEngine::Object>(object.Get()));
}
} // namespace Game
