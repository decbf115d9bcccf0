/*
 * Carries script calls on game objects over to the native side. Instance calls resolve the script
 * `this` to its GameObject and then act on it, while creation, name lookup and tag lookup start
 * without one. Tag searches and tag assignment share one name conversion, so null and unknown
 * names raise the same exceptions in both. The component queries fill in a ComponentQuery and
 * leave the search itself to FindComponentsByType.
 */
#include "Runtime/Mono/GameObjectInternalCalls.h"

#include "Runtime/BaseClasses/FindGameObjects.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/GameObjectCreation.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Mono/AddComponentWithType.h"
#include "Runtime/Mono/ComponentQueries.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Transform/Transform.h"

uint16_t ScriptingTagNameToID(brisol::String* name)
{
    // Tested before the conversion because a null string converts to empty text, which would then
    // be reported as an undefined tag instead of a null name.
    if (ICallString(name).IsNull())
        RaiseNullException("Tag: tag name is null.");
    const std::string text = ICallString(name).ToUTF8();
    const TagManager* tags = GetTagManager();
    // Without a tag manager the id is -1, so any name raises as undefined.
    const int32_t tag = tags == nullptr ? -1 : tags->StringToTag(text);
    if (tag < 0)
        RaiseOrvexException("Tag: %s is not defined.", text.c_str());
    // Narrowed only after the sign test: -1 as a 16-bit value would be 65535 and look like a real
    // tag id.
    return static_cast<uint16_t>(tag);
}

namespace GameObjectInternalCalls
{

namespace
{

GameObject& Self(brisol::Object* self)
{
    return *ScriptingGetNativeGameObject(self);
}

// Resolves the receiver before the type, so a bad `this` is reported first. Fields that a caller
// does not set keep the defaults of ComponentQuery.
ComponentQuery QueryOn(brisol::Object* self, brisol::Object* type)
{
    ComponentQuery query;
    query.gameObject = &Self(self);
    query.type = ScriptingTypeObjectGetClass(type);
    return query;
}

} // namespace

void Internal_CreateGameObject(brisol::Object* self, brisol::String* name)
{
    const std::string text = ICallString(name).ToUTF8();
    // A null name is passed on as null, not as the empty text it converts to, so the creation can
    // tell a missing name from an empty one.
    GameObject* gameObject =
        CreateGameObjectWithTransform(ICallString(name).IsNull() ? nullptr : text.c_str());
    // The script object already exists here, so it is tied to the new native object instead of a
    // second one being requested through ScriptingWrapperFor.
    BindScriptingWrapper(ScriptingObjectRef(self), gameObject);
}

ScriptingObjectRef Find(brisol::String* name)
{
    Transform* found = FindGameObjectByPath(ICallString(name).ToUTF8());
    return found == nullptr ? nullptr : ScriptingWrapperFor(found->GetGameObjectPtr());
}

ScriptingArrayRef FindGameObjectsWithTag(brisol::String* tag)
{
    // Runs before the search, so a null or undefined tag raises and no array is built.
    const uint16_t tagID = ScriptingTagNameToID(tag);
    dynamic_array<GameObject*> found(kMemTempAlloc);
    FindGameObjectsWithTag(tagID, found);
    const MonoManager* manager = GetMonoManager();
    ScriptingClassPtr elementClass =
        manager == nullptr ? nullptr : manager->GetScriptingClassForClassID(ClassID::GameObject);
    return ScriptingArrayFromNativeObjects(elementClass, found);
}

ScriptingObjectRef get_transform(brisol::Object* self)
{
    GameObject& gameObject = Self(self);
    // The transform is expected at component index 0; the count test keeps that index valid for an
    // object that has no components.
    if (gameObject.GetComponentCount() == 0)
        return nullptr;
    return ScriptingWrapperFor(&gameObject.GetComponentAtIndex(0));
}

int32_t get_layer(brisol::Object* self)
{
    return static_cast<int32_t>(Self(self).GetLayer());
}

void set_layer(brisol::Object* self, int32_t layer)
{
    Self(self).SetLayer(static_cast<uint32_t>(layer));
}

int32_t get_active(brisol::Object* self)
{
    // Can be 0 while get_activeSelf gives 1, when the object itself is active below an inactive
    // parent.
    return ScriptingBoolFromNative(Self(self).IsActiveInHierarchy());
}

void SetActive(brisol::Object* self, int32_t value)
{
    Self(self).SetActive(ScriptingBoolToNative(value));
}

int32_t get_activeSelf(brisol::Object* self)
{
    return ScriptingBoolFromNative(Self(self).IsSelfActive());
}

void SetActiveRecursively(brisol::Object* self, int32_t state)
{
    Self(self).SetActiveRecursively(ScriptingBoolToNative(state));
}

ScriptingStringRef get_tag(brisol::Object* self)
{
    GameObject& gameObject = Self(self);
    const TagManager* tags = GetTagManager();
    // A missing tag manager and an id without a name both end as empty text, so both raise the
    // exception below.
    const std::string name = tags == nullptr ? std::string() : tags->TagToString(gameObject.GetTag());
    if (name.empty())
        RaiseOrvexException("GameObject has undefined tag!");
    return ScriptingStringFromNative(name);
}

void set_tag(brisol::Object* self, brisol::String* tag)
{
    GameObject& gameObject = Self(self);
    // The conversion raises before SetTag is entered, so an unknown name leaves the old tag in
    // place.
    gameObject.SetTag(ScriptingTagNameToID(tag));
}

ScriptingObjectRef GetComponent(brisol::Object* self, brisol::Object* type)
{
    ComponentQuery query = QueryOn(self, type);
    query.single = true;
    // Inactive components count as matches here, whereas GetComponentInChildren lets the script
    // decide.
    query.includeInactive = true;
    query.typedResult = true;
    return FindComponentsByType(query);
}

ScriptingObjectRef GetComponentInChildren(brisol::Object* self, brisol::Object* type, int32_t includeInactive)
{
    ComponentQuery query = QueryOn(self, type);
    query.recursive = true;
    query.single = true;
    query.includeInactive = ScriptingBoolToNative(includeInactive);
    query.typedResult = true;
    return FindComponentsByType(query);
}

ScriptingObjectRef GetComponentInParent(brisol::Object* self, brisol::Object* type)
{
    ComponentQuery query = QueryOn(self, type);
    query.recursive = true;
    query.single = true;
    // Turns the recursive search upwards. includeInactive is not set here, so its ComponentQuery
    // default applies.
    query.direction = kComponentQueryAncestors;
    query.typedResult = true;
    return FindComponentsByType(query);
}

ScriptingObjectRef Internal_AddComponentWithType(brisol::Object* self, brisol::Object* componentType)
{
    return AddComponentWithType(Self(self), componentType);
}

ScriptingObjectRef GetComponentsInternal(brisol::Object* self, brisol::Object* type,
                                         int32_t useSearchTypeAsArrayReturnType, int32_t recursive,
                                         int32_t includeInactive, int32_t reverse, brisol::Object* resultList)
{
    ComponentQuery query = QueryOn(self, type);
    query.resultList = resultList;
    query.recursive = ScriptingBoolToNative(recursive);
    query.includeInactive = ScriptingBoolToNative(includeInactive);
    // Any nonzero `reverse` searches the ancestors, zero the descendants.
    query.direction = ScriptingBoolToNative(reverse) ? kComponentQueryAncestors : kComponentQueryDescendants;
    query.typedResult = ScriptingBoolToNative(useSearchTypeAsArrayReturnType);
    return FindComponentsByType(query);
}

} // namespace GameObjectInternalCalls
