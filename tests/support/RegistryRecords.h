#pragma once

// The run's records double for whole-scene runs: the run counter of
// FakeRecords, with the speed words the state registry itself holds, as the
// shipped game reads them.

#include "game/services/StateRegistry.h"
#include "tests/game/gameplay/Frames/RunControllerDoubles.h"

class RegistryRecords : public FakeRecords
{
public:
    float Acceleration(int32_t index) override
    {
        const brisol::Ref<Game::StateRegistry> registry = Game::StateRegistry::Instance();
        const float words[] = {registry->Tuning12, registry->Tuning13, registry->Tuning14, registry->Tuning15,
                               registry->Tuning16, registry->Tuning17, registry->Tuning18, registry->Tuning19};
        return words[index];
    }
    float SpeedFactor() override { return Game::StateRegistry::Instance()->GetStatKind17(); }
};
