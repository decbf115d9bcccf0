// A lambda capturing a script reference hides it from the collector.
// expect: a closure's function captures nothing itself
#include "platform/brisol/Closure.h"

namespace snippet
{
class Tick : public brisol::DelegateType<void, int32_t>
{
    BRISOL_CLASS(Tick, brisol::MulticastDelegate)
};

class Node : public brisol::Object
{
    BRISOL_CLASS(Node, brisol::Object)

public:
    int32_t ticks = 0;
};

inline brisol::Ref<Tick> Subscribe(brisol::Ref<Node> node)
{
    return brisol::MakeClosure<Tick>([node](int32_t count) { node->ticks += count; });
}
} // namespace snippet
