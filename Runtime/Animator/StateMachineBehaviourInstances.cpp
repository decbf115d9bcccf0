/*
 * Turns a controller's behaviour references into the list one animator uses, and later destroys
 * the copies in that list. Both directions ask the same predicate whether a behaviour belongs to
 * one animator. The ids given for destruction must be those returned by the instantiation: the
 * controller's own references would pass the test too, and the originals would be destroyed.
 */
#include "Runtime/Animator/StateMachineBehaviourInstances.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/CloneObject.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"

namespace
{

// Hidden, not saved and not editable: a copy lives only while its animator
// is bound.
constexpr uint32_t kCopyHideFlags = 61;

MonoBehaviour* ScriptBehaviourOf(Object* object)
{
    if (object == nullptr || !object->IsDerivedFrom(ClassID::MonoBehaviour))
        return nullptr;
    return static_cast<MonoBehaviour*>(object);
}

bool IsPerAnimator(const MonoBehaviour* behaviour)
{
    // Null is accepted, so callers can pass a failed lookup straight in. Without a script cache
    // the behaviour counts as per animator.
    if (behaviour == nullptr || behaviour->GetClass() == nullptr)
        return false;
    const MonoScriptCache* cache = behaviour->GetScriptCache();
    return cache == nullptr || !cache->isSharedBetweenAnimators;
}

} // namespace

std::vector<int32_t> InstantiateStateMachineBehaviours(std::span<const int32_t> controllerBehaviours)
{
    std::vector<int32_t> behaviours;
    behaviours.reserve(controllerBehaviours.size());
    for (const int32_t reference : controllerBehaviours)
    {
        Object* source = InstanceIDToObjectForClone(reference);
        // An unresolved reference also ends here, so source is not null when it is cloned.
        if (!IsPerAnimator(ScriptBehaviourOf(source)))
        {
            behaviours.push_back(reference);
            continue;
        }
        Object* copy = CloneObject(*source);
        // A failed copy still adds an entry: the behaviour lookup addresses this list by position,
        // and a gap would shift the later ones.
        behaviours.push_back(ScriptBehaviourOf(copy) != nullptr ? copy->GetInstanceID() : 0);
        if (copy != nullptr)
            copy->SetHideFlags(kCopyHideFlags);
    }
    return behaviours;
}

void DestroyStateMachineBehaviourCopies(std::span<const int32_t> behaviours)
{
    for (const int32_t id : behaviours)
    {
        MonoBehaviour* behaviour = ScriptBehaviourOf(PPtrDereference(id));
        if (IsPerAnimator(behaviour))
            DestroyObjectWithChecks(behaviour);
    }
}
