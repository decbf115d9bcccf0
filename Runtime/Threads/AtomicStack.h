#pragma once

#include "Runtime/Threads/AtomicNode.h"
#include "Runtime/Threads/TaggedWord.h"

class AtomicNodePool;

// A lock-free LIFO stack of nodes of one pool. Any number of threads may push
// and pop at once; a popped node belongs to the caller until it is pushed
// again. The stack never touches a node's fields beyond its link.
class AtomicStack
{
public:
    explicit AtomicStack(const AtomicNodePool& pool) : m_Pool(&pool) {}
    AtomicStack(const AtomicStack&) = delete;
    AtomicStack& operator=(const AtomicStack&) = delete;

    void Push(AtomicNode* node);
    // Pushes a chain already linked from first to last in one step; the chain
    // pops in its own order, first node first.
    void PushAll(AtomicNode* first, AtomicNode* last);
    // Null when the stack is empty.
    AtomicNode* Pop();
    // Takes the whole stack at once; follow the links with the pool's NodeAt.
    AtomicNode* PopAll();

    bool IsEmpty() const { return m_Top.LoadIndex() == 0; }
    // The generation count: raised by one on every successful change.
    uint32_t GetTag() const { return m_Top.LoadTag(); }
    const AtomicNodePool& GetPool() const { return *m_Pool; }

private:
    TaggedWord m_Top;
    const AtomicNodePool* m_Pool;
};

// A stack on the heap under the Thread label. Destroying it leaves the nodes
// to their pool.
AtomicStack* CreateAtomicStack(const AtomicNodePool& pool);
void DestroyAtomicStack(AtomicStack* stack);
