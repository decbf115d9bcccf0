/*
 * A lock-free last-in, first-out list of pool nodes whose top is an index and a tag swapped
 * together. Each successful push or pop raises the tag, so a swap based on an outdated top fails
 * even if the same node is back on top.
 */
#include "Runtime/Threads/AtomicStack.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Threads/AtomicNodePool.h"

#include <new>

void AtomicStack::Push(AtomicNode* node)
{
    PushAll(node, node);
}

void AtomicStack::PushAll(AtomicNode* first, AtomicNode* last)
{
    TaggedValue top = m_Top.Load();
    do
    {
        // Linked anew on every attempt, because a failed swap leaves the current top in `top`.
        last->next.store(top.index);
    } while (!m_Top.CompareAndSwap(top, {first->index, top.tag + 1}));
}

AtomicNode* AtomicStack::Pop()
{
    TaggedValue top = m_Top.Load();
    while (top.index != 0)
    {
        // The node may be popped and reused by another thread meanwhile; its
        // link is then stale, but the tag makes the swap below fail.
        AtomicNode* node = m_Pool->NodeAt(top.index);
        if (m_Top.CompareAndSwap(top, {node->next.load(), top.tag + 1}))
            return node;
    }
    return nullptr;
}

AtomicNode* AtomicStack::PopAll()
{
    TaggedValue top = m_Top.Load();
    while (top.index != 0)
    {
        // Detaches the whole chain in one swap; the caller gets its first node and follows the
        // links, which stay as they were.
        if (m_Top.CompareAndSwap(top, {0, top.tag + 1}))
            return m_Pool->NodeAt(top.index);
    }
    return nullptr;
}

AtomicStack* CreateAtomicStack(const AtomicNodePool& pool)
{
    void* memory = NewWithLabel(sizeof(AtomicStack), kMemThread, alignof(AtomicStack), "", __LINE__);
    return memory != nullptr ? new (memory) AtomicStack(pool) : nullptr;
}

void DestroyAtomicStack(AtomicStack* stack)
{
    if (stack == nullptr)
        return;
    // Nodes still on the stack are not released to the pool here, so take them off first.
    stack->~AtomicStack();
    FreeWithLabel(stack, kMemThread);
}
