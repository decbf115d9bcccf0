// A coroutine's reference parameter dangles after the first yield.
// expect: coroutine parameters are taken by value
#include "platform/brisol/Enumerator.h"

namespace snippet
{
class Node : public brisol::Object
{
    BRISOL_CLASS(Node, brisol::Object)

public:
    brisol::Ref<Node> next;
    brisol::Ref<brisol::IEnumerator> Walk(const brisol::Ref<Node>& from);
};

brisol::Ref<brisol::IEnumerator> Node::Walk(const brisol::Ref<Node>& from)
{
    co_yield nullptr;
    (void)from->next;
}
} // namespace snippet
