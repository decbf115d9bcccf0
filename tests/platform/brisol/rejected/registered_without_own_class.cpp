// Registering a class that has no BRISOL_CLASS of its own.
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

inline const brisol::Class* BuildLeaf()
{
    static brisol::ClassSlot slot;
    return brisol::ClassBuilder<Leaf>::Build("Snippets", "Snippets", "Leaf", [](brisol::ClassBuilder<Leaf>&) {},
                                             slot);
}
} // namespace snippet
