/*
 * Binds the members of a graph node and a callback class under the names scripts use, and gives
 * the node an endless coroutine enumerator.
 */
#include "CollectorFixtures.h"

namespace brisol::testing
{

BRISOL_REGISTER(GraphNode, "CollectorTests", "Graph")
void GraphNode::Bind(ClassBuilder<GraphNode>& c)
{
    c.Field("next", &GraphNode::next);
    c.Field("other", &GraphNode::other);
    c.Method<&GraphNode::Touch>("Touch");
    c.Method<&GraphNode::Wander>("Wander");
}

Ref<IEnumerator> GraphNode::Wander()
{
    // Never finishes, so a caller must stop stepping by itself. next is read afresh on each pass.
    for (;;)
        co_yield next;
}

BRISOL_REGISTER(NodeCallback, "CollectorTests", "Graph")
void NodeCallback::Bind(ClassBuilder<NodeCallback>& c)
{
    c.Method<&NodeCallback::Invoke>("Invoke");
}

} // namespace brisol::testing
