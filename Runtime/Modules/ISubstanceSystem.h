#pragma once
// The procedural generation system, as the rest of the engine reaches it. The
// procedural library publishes it when a program creates one; the player never
// does, so every caller treats null as "no generation": procedural materials
// then show their baked data.

#include <cstdint>

class ProceduralMaterial;

class ISubstanceSystem
{
public:
    virtual ~ISubstanceSystem() = default;

    // Queues the material for linking and generation (`now`: generate at once
    // rather than at the next frame).
    virtual void QueueSubstance(ProceduralMaterial& material, bool now) = 0;
    // Queues the material for linking only.
    virtual void QueueLink(ProceduralMaterial& material) = 0;
    // The material dropped its linked data: nothing of it stays with the kit.
    virtual void ForgetMaterial(ProceduralMaterial& material) = 0;
    // Materials whose "$time" input the system advances every frame.
    virtual void AddAnimatedMaterial(int32_t instanceID) = 0;
    virtual void RemoveAnimatedMaterial(int32_t instanceID) = 0;
    // Once a frame from the player loop (false), and from each preloading
    // step while the system is busy (true).
    virtual void Update(bool loadingStep) = 0;
    // Commands queued, results not yet integrated or fences not yet passed.
    virtual bool IsBusy() const = 0;
    // Returns once the system is no longer busy.
    virtual void WaitForCompletion() = 0;
};

ISubstanceSystem* GetSubstanceSystem();
void SetSubstanceSystem(ISubstanceSystem* system);
