#pragma once

// The names scripts know a humanoid's muscles and bones by: the body's
// first, then the left hand's, then the right hand's.

#include <cstdint>
#include <string>
#include <vector>

// "Left " or "Right ", then the finger and its degree of freedom (index / 4,
// index % 4) for an index up to 19; past that the side alone.
std::string HandMuscleName(uint32_t index, bool left);
// The same with the finger and its phalanx (index / 3, index % 3), up to 14.
std::string HandBoneName(uint32_t index, bool left);

// 52 body muscles, then 20 for each hand.
const std::vector<std::string>& GetHumanMuscleNames();
// 24 body bones, then 15 for each hand.
const std::vector<std::string>& GetHumanBoneNames();
