#pragma once

#include "Runtime/Modules/IAnimationStateNetworkProvider.h"

// The states of Animation components as network views exchange them. Holds
// no data; published while the Animation class is initialised.
class AnimationStateNetworkProvider final : public IAnimationStateNetworkProvider
{
public:
    int32_t GetNetworkStateCount(Component& animation) override;
    void WriteNetworkStates(Component& animation, AnimationStateNetworkRecord* records,
                            int32_t count) override;
    void ApplyNetworkStates(Component& animation, const AnimationStateNetworkRecord* records,
                            int32_t count) override;
};

void CreateAnimationStateNetworkProvider();
void DestroyAnimationStateNetworkProvider();
