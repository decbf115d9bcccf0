#pragma once

// The player's pause state: 0 running, 2 paused (1 is a request that never
// overrides a pause).
enum PlayerPauseState : int
{
    kPlayerRunning = 0,
    kPlayerPauseRequested = 1,
    kPlayerPaused = 2,
};

// Changes nothing for the current state, for 1 while paused, or before the
// build settings exist. Otherwise the next frame steps by the nominal time
// instead of the time spent paused, pausing releases the cursor, and with
// `notify` the pause callbacks hear whether the player is now paused.
void SetPlayerPauseState(int state, bool notify);
// 0 until first set.
int GetPlayerPauseState();
