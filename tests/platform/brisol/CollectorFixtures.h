#pragma once

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/Registration.h"

#include <atomic>

namespace brisol::testing
{

// A graph node that counts the live nodes: `next` and `callback` are
// registered, `hidden` is a reference the collector cannot see.
class GraphNode : public Object
{
    BRISOL_CLASS(GraphNode, Object)

public:
    void ctor()
    {
        s_Live.fetch_add(1);
        m_Counted = true;
    }
    ~GraphNode() override
    {
        if (m_Counted)
            s_Live.fetch_sub(1);
    }

    void Touch() {}
    Ref<IEnumerator> Wander();

    Ref<GraphNode> next;
    Ref<Object> other;
    Ref<GraphNode> hidden;
    bool m_Counted = false;

    static inline std::atomic<int> s_Live{0};
    static inline ClassStatic<Ref<GraphNode>> s_Pinned;
};

class NodeCallback : public DelegateType<void>
{
    BRISOL_CLASS(NodeCallback, MulticastDelegate)
};

} // namespace brisol::testing
