#pragma once

// The layers and tags of the track objects the runner's collider meets. The
// runner looks the layers up by name when it wakes; the game's tag manager
// and physics layer matrix (content/globalgamemanagers.objects) write the
// same names and numbers as literals, and a test holds the two together.

#include <array>
#include <cstdint>

namespace Game
{
struct HazardLayer
{
    const char* name;
    int32_t number;
};

// Gaps (the ground gives way), deadly obstacles, side obstacles.
inline constexpr HazardLayer kGapLayerA{"HazardGapA", 16};
inline constexpr HazardLayer kGapLayerB{"HazardGapB", 17};
inline constexpr HazardLayer kDeadlyLayer{"HazardDeadly", 18};
inline constexpr HazardLayer kSideLayer{"HazardSide", 19};
// Contacts the runner ignores.
inline constexpr HazardLayer kNoOpLayer{"TrackNoOp", 23};
// Entry and exit of a fixed-speed section, and the obstacles inside one.
inline constexpr HazardLayer kSectionLayer{"Section", 21};
inline constexpr HazardLayer kSectionHazardLayer{"SectionHazard", 22};

inline constexpr std::array<HazardLayer, 7> kHazardLayers{kGapLayerA, kGapLayerB, kDeadlyLayer, kSideLayer,
                                                          kNoOpLayer, kSectionLayer, kSectionHazardLayer};

// The zone the runner is in while the chaser keeps its distance.
inline constexpr char kZoneEnterTag[] = "ZoneEnter";
inline constexpr char kZoneLeaveTag[] = "ZoneLeave";

// Deadly obstacles, by code: 0 to 3 kill (causes 10, 9, 0, 5), 4 is a near
// miss the runner survives.
inline constexpr std::array<const char*, 5> kDeadlyTags{"DeadlyWall", "DeadlyBarrier", "DeadlyDrop", "DeadlyTrain",
                                                        "NearMiss"};

// Fog changes met along the track: a light haze, clear air, the overlay to
// black, the overlay back to its own colour.
inline constexpr std::array<const char*, 4> kFogTags{"FogHaze", "FogClear", "FogDark", "FogRestore"};
} // namespace Game
