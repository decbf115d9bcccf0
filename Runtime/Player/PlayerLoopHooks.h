/*
 * Connects optional modules to the player loop through one table of function pointers. A single
 * macro list is expanded twice, once into slot numbers and once into typed table fields, and two
 * assertions below tie the expansions together. A module stores its functions in the shared table
 * while it initialises, and the loop calls them later at the listed places. A slot that nothing
 * fills stays null, and calling a null function pointer is undefined, so a caller has to test the
 * slot first.
 */
#pragma once

// The slots optional modules fill at initialisation so that the player loop
// calls them at fixed places of the frame. This list is the only numbering:
// X(slot, name, place in the frame, the module that fills it). Slots 13 and
// 42 take the display index; every other slot takes nothing.
#define ORVEX_PLAYER_LOOP_HOOKS(X)                                                                           \
    X(0, BeforeWindUpdate, "before the wind update, ahead of Update", "")                                    \
    X(1, AfterUpdateDelayedCalls, "after the delayed calls that follow Update", "")                          \
    X(2, FixedUpdatePhysics, "fixed step, physics, first", "physics: the simulation step")                      \
    X(3, InterpolateRigidbodies, "after the fixed-step loop, when playing", "physics: interpolation")        \
    X(4, PhysicsEmptyHook, "when the time scale is about 0", "physics: does nothing")               \
    X(5, UpdateCloth, "when rendering with a valid device", "physics: cloth step")      \
    X(6, ResetInterpolatedPoses, "first fixed step of a frame", "physics: interpolation reset")    \
    X(7, AfterPhysicsFixedLoop, "after the physics work of the fixed loop", "")                              \
    X(8, PhysicsAfterSimulate, "fixed step, physics, after the simulation", "")                              \
    X(9, LegacyAnimationUnused, "never called by the loop", "legacy animation: as slot 10")                  \
    X(10, LegacyAnimationUpdate, "fixed step after FixedUpdate; after director phase 3",                     \
      "legacy animation: samples the playing animations")                                                    \
    X(11, BeforeMainThreadJob, "before the main thread's job", "")                                           \
    X(12, AfterMainThreadJob, "after the main thread's job", "")                                             \
    X(13, DisplayRendered, "per display after its cameras", "")                                              \
    X(14, FrameUpdateAndLateUpdateEnd, "after the frame's loading work; after LateUpdate's calls", "")       \
    X(15, AfterLateUpdateCalls, "after LateUpdate's delayed calls", "")                                      \
    X(16, AfterLateUpdateCallsLast, "after LateUpdate's delayed calls, last", "")                            \
    X(17, AfterAsyncUploadsSecond, "after the asynchronous uploads, second", "")                             \
    X(18, AfterAsyncUploadsFirst, "after the asynchronous uploads, first", "")                               \
    X(19, FontUpdate, "after the frame's loading work", "text rendering: per-frame font update")             \
    X(20, ParticleSystemUpdate, "before LateUpdate", "particle systems: update")                             \
    X(21, ParticleSystemSecondPass, "after the rendering-state hooks", "particle systems: second pass")      \
    X(22, LegacyParticleUpdate, "after the audio update", "legacy particles: update")                        \
    X(23, DirectorUpdate, "after Update", "director: phase 2")                                               \
    X(24, DirectorLateUpdate, "after LateUpdate", "director: phase 5")                                       \
    X(25, DirectorFixedUpdate, "fixed step after FixedUpdate", "director: phase 0")                          \
    X(26, DirectorBeforeAnimation, "before the animation update, first", "director: phase 3")                \
    X(27, DirectorAfterAnimation, "after the animation update", "director: phase 4")                         \
    X(28, DirectorFixedLate, "fixed step before its delayed calls", "director: phase 1")                     \
    X(29, DirectorRender, "with a valid device, after the audio render notice", "director: phase 6")         \
    X(30, DirectorPrepareFrame, "before the fixed-step loop", "director: frame preparation")                 \
    X(31, DirectorPrepareFixedStep, "fixed step, first", "director: fixed-step preparation")                 \
    X(32, WindUpdate, "ahead of Update, after slot 0", "wind zones: parameters from the current time")       \
    X(33, GlobalIlluminationUpdate, "after the pending renderers", "global illumination: update")            \
    X(34, BeforeMainThreadJobsFirst, "before the main-thread jobs, first", "")                               \
    X(35, BeforeMainThreadJobsSecond, "before the main-thread jobs, second", "")                             \
    X(36, AfterNetworkUpdate, "after the network update, when playing", "")                                  \
    X(37, BeforeFixedPhysics, "fixed step before physics", "")                                               \
    X(38, AfterLateUpdate, "after LateUpdate", "")                                                           \
    X(39, AfterRecursionCheck, "right after the recursion check", "")                                        \
    X(40, AfterLateUpdateSecond, "after slot 38", "")                                                        \
    X(41, EndOfFrame, "end of frame, after its delayed calls", "")                                           \
    X(42, DisplayGUI, "per display, its immediate-mode GUI", "immediate-mode GUI: repaint")                  \
    X(43, GUIEvents, "before Update's script work", "immediate-mode GUI: event processing")

