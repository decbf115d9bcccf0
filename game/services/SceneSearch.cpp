/*
 * Finds a transform by name below a root and spells out a transform's place in the hierarchy as
 * text. The search goes down with a stack of its own, while the paths come from following parent
 * links up until none is left. Object paths are transform paths with the parents first.
 */
#include "game/services/SceneSearch.h"

#include "platform/brisol/Exception.h"

#include <string>
#include <vector>

namespace Game
{
namespace
{
bool Exists(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}

std::string NameOf(const Ref<OrvexEngine::Transform>& transform)
{
    const Ref<brisol::String> name = transform->get_name();
    return name.IsNull() ? std::string() : name->ToUTF8();
}

// The hierarchy walked breadth by level but in the order the recursive
// search takes: a deep scene must not exhaust the stack.
Ref<OrvexEngine::Transform> FindUnder(const Ref<OrvexEngine::Transform>& root, const Ref<brisol::String>& name)
{
    // A node whose children are being walked: next is -1 until its direct children have been tried
    // by name, then the index of the child to go down into.
    struct Pending
    {
        Ref<OrvexEngine::Transform> node;
        int32_t next = -1;
    };
    std::vector<Pending> stack{{root}};
    while (!stack.empty())
    {
        Pending& top = stack.back();
        if (top.next < 0)
        {
            if (const Ref<OrvexEngine::Transform> direct = top.node->Find(name); Exists(Ref<OrvexEngine::Object>(direct.Get())))
                return direct;
            top.next = 0;
        }
        if (top.next >= top.node->get_childCount())
        {
            stack.pop_back();
            continue;
        }
        // The index moves on before the push, because push_back may reallocate the vector and
        // leave top dangling.
        const Ref<OrvexEngine::Transform> child = top.node->GetChild(top.next++);
        stack.push_back({child});
    }
    return nullptr;
}
} // namespace

Ref<OrvexEngine::Transform> SceneSearch::FindChildRecursive(Ref<OrvexEngine::GameObject> root,
                                                            Ref<brisol::String> name)
{
    if (!Exists(Ref<OrvexEngine::Object>(root.Get())))
        brisol::RaiseNullReference("No root to search");
    return FindUnder(root->get_transform(), name);
}

Ref<brisol::String> SceneSearch::GetTransformPath(Ref<OrvexEngine::Transform> transform, bool parentFirst)
{
    std::vector<std::string> names;
    for (Ref<OrvexEngine::Transform> t = transform; Exists(Ref<OrvexEngine::Object>(t.Get())); t = t->get_parent())
        names.push_back(NameOf(t));
    if (names.empty())
        return brisol::NewStringFromUTF8("");
    // The ancestors' path is always parent first; only the transform's own
    // name may come before it.
    std::string ancestors;
    // names runs from the transform up to its root, so counting down to 1 puts the root first and
    // leaves out the transform's own name.
    for (size_t i = names.size(); i-- > 1;)
        ancestors += kSeparator + names[i];
    // For child under mid under root, ancestors is "/root/mid", which gives "/root/mid/child" or
    // "child//root/mid".
    const std::string path = parentFirst ? ancestors + kSeparator + names[0] : names[0] + kSeparator + ancestors;
    return brisol::NewStringFromUTF8(path.c_str());
}

Ref<brisol::String> SceneSearch::GetObjectPath(Ref<OrvexEngine::GameObject> object)
{
    if (!Exists(Ref<OrvexEngine::Object>(object.Get())))
        return brisol::NewStringFromUTF8("");
    return GetTransformPath(object->get_transform(), true);
}
} // namespace Game
