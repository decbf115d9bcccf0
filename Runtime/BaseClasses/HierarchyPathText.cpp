#include "Runtime/BaseClasses/HierarchyPathText.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ScriptComponentRules.h"
#include "Runtime/Transform/Transform.h"

namespace
{
const Transform* TransformOf(const Object& object)
{
    if (object.IsDerivedFrom(ClassID::GameObject))
        return static_cast<const GameObject&>(object).QueryTransform();
    if (object.IsDerivedFrom(ClassID::Component))
    {
        const GameObject* gameObject = static_cast<const Component&>(object).GetGameObjectPtr();
        return gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
    }
    return nullptr;
}
} // namespace

std::string CalculateTransformPath(const Transform& transform, const Transform* stop)
{
    std::string path;
    bool first = true;
    for (const Transform* current = &transform; current != nullptr && current != stop;
         current = current->GetParent())
    {
        if (!first)
            path.insert(0, 1, '/');
        path.insert(0, current->GetName());
        first = false;
    }
    return path;
}

std::string GetHierarchyPath(const Object* object)
{
    const Transform* transform = object != nullptr ? TransformOf(*object) : nullptr;
    return transform != nullptr ? CalculateTransformPath(*transform, nullptr) : std::string();
}

std::string GetSceneHierarchyPathText(const Object* object)
{
    const std::string path = GetHierarchyPath(object);
    if (path.empty())
        return path;
    return "Scene hierarchy path \"" + path + "\"";
}

std::string GetObjectDescription(const Object* object)
{
    if (object == nullptr)
        return "null";
    ScriptComponentRules* rules = GetScriptComponentRules();
    if (object->GetClassID() == ClassID::MonoBehaviour && rules != nullptr)
        return std::string(object->GetName()) + " (" +
               rules->GetScriptClassName(*static_cast<const Component*>(object)) + ")";
    return std::string(object->GetName()) + " (OrvexEngine." + object->GetClassName() + ")";
}
