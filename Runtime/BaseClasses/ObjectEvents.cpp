/*
 * Keeps an object's event callbacks as a singly linked list headed by m_EventList, with nodes
 * taken from the event node pool. A registration is identified by callback and userData together.
 * New nodes go to the head, so after adding A and then B, InvokeEvent calls B before A.
 */
#include "Runtime/Allocator/MemoryPool.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/ObjectTables.h"

void Object::AddEvent(Object* object, ObjectEventCallback callback, void* userData)
{
    // Without a pool or a free node the registration is silently dropped; HasEvent tells whether
    // it was made.
    MemoryPool* pool = GetEventNodePool();
    if (pool == nullptr)
        return;
    EventNode* node = static_cast<EventNode*>(pool->Allocate());
    if (node == nullptr)
        return;
    node->userData = userData;
    node->next = object->m_EventList;
    node->callback = callback;
    object->m_EventList = node;
}

void Object::RemoveEvent(Object* object, ObjectEventCallback callback, void* userData)
{
    // Walks the links rather than the nodes, so the head is unlinked like any other node. One
    // match is removed per call: a pair added twice needs two removals.
    for (EventNode** link = &object->m_EventList; *link != nullptr; link = &(*link)->next)
    {
        EventNode* node = *link;
        if (node->callback != callback || node->userData != userData)
            continue;
        *link = node->next;
        GetEventNodePool()->Deallocate(node);
        return;
    }
}

bool Object::HasEvent(const Object* object, ObjectEventCallback callback, void* userData)
{
    for (const EventNode* node = object->m_EventList; node != nullptr; node = node->next)
    {
        if (node->callback == callback && node->userData == userData)
            return true;
    }
    return false;
}

void Object::InvokeEvent(Object* object, int32_t eventID)
{
    // The successor is read first: a callback may remove its own node.
    for (EventNode* node = object->m_EventList; node != nullptr;)
    {
        EventNode* next = node->next;
        node->callback(node->userData, object, eventID);
        node = next;
    }
}
