#pragma once

#include "Runtime/Modules/IAnimation.h"

// The animation module as other modules reach it: binding registrations go
// to the generic binding registry, skins reach their animator's skeleton.
class HalvaneAnimation final : public IAnimation
{
public:
    void RegisterAnimationBinding(int32_t classID, int32_t customType, IAnimationBinding* binding) override;
    void UnregisterAnimationBinding(int32_t customType, IAnimationBinding* binding) override;
    bool MapBonesToSkeleton(Object& animator, const uint32_t* boneNameHashes, int32_t count,
                            uint16_t* skeletonIndices) override;
    JobFence* GetEvaluationFence(Object& animator) override;
};

// Listed in the program's module registrations: publishes the interface
// while the engine's modules live.
void RegisterModule_Animation();
