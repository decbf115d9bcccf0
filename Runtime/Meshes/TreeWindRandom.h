#pragma once

// The tree winds' one generator (gust starts and sizes), its own sequence
// from a fixed start so that a run's gusts repeat: each draw in [0, 1).
float DrawTreeWindRandom();
// Back to the fixed start (a new engine run in one process).
void ResetTreeWindRandom();
