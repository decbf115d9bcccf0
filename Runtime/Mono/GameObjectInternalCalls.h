#pragma once

// The native side of OrvexEngine.GameObject's internal calls: creation,
// lookup by name and tag, activation, layers and tags.

#include "Runtime/Mono/ComponentQueries.h"
#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

// The tag id of a script's tag name. A null name raises NullReferenceException
// "Tag: tag name is null."; a name the tag manager does not know raises
// OrvexException "Tag: <name> is not defined.".
uint16_t ScriptingTagNameToID(brisol::String* name);

namespace GameObjectInternalCalls
{

void Internal_CreateGameObject(brisol::Object* self, brisol::String* name);
ScriptingObjectRef Find(brisol::String* name);
ScriptingArrayRef FindGameObjectsWithTag(brisol::String* tag);
ScriptingObjectRef get_transform(brisol::Object* self);
int32_t get_layer(brisol::Object* self);
void set_layer(brisol::Object* self, int32_t layer);
int32_t get_active(brisol::Object* self);
void SetActive(brisol::Object* self, int32_t value);
int32_t get_activeSelf(brisol::Object* self);
void SetActiveRecursively(brisol::Object* self, int32_t state);
ScriptingStringRef get_tag(brisol::Object* self);
void set_tag(brisol::Object* self, brisol::String* tag);

ScriptingObjectRef GetComponent(brisol::Object* self, brisol::Object* type);
// GetComponent<T>'s fast path, without a function of its own between.
inline constexpr auto GetComponentFastPath = &GetComponentThroughResultSlot<ComponentReceiver::kGameObject>;
ScriptingObjectRef GetComponentInChildren(brisol::Object* self, brisol::Object* type,
                                          int32_t includeInactive);
ScriptingObjectRef GetComponentInParent(brisol::Object* self, brisol::Object* type);
// The new component's script object; null with the reason logged.
ScriptingObjectRef Internal_AddComponentWithType(brisol::Object* self, brisol::Object* componentType);
// An array of the matches, or null when the result list was filled instead.
ScriptingObjectRef GetComponentsInternal(brisol::Object* self, brisol::Object* type,
                                         int32_t useSearchTypeAsArrayReturnType, int32_t recursive,
                                         int32_t includeInactive, int32_t reverse,
                                         brisol::Object* resultList);

} // namespace GameObjectInternalCalls
