#include "Runtime/BaseClasses/FindGameObjects.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Transform/Transform.h"

namespace
{
// Nested searches share one counter: a path that climbs and descends forever
// must end.
constexpr int kMaxSearchDepth = 2000;
int s_SearchDepth = 0;

struct SearchDepthScope
{
    SearchDepthScope() { ++s_SearchDepth; }
    ~SearchDepthScope() { --s_SearchDepth; }
};

bool IsActiveChild(const Transform& child)
{
    const GameObject* gameObject = child.GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}
} // namespace

Transform* Transform::FindRelativeTransformWithPath(std::string_view path, bool activeOnly)
{
    SearchDepthScope scope;
    if (s_SearchDepth > kMaxSearchDepth)
        return nullptr;
    if (path.empty())
        return this;

    if (path.substr(0, 2) == "..")
    {
        if (path.size() == 2)
            return m_Father;
        if (path[2] == '/')
            return m_Father != nullptr ? m_Father->FindRelativeTransformWithPath(path.substr(3), false)
                                       : nullptr;
    }
    if (path.front() == '/')
        return FindGameObjectByPath(path);

    const size_t separator = path.find('/');
    const std::string_view segment = path.substr(0, separator);
    for (size_t index = 0; index < m_Children.size(); ++index)
    {
        Transform& child = *m_Children[index];
        if (activeOnly && !IsActiveChild(child))
            continue;
        if (segment != child.GetName())
            continue;
        if (separator == std::string_view::npos)
            return &child;
        if (Transform* found = child.FindRelativeTransformWithPath(path.substr(separator + 1), false))
            return found;
    }
    return nullptr;
}
