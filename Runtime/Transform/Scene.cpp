/*
 * Maintains a scene's list of root transforms and its four manager slots. The list is a ring
 * through nodes that sit in the transforms themselves, so joining and leaving need no allocation
 * and no search. Managers are held as instance ids: they are recorded first, put into the global
 * manager table when the scene becomes active, and taken out again when they are destroyed.
 */
#include "Runtime/Transform/Scene.h"

#include "Runtime/BaseClasses/AwakeFromLoadQueue.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Utilities/FormatString.h"

Scene::Scene()
{
    // An empty ring is the sentinel linked to itself, so adding and removing need no special case
    // for an empty list or for its ends.
    m_Roots.previous = &m_Roots;
    m_Roots.next = &m_Roots;
}

Scene::~Scene()
{
    // Each pass unlinks the first root, which moves m_Roots.next on until the ring is empty.
    while (m_Roots.next != &m_Roots)
    {
        Transform& root = *m_Roots.next->owner;
        RemoveRootTransform(root);
        root.SetOwningScene(nullptr);
    }
}

void Scene::AddRootTransform(Transform& transform)
{
    RootTransformNode& node = transform.GetRootListNode();
    // A root of another scene is not moved over: it has to be unlinked first, as MergeScenes does.
    if (node.IsLinked())
        return;
    node.owner = &transform;
    node.previous = m_Roots.previous;
    node.next = &m_Roots;
    m_Roots.previous->next = &node;
    m_Roots.previous = &node;
    transform.SetOwningScene(this);
}

void Scene::RemoveRootTransform(Transform& transform)
{
    RootTransformNode& node = transform.GetRootListNode();
    if (!node.IsLinked())
        return;
    node.previous->next = node.next;
    node.next->previous = node.previous;
    node.previous = nullptr;
    node.next = nullptr;
}

size_t Scene::GetRootCount() const
{
    size_t count = 0;
    for (const RootTransformNode* node = m_Roots.next; node != &m_Roots; node = node->next)
        ++count;
    return count;
}

void Scene::GetRootTransforms(dynamic_array<Transform*>& output) const
{
    for (const RootTransformNode* node = m_Roots.next; node != &m_Roots; node = node->next)
        output.push_back(node->owner);
}

bool Scene::ContainsRoot(const Transform& transform) const
{
    for (const RootTransformNode* node = m_Roots.next; node != &m_Roots; node = node->next)
    {
        if (node->owner == &transform)
            return true;
    }
    return false;
}

void Scene::RegisterManagers(const AwakeFromLoadQueue* queue)
{
    for (int32_t slot = 0; slot < kSceneManagerSlotCount; ++slot)
    {
        const int32_t classID = GetManagerTable().expectedClassIDs[kFirstSceneManagerIndex + slot];
        if (queue != nullptr && classID != -1)
        {
            for (const AwakeFromLoadQueue::Item& item : queue->GetBucket(0))
            {
                if (item.classID != classID || !item.object->IsDerivedFrom(ClassID::LevelGameManager))
                    continue;
                if (managers[slot] == 0)
                    managers[slot] = item.instanceID;
                else
                    ReportLogMessage(
                        FormatString("Multiple managers are loaded of type: %s", ClassIDToName(classID)).c_str(),
                        0, "", 0, kLogModeError);
            }
        }
        // A slot filled from the queue or by an earlier call is kept; -1 means that the slot
        // expects no class.
        if (classID == -1 || managers[slot] != 0)
            continue;
        Object* manager = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
        if (manager == nullptr)
            continue;
        manager->Reset();
        manager->AwakeFromLoad(kAwakeFromLoadInactive);
        manager->SetName(ClassIDToName(classID));
        managers[slot] = manager->GetInstanceID();
    }
}

void Scene::InstallManagers() const
{
    for (int32_t slot = 0; slot < kSceneManagerSlotCount; ++slot)
    {
        if (Object* manager = managers[slot] != 0 ? FindLiveObject(managers[slot]) : nullptr)
            SetManagerInTable(kFirstSceneManagerIndex + slot, manager);
    }
}

void Scene::DestroyManagers()
{
    for (int32_t& manager : managers)
    {
        if (manager == 0)
            continue;
        Object* object = FindLiveObject(manager);
        // Table entries are cleared before the object is destroyed, so they do not go on pointing
        // at it. Only entries holding this very manager are touched: once another scene has
        // installed its own, those stay.
        for (int32_t index = kFirstSceneManagerIndex; index < kManagerCount; ++index)
        {
            if (object != nullptr && GetManagerByIndex(index) == object)
                SetManagerInTable(index, nullptr);
        }
        DestroyObjectByInstanceID(manager);
        manager = 0;
    }
}
