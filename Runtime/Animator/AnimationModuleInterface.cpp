/*
 * Answers a skin's questions about an object that may or may not be an animator: each query first
 * casts the object and gives false or null when the cast fails. Bone name hashes are turned into
 * node indices of the avatar's skeleton.
 */
#include "Runtime/Animator/AnimationModuleInterface.h"

#include "Runtime/Animator/AnimationModuleInterfaceAnimator.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/Halvane/AvatarRecords.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"

using namespace halvane::animation;

// The cast goes by the runtime type and also gives null for a null object.
AnimatorForModules* AsAnimatorForModules(Object* object)
{
    return dynamic_cast<AnimatorForModules*>(object);
}

bool MapBonesToAnimatorSkeleton(Object& animatorObject, const uint32_t* boneNameHashes, int32_t count,
                                uint16_t* skeletonIndices)
{
    AnimatorForModules* animator = AsAnimatorForModules(&animatorObject);
    if (animator == nullptr || animator->HasTransformHierarchy())
        return false;
    const AvatarConstant* constant = animator->GetAvatarConstant();
    const Skeleton* skeleton = constant != nullptr ? constant->m_AvatarSkeleton.Get() : nullptr;
    if (skeleton == nullptr)
        return false;
    // Stops at the first hash without a node; the entries before it are already written, so the
    // array counts only after a true result. A count of zero succeeds and writes nothing.
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t index = FindNodeIndex(*skeleton, boneNameHashes[i]);
        if (index == -1)
        {
            const Avatar* avatar = animator->GetAvatarObject();
            const std::string message = FormatString(
                "The input bones do not match the skeleton of the Avatar(%s).\nPlease check if the "
                "Avatar is generated in optimized mode, or if the Avatar is valid for the attached "
                "SkinnedMeshRenderer.",
                avatar != nullptr ? avatar->GetName() : "NULL");
            ReportLogMessage(message.c_str(), 0, __FILE__, __LINE__, kLogModeError,
                             avatar != nullptr ? avatar->GetInstanceID() : 0);
            return false;
        }
        // Stored in 16 bits, so node indices must stay below 65536.
        skeletonIndices[i] = static_cast<uint16_t>(index);
    }
    return true;
}

JobFence* FindAnimatorEvaluationFence(Object& animatorObject)
{
    AnimatorForModules* animator = AsAnimatorForModules(&animatorObject);
    return animator != nullptr ? &animator->GetEvaluationFence() : nullptr;
}
