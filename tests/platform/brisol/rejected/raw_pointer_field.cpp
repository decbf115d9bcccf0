// A script object held through a raw pointer is neither counted nor traced.
// expect: a script object held in a field is a brisol::Ref<T>
#include "platform/brisol/Registration.h"

namespace snippet
{
class Node : public brisol::Object
{
    BRISOL_CLASS(Node, brisol::Object)

public:
    Node* next = nullptr;
};

BRISOL_REGISTER(Node, "Snippets", "Snippets")
void Node::Bind(brisol::ClassBuilder<Node>& c)
{
    c.Field("next", &Node::next);
}
} // namespace snippet
