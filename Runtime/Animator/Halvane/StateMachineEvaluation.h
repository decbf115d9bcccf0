#pragma once

#include "Runtime/Animator/Halvane/StateMachineConstant.h"
#include "Runtime/Animator/Halvane/StateMachineRecords.h"

// One frame of one state machine: advances its current state (and the next
// one during a transition), tests transitions in their fixed order, resolves
// junctions of nested machines, starts, advances, interrupts and ends
// transitions, marks the triggers it consumes, and drives the motion-set
// sub-graphs through the output's graph. It never samples a clip.
namespace halvane::animation
{
// Needs the output's graph, the input's values and the workspace's layout;
// without a messages record no transition is tested.
void EvaluateStateMachine(const StateMachineConstant& constant, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory,
                          StateMachineWorkspace& workspace);

// True once a behaviour handler destroyed or replaced the controller: its
// update stops at once.
bool IsSenderInvalid(const StateMachineInput& input);
} // namespace halvane::animation
