#pragma once

// Runs one AnimatorPoseJob on whichever thread the skin schedules it: the
// animator's skeleton pose (its write-back's matrices, else a pose made for
// the job) becomes the job's matrices, then the job is freed. The animation
// module installs it for the skinning library while the module lives.
void SkinningPoseCallback(void* job);
