/*
 * Repairs a game object's component list: entries that are repeated, unloadable or owned by
 * another object are removed, stored class ids and back references are corrected, and the
 * transforms are reduced to one at the front. CheckConsistency runs these passes in a fixed order
 * over the shared m_Component, and later passes build on what earlier ones settled. A persistent
 * object with several transforms is only reported, not merged.
 */
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Utilities/FormatString.h"

#include <string>
#include <unordered_map>

namespace
{
// Components that could not be loaded on this class id are dropped silently.
constexpr int32_t kSilentlyDroppedClassID = 17;
// What a component claimed by another game object is hidden with.
constexpr uint32_t kHideFlagsForFailedComponent = 61;

bool IsTransformClass(int32_t classID)
{
    return classID == ClassID::Transform || classID == ClassID::RectTransform;
}

void ReportConsistencyError(const std::string& message, int32_t instanceID)
{
    ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError, instanceID);
}
} // namespace

void GameObject::CheckConsistency()
{
    Super::CheckConsistency();
    RemoveDuplicateComponents();
    RemoveUnloadableComponents();
    FixComponentClassIDs();
    // Ownership is settled before the transforms are merged; otherwise a transform that belongs to
    // another game object could be merged and deleted here.
    FixComponentBackReferences();

    const int transformCount = EnsureUniqueTransform(false, false);
    if (transformCount > 1)
    {
        ReportConsistencyError(
            IsPersistent() ? "Prefab has multiple Transform components! Removing them automatically would "
                             "not be safe."
                           : "GameObject has multiple Transform components! Merged into single one.",
            GetInstanceID());
    }
}

void GameObject::RemoveDuplicateComponents()
{
    // The first entry of each component stays; one pass with the ids seen so
    // far, as a game object may list thousands of components.
    std::unordered_map<int32_t, int32_t> firstClassByID;
    size_t kept = 0;
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        const ComponentPair pair = m_Component[i];
        const int32_t instanceID = pair.component != nullptr ? pair.component->GetInstanceID() : 0;
        // emplace leaves an existing entry alone, so first->second is the class id of the entry
        // that stays. Null components share id 0, so only the first null entry passes.
        const auto [first, isFirst] = firstClassByID.emplace(instanceID, pair.classID);
        if (isFirst)
        {
            // Kept entries are packed to the front: ids 5, 7, 5, 9 become 5, 7, 9 with kept at 3,
            // and the erase below drops the leftover fourth slot.
            m_Component[kept++] = pair;
            continue;
        }
        ReportConsistencyError(
            FormatString("Object %s (named '%s') has multiple entries of the same %s component. Removing it!",
                         GetClassName(), GetName(), ClassIDToName(first->second)),
            GetInstanceID());
    }
    if (kept == m_Component.size())
        return;
    m_Component.erase(m_Component.begin() + kept, m_Component.end());
    ComponentsChanged();
}

void GameObject::RemoveUnloadableComponents(bool onlyMissing)
{
    for (size_t i = 0; i < m_Component.size();)
    {
        // Copied, not referenced, because the pair is still needed after its entry is erased.
        const ComponentPair pair = m_Component[i];
        // With onlyMissing, a non-null component stays without being asked whether it can be
        // loaded.
        if (pair.component != nullptr &&
            (onlyMissing || IsInstanceIDLoadable(pair.component->GetInstanceID())))
        {
            ++i;
            continue;
        }
        // The index is not advanced after an erase, since the next entry moves into this place.
        m_Component.erase(m_Component.begin() + i);
        ComponentsChanged();
        if (pair.classID == kSilentlyDroppedClassID)
        {
            if (pair.component != nullptr)
                DestroyObjectByInstanceID(pair.component->GetInstanceID());
            continue;
        }
        ReportConsistencyError(
            FormatString("Component %s could not be loaded when loading game object. Cleaning up!",
                         ClassIDToName(pair.classID)),
            GetInstanceID());
    }
}