using PlayerLoopHook = void (*)();
using PlayerLoopDisplayHook = void (*)(int displayIndex);

namespace player_loop_detail
{
// Chooses the function type of a slot at compile time. The general case takes no argument, and a
// slot that passes something needs a specialisation, so a hook with the wrong signature fails to
// compile when it is stored.
template <int Slot>
struct HookType
{
    using type = PlayerLoopHook;
};
// Slot 13, DisplayRendered, runs once per display, so its hook is told which one. The number is
// written by hand and has to follow the slot if the list is ever renumbered.
template <>
struct HookType<13>
{
    using type = PlayerLoopDisplayHook;
};
// Slot 42, DisplayGUI, gets the display index for the same reason and is tied to its number in the
// same way.
template <>
struct HookType<42>
{
    using type = PlayerLoopDisplayHook;
};
} // namespace player_loop_detail

// The slot numbers as plain integers. The enumeration is unscoped, so a value converts to int
// without a cast.
enum PlayerLoopHookSlot : int
{
// Only the slot and the name are used; the place and the filler serve the reader of the list.
// X(19, FontUpdate, ...) becomes kHookFontUpdate = 19.
#define ORVEX_PLAYER_LOOP_HOOK_SLOT(slot, name, place, filler) kHook##name = slot,
    ORVEX_PLAYER_LOOP_HOOKS(ORVEX_PLAYER_LOOP_HOOK_SLOT)
#undef ORVEX_PLAYER_LOOP_HOOK_SLOT
        kPlayerLoopHookCount
};

// Zero at start; a module writes its slots once while it initialises.
struct PlayerLoopHookTable
{
// Each entry becomes a field that starts null, with its type picked by slot number: entry 13 gives
// void (*DisplayRendered)(int), entry 19 gives void (*FontUpdate)(). Fields are laid out in list
// order, so a field's position equals its slot number only while the list stays sorted.
#define ORVEX_PLAYER_LOOP_HOOK_FIELD(slot, name, place, filler)                                              \
    player_loop_detail::HookType<slot>::type name = nullptr;
    ORVEX_PLAYER_LOOP_HOOKS(ORVEX_PLAYER_LOOP_HOOK_FIELD)
#undef ORVEX_PLAYER_LOOP_HOOK_FIELD
};
// The count has no value of its own and so is one more than the last entry's slot, here 43 + 1.
// Appending a hook means raising the 44 in both assertions.
static_assert(kPlayerLoopHookCount == 44);
// This one counts fields, where the one above looks only at the last slot number. An entry
// repeated in the middle of the list would leave the last slot at 43 but make the table 45
// pointers long. It also requires both hook types to have the same size.
static_assert(sizeof(PlayerLoopHookTable) == 44 * sizeof(PlayerLoopHook));

// Defined here so that the modules below the player, which fill the slots,
// need not link the player library.
inline PlayerLoopHookTable& GetPlayerLoopHookTable()
{
    // A static local of an inline function is one object for all the source files linked into a
    // program, so modules and loop see the same table.
    static PlayerLoopHookTable table;
    return table;
}
