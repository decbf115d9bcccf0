#pragma once

#include "Runtime/Serialize/FastPropertyName.h"

#include <span>

// The names tree shaders read the wind under: the switch `_WindEnabled`, then
// the vectors in TreeWindOutput order.
extern const char* const kTreeWindEnabledName;
extern const char* const kTreeWindOutputNames[15];
extern const char* const kTreeWindAnimationName;

// The two sets of properties a tree renderer binds: all sixteen (the switch
// and the fifteen vectors) for a full wind, four (the switch, the wind
// vector, the global sway and the branch adherences) for the cheap one.
enum class TreeWindLayout
{
    kFull,
    kShort
};

// Interns the names at start-up; the layouts are then read without locks.
void BuildTreeWindPropertyLayouts();
std::span<const FastPropertyName> GetTreeWindPropertyLayout(TreeWindLayout layout);
