// Naming an interface the class does not derive from.
// expect: the class must derive from the interface it names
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
};

BRISOL_REGISTER(Node, "Snippets", "Snippets")
void Node::Bind(brisol::ClassBuilder<Node>& c)
{
    c.Interface<IClickable>();
}
} // namespace snippet
