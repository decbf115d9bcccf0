#pragma once

// Configuration keys and content names the track generator reads.

namespace Game::TrackKeys
{
inline constexpr char kTransitionTableSwitch[] = "track.transition_table";
inline constexpr char kSpecialZoneSwitch[] = "track.special_zone";
inline constexpr char kEnvironmentOverride[] = "track.environment";
inline constexpr char kSpecialForkSwitch[] = "track.special_fork";
inline constexpr char kSpecialForkWeight[] = "track.special_fork_weight";
inline constexpr char kSpecialForkWeight2[] = "track.special_fork_weight_2";
inline constexpr char kSpecialForkWeight3[] = "track.special_fork_weight_3";
inline constexpr char kSwitchForkSwitch[] = "track.switch_fork";
inline constexpr char kMarkerOverride[] = "track.marker_target";
// The switch fork's signs: one per pair of environments, named
// "<current>_to_<target>" under the container; the arrow turns to the exit.
inline constexpr char kSignContainer[] = "SwitchSigns";
inline constexpr char kSignSeparator[] = "_to_";
inline constexpr char kDirectionSign[] = "SwitchArrow";
// A piece model's layout: waypoint containers holding "wp_a", "wp_b"...,
// the branch's container, the protected markers' name fragment, and the
// fragments of objects the mesh counts and the bounds leave out.
inline constexpr char kWaypointContainer[] = "Waypoints";
inline constexpr char kSecondWaypointContainer[] = "WaypointsEnd";
inline constexpr char kBranchContainer[] = "BranchWaypoints";
inline constexpr char kWaypointPrefix[] = "wp_";
inline constexpr char kProtectedFragment[] = "Shielded";
inline constexpr char kUncountedFragment[] = "_nocount";
inline constexpr char kUnboundedFragment[] = "_nobounds";
// A row's variant prefab: "t<environment>_<id><letter>", letters from a;
// the rows of the two special tables are "ts_<id>a".
inline constexpr char kVariantPrefix[] = "t";
inline constexpr char kSpecialVariantPrefix[] = "ts_";
} // namespace Game::TrackKeys
