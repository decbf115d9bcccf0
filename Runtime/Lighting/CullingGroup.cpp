/*
 * Keeps the groups scripts create in an unordered list, where each group stores its own slot so
 * that it can be removed without a search. Destroying a group takes it out of the list at once;
 * while a Delivery object exists the delete is queued, and the outermost Delivery runs the queue
 * when it ends. One global list is created and destroyed explicitly.
 */
#include "Runtime/Lighting/CullingGroup.h"

#include "Runtime/Mono/InternalCallConventions.h"

#include <algorithm>

CullingGroup::~CullingGroup()
{
    if (scriptObject != 0)
    {
        // A group freed with the list at shutdown: its script object must not
        // release it again from its finalizer.
        ScriptingObjectRef script = ScriptingGCHandleGetTarget(scriptObject);
        // The handle is taken only while it still points at this group; after a dispose it was
        // already taken, and there is nothing to clear.
        if (ScriptingObjectGetNativeHandle(script.Get()) == this)
            ScriptingObjectTakeNativeHandle<CullingGroup>(script.Get());
        ScriptingGCHandleFree(scriptObject);
    }
    if (eventCallback != 0)
        ScriptingGCHandleFree(eventCallback);
}

void CullingGroup::SetSpheres(const Sphere* newSpheres, int32_t count)
{
    spheres = newSpheres;
    sphereCount = std::max(count, 0);
    // Indices that stay within the count keep their old state bytes, so replacing the sphere array
    // does not by itself produce events.
    state.resize(sphereCount, 0);
    previousState.resize(sphereCount, 0);
}

void CullingGroup::SetBandDistances(const float* squaredDistances, int32_t count)
{
    bandDistances = squaredDistances;
    // The band index can equal the count, so the count is held to 127, the largest value that fits
    // below the visible bit.
    bandCount = std::clamp(count, 0, static_cast<int32_t>(kCullingGroupBandMask));
    // Without bands the update no longer writes the band index: the one the
    // old bands gave would stay, and be reported, forever.
    if (bandCount == 0)
    {
        for (uint8_t& sphereState : state)
            sphereState &= kCullingGroupVisible;
    }
}

CullingGroupList::~CullingGroupList()
{
    for (CullingGroup* group : m_Groups)
    {
        group->listIndex = -1;
        delete group;
    }
    for (CullingGroup* group : m_FreeAfterDelivery)
        delete group;
}

void CullingGroupList::Add(CullingGroup* group)
{
    if (group->listIndex != -1)
        return;
    group->listIndex = Count();
    m_Groups.push_back(group);
}

void CullingGroupList::Remove(CullingGroup* group)
{
    const int32_t index = group->listIndex;
    // The slot is compared with the group itself, so a group that is not in this list is left
    // alone.
    if (index < 0 || index >= Count() || m_Groups[index] != group)
        return;
    CullingGroup* last = m_Groups.back();
    m_Groups[index] = last;
    // Must precede the reset of group->listIndex: when the group is itself the last one, both
    // lines write the same field and -1 has to win.
    last->listIndex = index;
    m_Groups.pop_back();
    group->listIndex = -1;
}

void CullingGroupList::Destroy(CullingGroup* group)
{
    Remove(group);
    if (m_Deliveries > 0)
    {
        // A group destroyed twice in one delivery is queued once, so it is deleted once.
        if (std::find(m_FreeAfterDelivery.begin(), m_FreeAfterDelivery.end(), group) == m_FreeAfterDelivery.end())
            m_FreeAfterDelivery.push_back(group);
        return;
    }
    delete group;
}

CullingGroupList::Delivery::Delivery(CullingGroupList& list) : m_List(list)
{
    ++m_List.m_Deliveries;
}

CullingGroupList::Delivery::~Delivery()
{
    if (--m_List.m_Deliveries > 0)
        return;
    std::vector<CullingGroup*> freed;
    // The queue is emptied before the deletes run, so the list no longer holds pointers to groups
    // being freed.
    freed.swap(m_List.m_FreeAfterDelivery);
    for (CullingGroup* group : freed)
        delete group;
}

namespace
{
CullingGroupList* s_CullingGroups = nullptr;
} // namespace

void CreateCullingGroups()
{
    if (s_CullingGroups == nullptr)
        s_CullingGroups = new CullingGroupList();
}

void DestroyCullingGroups()
{
    delete s_CullingGroups;
    s_CullingGroups = nullptr;
}

CullingGroupList* GetCullingGroupsPtr()
{
    return s_CullingGroups;
}
