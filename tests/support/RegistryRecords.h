#pragma once

// The run's records double for whole-scene runs: the run counter of
// FakeRecords, with the speed words and factor the shipped game's records
// read from the state registry.

#include "game/gameplay/RunRecords.h"
#include "tests/game/gameplay/Frames/RunControllerDoubles.h"

class RegistryRecords : public FakeRecords
{
public:
    float Acceleration(int32_t index) override { return shipped.Acceleration(index); }
    float SpeedFactor() override { return shipped.SpeedFactor(); }

private:
    Game::RunRecords shipped;
};
