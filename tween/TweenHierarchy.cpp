/*
 * Flattens an object's transform tree into a list, either parents first or children first, using
 * an explicit stack of transforms. Both walks dereference the root at once, so it must not be
 * null.
 */
#include "tween/TweenHierarchy.h"

#include "scriptapi/Transform.h"

#include <utility>

namespace Tween
{

using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::Transform;

std::vector<Ref<GameObject>> ObjectAndDescendants(const Ref<GameObject>& root)
{
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Transform>> pending{root->get_transform()};
    while (!pending.empty())
    {
        Ref<Transform> transform = std::move(pending.back());
        pending.pop_back();
        objects.push_back(transform->get_gameObject());
        // Pushing the last child first makes the first child pop first: children A, B go on as B,
        // A and come out A, B.
        for (int32_t child = transform->get_childCount() - 1; child >= 0; --child)
            pending.push_back(transform->GetChild(child));
    }
    return objects;
}

std::vector<Ref<GameObject>> DescendantsChildrenFirst(const Ref<GameObject>& root)
{
    struct Visit
    {
        Ref<Transform> transform;
        int32_t nextChild;
    };
    std::vector<Ref<GameObject>> objects;
    std::vector<Visit> path{{root->get_transform(), 0}};
    while (!path.empty())
    {
        Visit& top = path.back();
        if (top.nextChild < top.transform->get_childCount())
        {
            // The child is fetched and the index advanced before push_back, because growing the
            // vector can leave the reference `top` dangling.
            Ref<Transform> child = top.transform->GetChild(top.nextChild++);
            path.push_back({std::move(child), 0});
            continue;
        }
        // The root is the entry at depth one, so this test keeps it out of the result.
        if (path.size() > 1)
            objects.push_back(top.transform->get_gameObject());
        path.pop_back();
    }
    return objects;
}

} // namespace Tween
