#pragma once

// Poses of interpolating bodies between fixed steps: once per frame a body
// shows a blend of its poses before and after the last step (interpolate)
// or its last pose carried on by its velocities (extrapolate); the first
// fixed step of the next frame puts the simulated pose back first.
void InterpolateRigidbodies();
void ResetInterpolatedPoses();
// Before a step: remembers the poses interpolation starts from.
void RecordPosesBeforeStep();
