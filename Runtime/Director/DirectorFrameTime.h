#pragma once

// The clock values the director reads from the player, which installs the
// source at start-up (it sits above this library).
struct DirectorFrameTime
{
    float deltaTime = 0.0f;     // scaled
    float realDeltaTime = 0.0f; // unscaled wall time since the previous frame
    float fixedDeltaTime = 0.0f;
    float timeScale = 1.0f;
};

using DirectorFrameTimeSource = DirectorFrameTime (*)();

void SetDirectorFrameTimeSource(DirectorFrameTimeSource source);
// Without a source time stands still.
DirectorFrameTime GetDirectorFrameTime();