void GameObject::FixComponentClassIDs()
{
    for (ComponentPair& pair : m_Component)
    {
        // The component itself decides which class id is right; a null one cannot be asked, so its
        // entry keeps the stored id.
        if (pair.component != nullptr)
            pair.classID = pair.component->GetCachedClassID();
    }
}

void GameObject::FixComponentBackReferences()
{
    for (size_t i = 0; i < m_Component.size();)
    {
        Component* component = m_Component[i].component;
        if (component != nullptr && component->GetGameObjectPtr() == this)
        {
            ++i;
            continue;
        }
        // No owner at all means only the link is missing, so this object adopts the component; one
        // that names a different owner falls through and leaves this list.
        if (component != nullptr && component->GetGameObjectPtr() == nullptr)
        {
            component->SetGameObjectInternal(this);
            ReportConsistencyError(FormatString("Component (%s) has a broken GameObject reference. Fixing!",
                                                component->GetClassName()),
                                   GetInstanceID());
            ++i;
            continue;
        }
        const char* className =
            component != nullptr ? component->GetClassName() : ClassIDToName(m_Component[i].classID);
        ReportConsistencyError(FormatString("Failed to load component (%s)! Removing it!", className),
                               GetInstanceID());
        // Hidden and taken off the list but not destroyed, as another game object claims it.
        if (component != nullptr)
            component->SetHideFlags(kHideFlagsForFailedComponent);
        m_Component.erase(m_Component.begin() + i);
        ComponentsChanged();
    }
}

// Returns how many transforms were found, so 0 even though one is then added. For a persistent
// object that may not be changed it stops at the second one, returning 2 with the list untouched.
int GameObject::EnsureUniqueTransform(bool preferPlainTransform, bool allowPersistentChanges)
{
    int count = 0;
    Transform* kept = nullptr;
    bool switchedClass = false;
    // With preferPlainTransform false and the list Transform A, RectTransform B, Transform C: A is
    // merged into B and removed, B slides to index 0 while i stays 1, and C is then merged into B
    // because switchedClass is set. The count is 3 and only B is left.
    for (size_t i = 0; i < m_Component.size();)
    {
        Component* component = m_Component[i].component;
        if (component == nullptr || !IsTransformClass(component->GetCachedClassID()))
        {
            ++i;
            continue;
        }
        ++count;
        Transform* found = static_cast<Transform*>(component);
        if (kept == nullptr)
        {
            kept = found;
            ++i;
            continue;
        }
        if (!allowPersistentChanges && IsPersistent())
            return count;

        Transform* removed = nullptr;
        if (found->GetCachedClassID() == kept->GetCachedClassID() || switchedClass)
        {
            MergeTransformInto(*found, *kept, false);
            removed = found;
        }
        else if (kept->GetCachedClassID() == ClassID::RectTransform && !preferPlainTransform)
        {
            MergeTransformInto(*found, *kept, true);
            removed = found;
        }
        else
        {
            MergeTransformInto(*kept, *found, true);
            removed = kept;
            kept = found;
            switchedClass = true;
        }
        // Whichever was removed, the next pair to look at now sits at index i.
        RemoveComponentAtIndex(GetComponentIndex(removed));
        // Deleted only after its entry is gone, so the list does not hold a pointer to a dead
        // transform.
        DeleteSingleObject(removed);
    }

    if (kept == nullptr)
    {
        ReportConsistencyError("Transform component could not be found on game object. Adding one!",
                               GetInstanceID());
        Component* added = AddComponent(*this, ClassID::Transform);
        const int index = GetComponentIndex(added);
        if (index > 0)
            MoveComponentPairToFront(index);
        return 0;
    }
    // The surviving transform has to lead the list; index 0 means it does so already.
    const int index = GetComponentIndex(kept);
    if (index > 0)
        MoveComponentPairToFront(index);
    return count;
}
