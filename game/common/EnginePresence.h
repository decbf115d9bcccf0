#pragma once

// The engine-object presence test the game's scripts use before touching an
// object that may have been destroyed while still referenced.

#include "scriptapi/Object.h"

namespace Game
{
// Null or destroyed counts as absent: the scripts' truth test
// (`Object::op_Implicit`), read in place, since the walks that ask it for
// every piece of a frame would otherwise count a reference in and out twice
// per question.
template <typename T>
bool IsPresent(const brisol::Ref<T>& object)
{
    const OrvexEngine::Object* engineObject = object.Get();
    return engineObject != nullptr && engineObject->GetNativeObjectPtr().value != nullptr;
}
} // namespace Game
