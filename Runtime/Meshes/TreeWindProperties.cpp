/*
 * Interns the tree wind's shader names at each start and serves them as two ready-made layouts.
 * BuildTreeWindPropertyLayouts fills g_FullLayout first and copies the short layout out of it, so
 * the two share the same interned names. GetTreeWindPropertyLayout returns views of these arrays,
 * so the build has to run before the names are used.
 */
#include "Runtime/Meshes/TreeWindProperties.h"

#include "Runtime/Meshes/TreeWindState.h"

#include <array>

const char* const kTreeWindEnabledName = "_WindEnabled";
const char* const kTreeWindOutputNames[15] = {
    "_ST_WindVector",      "_ST_WindGlobal",       "_ST_WindBranch",           "_ST_WindBranchTwitch",
    "_ST_WindBranchWhip",  "_ST_WindBranchAnchor", "_ST_WindBranchAdherences", "_ST_WindTurbulences",
    "_ST_WindLeaf1Ripple", "_ST_WindLeaf1Tumble",  "_ST_WindLeaf1Twitch",      "_ST_WindLeaf2Ripple",
    "_ST_WindLeaf2Tumble", "_ST_WindLeaf2Twitch",  "_ST_WindFrondRipple"};
const char* const kTreeWindAnimationName = "_ST_WindAnimation";

// Catches a missing or surplus name at build time, but not names in the wrong order.
static_assert(std::size(kTreeWindOutputNames) == kTreeWindOutputCount);

namespace
{
// Slot 0 is the switch, so output n sits at 1 + n.
std::array<FastPropertyName, 1 + kTreeWindOutputCount> g_FullLayout;
std::array<FastPropertyName, 4> g_ShortLayout;
} // namespace

// Interned again at every start: a new engine run in one process has new name tables.
void BuildTreeWindPropertyLayouts()
{
    g_FullLayout[0].Init(kTreeWindEnabledName);
    for (int output = 0; output < kTreeWindOutputCount; ++output)
        g_FullLayout[1 + output].Init(kTreeWindOutputNames[output]);
    g_ShortLayout = {g_FullLayout[0], g_FullLayout[1 + kTreeWindVector], g_FullLayout[1 + kTreeWindGlobal],
                     g_FullLayout[1 + kTreeWindBranchAdherences]};
    // Interned beside them, though bound by no layout: tree shaders declare it.
    static_cast<void>(FastPropertyName(kTreeWindAnimationName));
}

std::span<const FastPropertyName> GetTreeWindPropertyLayout(TreeWindLayout layout)
{
    if (layout == TreeWindLayout::kFull)
        return g_FullLayout;
    return g_ShortLayout;
}
