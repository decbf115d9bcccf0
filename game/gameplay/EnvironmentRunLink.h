#pragma once

// What the environment code asks of the run controller: its material sets,
// device tier, difficulty, distance and pause, and the start prefab a switch
// hangs up for its target. The controller implements it; the
// environment code finds the scene's controller by its class name, so it
// needs nothing else of the controller's code.

#include "game/services/GameplayQueries.h"
#include "game/track/MaterialSet.h"

#include <cstdint>

namespace Game
{
class EnvironmentRunLink
{
public:
    // The controller's six sets, in MaterialSetKind order: near and far of
    // ordinary, marked-7 and marked-11 pieces.
    virtual brisol::Ref<MaterialSet>& MaterialSetSlot(MaterialSetKind kind) = 0;
    virtual int GetDeviceTier() = 0;
    virtual float GetMipmapBias() = 0;
    virtual float GetRunDifficulty() = 0;
    virtual void SetRunDifficulty(float value) = 0;
    virtual float GetRunDistance() = 0;
    virtual bool IsRunPaused() = 0;
    virtual void SetEnvironmentIndex(int32_t environment) = 0;
    // The start prefab of the environment index loaded anew, its screen
    // overlay faded to `value` and white.
    virtual void ReloadEnvironmentStart(float value) = 0;

    // The scene's run controller as this link; null without one.
    static EnvironmentRunLink* Find()
    {
        const brisol::Ref<OrvexEngine::MonoBehaviour> controller =
            GameplayQueries::FindComponent(GameplayQueries::kGameControllerClass);
        return controller.IsNull() ? nullptr : dynamic_cast<EnvironmentRunLink*>(controller.Get());
    }

protected:
    ~EnvironmentRunLink() = default;
};
} // namespace Game
