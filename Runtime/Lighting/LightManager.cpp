/*
 * Links and unlinks lights in a circular list closed through its head node, so neither end needs a
 * special case.
 */
#include "Runtime/Lighting/LightManager.h"

void LightListNode::Unlink()
{
    // A null next pointer marks an unlinked node, which makes a second call harmless.
    if (m_Next == nullptr)
        return;
    m_Previous->m_Next = m_Next;
    m_Next->m_Previous = m_Previous;
    m_Previous = nullptr;
    m_Next = nullptr;
}

LightManager::LightManager()
{
    m_Head.m_Previous = &m_Head;
    m_Head.m_Next = &m_Head;
}

LightManager::~LightManager()
{
    // Nodes may outlive the list; unlinked here, they keep no pointer to the dead head.
    while (!IsEmpty())
        m_Head.m_Next->Unlink();
    m_Head.m_Previous = nullptr;
    m_Head.m_Next = nullptr;
}

void LightManager::AddLight(LightListNode& node)
{
    node.Unlink();
    node.m_Previous = m_Head.m_Previous;
    node.m_Next = &m_Head;
    m_Head.m_Previous->m_Next = &node;
    m_Head.m_Previous = &node;
}

size_t LightManager::CountLights() const
{
    size_t count = 0;
    for (const LightListNode* node = m_Head.m_Next; node != &m_Head; node = node->m_Next)
        ++count;
    return count;
}

LightManager& GetLightManager()
{
    static LightManager manager;
    return manager;
}
