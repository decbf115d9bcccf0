/*
 * Walks a transform hierarchy depth first and pairs each transform with the hash of its path and
 * the avatar node found for that hash. The path travels as an unfinished CRC state, so a child
 * extends its parent's state instead of hashing the whole path again.
 */
#include "Runtime/Animation/Binding/TransformBindingCollection.h"

#include "Runtime/Animator/Halvane/AvatarRecords.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Files/Crc32.h"
#include "Runtime/Transform/Transform.h"

#include <cstring>

namespace
{
using halvane::animation::AvatarConstant;

// Gives -1 for a null avatar with either lookup, and for an avatar without a skeleton.
int32_t NodeOf(const AvatarConstant* avatar, uint32_t pathHash, NodeLookup lookup)
{
    if (lookup == NodeLookup::kPathTable)
        return FindNodeByPath(avatar, pathHash);
    const halvane::animation::Skeleton* skeleton =
        avatar != nullptr ? avatar->m_AvatarSkeleton.Get() : nullptr;
    return skeleton != nullptr ? halvane::animation::FindNodeIndex(*skeleton, pathHash) : -1;
}

struct Pending
{
    Transform* transform;
    uint32_t state;
};
} // namespace

int32_t FindNodeByPath(const AvatarConstant* avatar, uint32_t pathHash)
{
    if (avatar == nullptr)
        return -1;
    const OffsetArray<uint32_t>& paths = avatar->m_SkeletonNameIDArray;
    // The first match wins, and an array without elements behind it has size 0.
    for (uint32_t i = 0; i < paths.size(); ++i)
        if (paths.data()[i] == pathHash)
            return static_cast<int32_t>(i);
    return -1;
}

std::vector<TransformBinding> CollectTransformBindings(Transform& root, const AvatarConstant* avatar,
                                                       NodeLookup lookup)
{
    std::vector<TransformBinding> bindings;
    // Walked with a stack of its own: hierarchies may be deeper than the
    // thread's stack would take.
    const uint32_t emptyPath = Crc32Begin();
    std::vector<Pending> pending{{&root, emptyPath}};
    while (!pending.empty())
    {
        // A copy, because the pushes below may move the stack's storage.
        const Pending next = pending.back();
        pending.pop_back();
        const uint32_t pathHash = Crc32Finish(next.state);
        bindings.push_back({pathHash, next.transform, NodeOf(avatar, pathHash, lookup)});
        uint32_t prefix = next.state;
        // The root's path is empty, so its child hashes as "Hips", not "/Hips", and the grandchild
        // as "Hips/Spine".
        if (prefix != emptyPath)
            prefix = Crc32Update(prefix, "/", 1);
        // Pushed last to first: with children A and B, A is popped first and its whole subtree
        // comes before B.
        for (size_t i = next.transform->GetChildrenCount(); i-- > 0;)
        {
            Transform& child = next.transform->GetChild(i);
            const char* name = child.GetGameObject().GetName();
            pending.push_back({&child, Crc32Update(prefix, name, std::strlen(name))});
        }
    }
    return bindings;
}
