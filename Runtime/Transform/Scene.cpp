#include "Runtime/Transform/Scene.h"

#include "Runtime/Transform/Transform.h"

Scene::Scene()
{
    m_Roots.previous = &m_Roots;
    m_Roots.next = &m_Roots;
}

Scene::~Scene()
{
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
