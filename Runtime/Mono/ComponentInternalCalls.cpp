#include "Runtime/Mono/ComponentInternalCalls.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/ComponentQueries.h"
#include "Runtime/Mono/GameObjectInternalCalls.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/ScriptingObjectHelpers.h"

namespace ComponentInternalCalls
{

namespace
{

Component& Self(brisol::Object* self)
{
    return *ScriptingObjectToNative<Component>(self);
}

} // namespace

ScriptingObjectRef get_transform(brisol::Object* self)
{
    GameObject* gameObject = Self(self).GetGameObjectPtr();
    if (gameObject == nullptr)
        RaiseOrvexException("The component is not attached to any game object!");
    if (gameObject->GetComponentCount() == 0)
        return nullptr;
    return ScriptingWrapperFor(&gameObject->GetComponentAtIndex(0));
}

ScriptingObjectRef get_gameObject(brisol::Object* self)
{
    return ScriptingWrapperFor(Self(self).GetGameObjectPtr());
}

int32_t CompareTag(brisol::Object* self, brisol::String* tag)
{
    Component& component = Self(self);
    const uint16_t tagID = ScriptingTagNameToID(tag);
    GameObject* gameObject = component.GetGameObjectPtr();
    return ScriptingBoolFromNative(gameObject != nullptr && gameObject->GetTag() == tagID);
}

ScriptingObjectRef GetComponent(brisol::Object* self, brisol::String* typeName)
{
    GameObject* gameObject = Self(self).GetGameObjectPtr();
    if (gameObject == nullptr)
        return nullptr;
    return GetComponentByName(*gameObject, ICallString(typeName).ToUTF8().c_str());
}

void GetComponentsForListInternal(brisol::Object* self, brisol::Object* type, brisol::Object* resultList)
{
    GameObject* gameObject = Self(self).GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    ComponentQuery query;
    query.gameObject = gameObject;
    query.type = ScriptingTypeObjectGetClass(type);
    query.resultList = resultList;
    query.includeInactive = true;
    FindComponentsByType(query);
}

} // namespace ComponentInternalCalls
