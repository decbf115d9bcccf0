/*
 * Lets network views count, copy out and overwrite the states of an Animation component. States
 * are matched by index alone, so records make sense only to a component holding the same states in
 * the same order. One provider object is owned here and lent to the module interface as a raw
 * pointer between the create and destroy calls.
 */
#include "Runtime/Animation/AnimationStateNetworkProvider.h"

#include "Runtime/Animation/Animation.h"

#include <algorithm>
#include <memory>

namespace
{
std::unique_ptr<AnimationStateNetworkProvider> s_Provider;

// The caller's count, cut to the states there are.
int32_t ClampedCount(Animation& animation, int32_t count)
{
    // With 3 states, a count of 5 becomes 3 and a count of -1 becomes 0; records past the cut are
    // neither written nor applied.
    return std::clamp(count, 0, animation.GetStateCount());
}
} // namespace

int32_t AnimationStateNetworkProvider::GetNetworkStateCount(Component& animation)
{
    // The cast is unchecked, so the component passed in must be an Animation.
    return static_cast<Animation&>(animation).GetStateCount();
}

void AnimationStateNetworkProvider::WriteNetworkStates(Component& component,
                                                       AnimationStateNetworkRecord* records, int32_t count)
{
    Animation& animation = static_cast<Animation&>(component);
    const int32_t written = ClampedCount(animation, count);
    for (int32_t index = 0; index < written; ++index)
    {
        const AnimationState& state = *animation.GetStateAtIndex(index);
        records[index] = {state.IsEnabled(), state.GetWeight(), static_cast<float>(state.GetTime())};
    }
}

void AnimationStateNetworkProvider::ApplyNetworkStates(Component& component,
                                                       const AnimationStateNetworkRecord* records,
                                                       int32_t count)
{
    Animation& animation = static_cast<Animation&>(component);
    const int32_t applied = ClampedCount(animation, count);
    for (int32_t index = 0; index < applied; ++index)
    {
        AnimationState& state = *animation.GetStateAtIndex(index);
        state.SetEnabled(records[index].enabled);
        state.SetWeight(records[index].weight);
        state.SetTime(records[index].time);
    }
}

void CreateAnimationStateNetworkProvider()
{
    s_Provider = std::make_unique<AnimationStateNetworkProvider>();
    SetIAnimationStateNetworkProvider(s_Provider.get());
}

void DestroyAnimationStateNetworkProvider()
{
    // The pointer is withdrawn before the object dies, so the interface is not left holding a
    // dangling one.
    SetIAnimationStateNetworkProvider(nullptr);
    s_Provider.reset();
}
