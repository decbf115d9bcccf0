// The correct forms of every rejected snippet here.
#include "platform/brisol/Closure.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/Registration.h"

namespace snippet
{
class Node : public brisol::Object
{
    BRISOL_CLASS(Node, brisol::Object)

public:
    brisol::Ref<Node> next;
    // Taken by value, so the coroutine holds its own reference to the node between steps.
    brisol::Ref<brisol::IEnumerator> Walk(brisol::Ref<Node> from, int32_t steps);
};

class IClickable : public brisol::Interface
{
    BRISOL_CLASS(IClickable, brisol::Interface)
};

class Tick : public brisol::DelegateType<void, int32_t>
{
    BRISOL_CLASS(Tick, brisol::MulticastDelegate)
};

class Leaf : public Node, public IClickable
{
    BRISOL_CLASS(Leaf, Node)

public:
    brisol::Ref<IClickable> target;
    int32_t ticks = 0;
};

BRISOL_REGISTER(Leaf, "Snippets", "Snippets")
void Leaf::Bind(brisol::ClassBuilder<Leaf>& c)
{
    // BRISOL_CLASS names only the parent class, so the interface is added here; Leaf must derive
    // from it in C++ too.
    c.Interface<IClickable>();
    c.Field("target", &Leaf::target);
}

inline brisol::Ref<Tick> Subscribe(brisol::Ref<Leaf> leaf)
{
    // The lambda captures nothing: the leaf is handed to the closure, which passes it in ahead of
    // the count.
    return brisol::MakeClosure<Tick>([](brisol::Ref<Leaf> node, int32_t count) { node->ticks += count; }, leaf);
}

brisol::Ref<brisol::IEnumerator> Node::Walk(brisol::Ref<Node> from, int32_t steps)
{
    // Stops at whichever comes first, the step count or the end of the list: two nodes and five
    // steps yield twice. A null start yields nothing.
    for (int32_t step = 0; step < steps && from; ++step)
    {
        co_yield nullptr;
        from = from->next;
    }
}

inline brisol::Ref<Leaf> MakeLeaf()
{
    return brisol::New<Leaf>();
}
} // namespace snippet
