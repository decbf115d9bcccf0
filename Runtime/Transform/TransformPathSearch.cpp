#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Utilities/dynamic_array.h"

namespace
{
// Every step of a search counts as one level of nesting: each "../" climbed,
// each child or root descended into. At more than 2000 a search finds nothing.
constexpr int kMaxSearchDepth = 2000;

bool IsActiveChild(const Transform& child)
{
    const GameObject* gameObject = child.GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}
} // namespace

// The search is depth first with backtracking: when the rest of the path
// finds nothing below a matching child, the next matching sibling is tried.
// Each transform whose children are being matched keeps a frame in an
// explicit stack rather than the call stack, and so does each search from
// the active roots that a "/" inside the path starts (the roots are matched
// as FindGameObjectByPath does, their children active only); so the deepest
// path the limit allows fits a small thread stack, "//" in it or not.
// Climbing needs no frame, only its count.
Transform* Transform::FindRelativeTransformWithPath(std::string_view path, bool activeOnly)
{
    struct Frame
    {
        Transform* transform; // null for a search from the active roots
        std::string_view path; // starting with the segment being matched
        size_t nextChild;
        bool activeOnly;
        int depth;
        // A search from the roots: the list being walked (0 tagged, 1
        // untagged) and its next node, null before the walk starts.
        int list = 0;
        const GameObjectListNode* nextRoot = nullptr;
    };
    dynamic_array<Frame> frames(kMemTempAlloc);

    Transform* at = this;
    int depth = 1;
    for (;;)
    {
        // A search of `path` from `at`, nested `depth` deep: it answers at
        // once, climbs, or starts matching a segment against the children
        // or, after a "/", against the active roots.
        if (depth <= kMaxSearchDepth)
        {
            if (path.empty())
                return at;
            const bool parentStep = path.substr(0, 2) == ".." && (path.size() == 2 || path[2] == '/');
            if (parentStep && path.size() == 2 && at->m_Father != nullptr)
                return at->m_Father;
            if (parentStep && path.size() > 2 && at->m_Father != nullptr)
            {
                at = at->m_Father;
                path.remove_prefix(3);
                activeOnly = false;
                ++depth;
                continue;
            }
            if (!parentStep && path.front() == '/')
            {
                if (path.size() > 1 && GetActiveGameObjectListsPtr() != nullptr)
                    frames.push_back(Frame{nullptr, path.substr(1), 0, true, depth});
            }
            else if (!parentStep)
            {
                frames.push_back(Frame{at, path, 0, activeOnly, depth});
            }
        }

        // The innermost frame goes into its next match (a search that found
        // nothing sends it on to the one after); a frame with no match left
        // has found nothing, and so its own frame moves on.
        bool descended = false;
        while (!descended && !frames.empty())
        {
            Frame& frame = frames.back();
            const size_t separator = frame.path.find('/');
            const std::string_view segment = frame.path.substr(0, separator);
            if (frame.transform == nullptr)
            {
                const ActiveGameObjectLists& lists = *GetActiveGameObjectListsPtr();
                for (;;)
                {
                    const GameObjectList& list = frame.list == 0 ? lists.tagged : lists.untagged;
                    if (frame.nextRoot == nullptr)
                        frame.nextRoot = list.First();
                    if (frame.nextRoot == list.End())
                    {
                        if (frame.list == 1)
                            break;
                        frame.list = 1;
                        frame.nextRoot = nullptr;
                        continue;
                    }
                    GameObject& gameObject = *frame.nextRoot->owner;
                    frame.nextRoot = frame.nextRoot->next;
                    Transform* root = gameObject.QueryTransform();
                    if (segment != gameObject.GetName() || root == nullptr || root->m_Father != nullptr)
                        continue;
                    if (separator == std::string_view::npos || separator + 1 == frame.path.size())
                        return root;
                    at = root;
                    path = frame.path.substr(separator + 1);
                    activeOnly = true;
                    depth = frame.depth + 1;
                    descended = true;
                    break;
                }
                if (!descended)
                    frames.pop_back();
                continue;
            }
            const dynamic_array<Transform*>& children = frame.transform->m_Children;
            for (; frame.nextChild < children.size() && !descended; ++frame.nextChild)
            {
                Transform& child = *children[frame.nextChild];
                if (frame.activeOnly && !IsActiveChild(child))
                    continue;
                if (segment != child.GetName())
                    continue;
                if (separator == std::string_view::npos)
                    return &child;
                at = &child;
                path = frame.path.substr(separator + 1);
                activeOnly = false;
                depth = frame.depth + 1;
                descended = true;
            }
            if (!descended)
                frames.pop_back();
        }
        if (!descended)
            return nullptr;
    }
}
