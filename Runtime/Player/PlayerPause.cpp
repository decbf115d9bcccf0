/*
 * Switches the pause state and passes each accepted change on to the clock, the cursor, the audio
 * and the pause callbacks, in that order.
 */
#include "Runtime/Player/PlayerPause.h"

#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Modules/IAudio.h"
#include "Runtime/PlatformEntry/ScreenManager.h"
#include "Runtime/Player/PlayerState.h"
#include "Runtime/Player/TimeManager.h"

void SetPlayerPauseState(int state, bool notify)
{
    int& current = GetPlayerState().pauseState;
    if (state == current || (state == kPlayerPauseRequested && current == kPlayerPaused))
        return;
    if (GetBuildSettings() == nullptr)
        return;
    if (TimeManager* time = GetTimeManager())
        time->ResetAfterPause();
    // A mere request (1) leaves the cursor alone, and below it reaches audio as "not paused" and
    // no callbacks.
    if (state == kPlayerPaused)
    {
        if (ScreenManager* screen = GetScreenManager())
        {
            screen->SetCursorInsideWindow(false);
            screen->SetAllowCursorLock(false);
        }
    }
    // Stored before the callbacks run, so one that asks for the pause state gets the new value.
    current = state;
    if (IAudio* audio = GetIAudio())
        audio->SetApplicationPause(state == kPlayerPaused);
    if (notify && (state == kPlayerRunning || state == kPlayerPaused))
        GetGlobalCallbacks().playerPauseChanged.Invoke(state == kPlayerPaused);
}

int GetPlayerPauseState()
{
    return GetPlayerState().pauseState;
}
