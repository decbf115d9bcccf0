// A derived class that forgot BRISOL_CLASS would be allocated with its
// parent's instance size.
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
public:
    int32_t payload[64];
};

inline brisol::Ref<Leaf> MakeLeaf()
{
    return brisol::New<Leaf>();
}
} // namespace snippet
