#include "scriptapi/AnimationStateEnumerator.h"

#include "platform/brisol/Exception.h"

namespace OrvexEngine
{

BRISOL_REGISTER(AnimationStateEnumerator, "OrvexEngine", "OrvexEngine")
void AnimationStateEnumerator::Bind(brisol::ClassBuilder<AnimationStateEnumerator>& c)
{
    c.Field("animation", &AnimationStateEnumerator::animation, brisol::kFieldPrivate);
    c.Field("index", &AnimationStateEnumerator::index, brisol::kFieldPrivate);
    c.Method<&AnimationStateEnumerator::MoveNext>("MoveNext");
    c.Method<&AnimationStateEnumerator::get_Current>("get_Current");
    c.Method<&AnimationStateEnumerator::Reset>("Reset");
}

void AnimationStateEnumerator::ctor(brisol::Ref<Animation> walked)
{
    animation = walked;
    index = -1;
}

Animation& AnimationStateEnumerator::Walked()
{
    if (animation.IsNull())
        brisol::RaiseNullReference();
    return *animation;
}

bool AnimationStateEnumerator::MoveNext()
{
    const int32_t count = Walked().GetStateCount();
    ++index;
    return index < count;
}

brisol::Ref<brisol::Object> AnimationStateEnumerator::get_Current()
{
    return Walked().GetStateAtIndex(index);
}

} // namespace OrvexEngine
