#include "Runtime/BaseClasses/FindGameObjects.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Utilities/dynamic_array.h"

namespace
{
// Every step of a search counts as one nested search: each "../" climbed,
// each child descended into. Nested searches (an absolute path inside a
// relative one) share the count, and at more than 2000 a search finds nothing.
constexpr int kMaxSearchDepth = 2000;
int s_SearchDepth = 0;

// The shared count while an absolute search runs from inside this one.
class SearchDepthScope
{
public:
    explicit SearchDepthScope(int depth) : m_Previous(s_SearchDepth) { s_SearchDepth = depth; }
    ~SearchDepthScope() { s_SearchDepth = m_Previous; }
    SearchDepthScope(const SearchDepthScope&) = delete;
    SearchDepthScope& operator=(const SearchDepthScope&) = delete;

private:
    int m_Previous;
};

bool IsActiveChild(const Transform& child)
{
    const GameObject* gameObject = child.GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}
} // namespace

// The search is depth first with backtracking: when the rest of the path
// finds nothing below a matching child, the next matching sibling is tried.
// Each transform whose children are being matched keeps a frame in an
// explicit stack rather than the call stack, so the deepest path the limit
// allows fits a small thread stack; climbing needs no frame, only its count.
Transform* Transform::FindRelativeTransformWithPath(std::string_view path, bool activeOnly)
{
    struct Frame
    {
        Transform* transform;
        std::string_view path; // starting with the segment being matched
        size_t nextChild;
        bool activeOnly;
        int depth;
    };
    dynamic_array<Frame> frames(kMemTempAlloc);

    Transform* at = this;
    int depth = s_SearchDepth + 1;
    for (;;)
    {
        // A search of `path` from `at`, nested `depth` deep: it answers at
        // once, climbs, or starts matching a segment against the children.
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
                SearchDepthScope nested(depth);
                if (Transform* found = FindGameObjectByPath(path))
                    return found;
            }
            else if (!parentStep)
            {
                frames.push_back(Frame{at, path, 0, activeOnly, depth});
            }
        }

        // The innermost frame goes into its next matching child (a search
        // that found nothing sends it on to the one after); a frame with no
        // match left has found nothing, and so its own frame moves on.
        bool descended = false;
        while (!descended && !frames.empty())
        {
            Frame& frame = frames.back();
            const size_t separator = frame.path.find('/');
            const std::string_view segment = frame.path.substr(0, separator);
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
