#pragma once

// The finished run's figures as the end-of-run screens read them (the run
// controller's distance, the runner's score, coins and gems; zero for a
// part the scene lacks), and their commitment to the player record.

#include <cstdint>
#include <string>

namespace Game::RunTally
{
struct Values
{
    float distance = 0.0f;
    int32_t score = 0;
    int32_t coins = 0;
    int32_t gems = 0;
};

Values Current();
// value / best, over 10 instead while there is no best yet.
float Ratio(float value, float best);
// A figure shown as a whole number, truncated toward zero.
std::string Whole(float value);
// The distance as the record keeps it: whole, toward zero, within int32.
int32_t WholeDistance(float distance);
// The run into the player record (runs, lifetime totals, bests, gem
// balance), then the registry saved.
void Commit();
} // namespace Game::RunTally
