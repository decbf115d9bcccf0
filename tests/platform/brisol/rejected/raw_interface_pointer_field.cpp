// An interface held through a raw pointer is neither counted nor traced.
// expect: a script object held in a field is a brisol::Ref<T>
#include "platform/brisol/Registration.h"

namespace snippet
{
class IClickable : public brisol::Interface
{
    BRISOL_CLASS(IClickable, brisol::Interface)
};

class Node : public brisol::Object
{
    BRISOL_CLASS(Node, brisol::Object)

public:
    IClickable* target = nullptr;
};

BRISOL_REGISTER(Node, "Snippets", "Snippets")
void Node::Bind(brisol::ClassBuilder<Node>& c)
{
    c.Field("target", &Node::target);
}
} // namespace snippet
