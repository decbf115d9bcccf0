// BRISOL_REGISTER of a class that has no BRISOL_CLASS of its own.
// expect: a script class needs its own BRISOL_CLASS(Self, Parent)
#include "platform/brisol/Registration.h"

namespace snippet
{
class Node : public brisol::Object
{
    BRISOL_CLASS(Node, brisol::Object)
};

class Leaf : public Node
{
};

BRISOL_REGISTER(Leaf, "Snippets", "Snippets")
void Leaf::Bind(brisol::ClassBuilder<Leaf>&) {}
} // namespace snippet
