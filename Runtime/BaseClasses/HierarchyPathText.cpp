/*
 * Builds the texts that name an object in messages: its path through the transform hierarchy, that
 * path in a labelled form, and its name with its class. TransformOf gets from a game object or
 * component to a transform, and CalculateTransformPath climbs from there to the root or to a given
 * stop. An object without a transform yields an empty path, which the labelled form passes on as
 * empty.
 */
#include "Runtime/BaseClasses/HierarchyPathText.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ScriptComponentRules.h"
#include "Runtime/Transform/Transform.h"

#include <string_view>
#include <vector>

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
    // Names are gathered leaf first and joined root first: putting each name
    // in front of the text so far would copy the path once per level.
    std::vector<std::string_view> names;
    size_t length = 0;
    for (const Transform* current = &transform; current != nullptr && current != stop;
         current = current->GetParent())
    {
        // Only a view is stored, so the name's text must stay in place until the join below.
        names.emplace_back(current->GetName());
        // The extra 1 pays for a separator: Root, Arm and Hand reserve 5 + 4 + 5 = 14 characters
        // for a path of 13.
        length += names.back().size() + 1;
    }
    std::string path;
    path.reserve(length);
    for (size_t index = names.size(); index-- > 0;)
    {
        path.append(names[index]);
        // Index 0 is the leaf, which takes no slash after it.
        if (index != 0)
            path.push_back('/');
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
    // The script class name comes from the rules object; while that is null, a script is described
    // by its engine class like other objects.
    if (object->GetClassID() == ClassID::MonoBehaviour && rules != nullptr)
        return std::string(object->GetName()) + " (" +
               rules->GetScriptClassName(*static_cast<const Component*>(object)) + ")";
    return std::string(object->GetName()) + " (OrvexEngine." + object->GetClassName() + ")";
}
