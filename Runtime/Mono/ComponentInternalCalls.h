#pragma once

// The native side of OrvexEngine.Component's internal calls: its transform,
// its game object, its tag and the components beside it.

#include "Runtime/Mono/ComponentQueries.h"
#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

namespace ComponentInternalCalls
{

ScriptingObjectRef get_transform(brisol::Object* self);
ScriptingObjectRef get_gameObject(brisol::Object* self);
int32_t CompareTag(brisol::Object* self, brisol::String* tag);
// By native or script class name, on the component's game object; null when
// it has none of that name, or no game object.
ScriptingObjectRef GetComponent(brisol::Object* self, brisol::String* typeName);
// GetComponent<T>'s fast path, without a function of its own between.
inline constexpr auto GetComponentFastPath = &GetComponentThroughResultSlot<ComponentReceiver::kComponent>;
// Fills the list with the components of the type on this game object alone,
// inactive ones included.
void GetComponentsForListInternal(brisol::Object* self, brisol::Object* type, brisol::Object* resultList);

} // namespace ComponentInternalCalls
