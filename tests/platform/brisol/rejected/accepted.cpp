// The correct forms of every rejected snippet here.
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/Registration.h"

namespace snippet
{
class Node : public brisol::Object
{
    BRISOL_CLASS(Node, brisol::Object)

public:
    brisol::Ref<Node> next;
    brisol::Ref<brisol::IEnumerator> Walk(brisol::Ref<Node> from, int32_t steps);
};

class Leaf : public Node
{
    BRISOL_CLASS(Leaf, Node)
};

BRISOL_REGISTER(Leaf, "Snippets", "Snippets")
void Leaf::Bind(brisol::ClassBuilder<Leaf>& c)
{
    c.Field("next", &Leaf::next);
}

brisol::Ref<brisol::IEnumerator> Node::Walk(brisol::Ref<Node> from, int32_t steps)
{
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
