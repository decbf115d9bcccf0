/*
 * Defines a list of name and function pairs that another macro turns into code. The user passes a
 * two-argument macro as X and gets one expansion per pair, so one list can serve several kinds of
 * generated code. Nothing is generated until the list macro is used.
 */
#pragma once

// The internal calls of the director library, which the scripting bridge below
// it cannot name: X(name, native function), as in Runtime/Mono/InternalCallList.h.

#include "Runtime/Director/PlayableInternalCalls.h"

// Ends in :: because the method name follows as a second literal and the compiler joins the two:
// with "get_time" the full name is OrvexEngine.Experimental.Director.Playable::get_time.
#define ORVEX_DIRECTOR_PLAYABLE "OrvexEngine.Experimental.Director.Playable::"
// The expansions follow one another with no separator, so X has to supply its own comma or
// semicolon. Each row but the last needs its trailing backslash, or the list ends there.
#define ORVEX_DIRECTOR_INTERNAL_CALLS(X)                                                                     \
    X(ORVEX_DIRECTOR_PLAYABLE "GenerateUniqueId", PlayableGenerateUniqueId)                                  \
    X(ORVEX_DIRECTOR_PLAYABLE "InstantiateEnginePlayable", PlayableInstantiateEnginePlayable)                \
    X(ORVEX_DIRECTOR_PLAYABLE "ReleaseEnginePlayable", PlayableReleaseEnginePlayable)                        \
    X(ORVEX_DIRECTOR_PLAYABLE "GetUniqueIDInternal", PlayableGetUniqueIDInternal)                            \
    X(ORVEX_DIRECTOR_PLAYABLE "ConnectInternal", PlayableConnectInternal)                                    \
    X(ORVEX_DIRECTOR_PLAYABLE "DisconnectInternal", PlayableDisconnectInternal)                              \
    X(ORVEX_DIRECTOR_PLAYABLE "SetInputWeightInternal", PlayableSetInputWeightInternal)                      \
    X(ORVEX_DIRECTOR_PLAYABLE "GetInputWeightInternal", PlayableGetInputWeightInternal)                      \
    X(ORVEX_DIRECTOR_PLAYABLE "get_time", PlayableGetTime)                                                   \
    X(ORVEX_DIRECTOR_PLAYABLE "set_time", PlayableSetTime)                                                   \
    X(ORVEX_DIRECTOR_PLAYABLE "get_state", PlayableGetState)                                                 \
    X(ORVEX_DIRECTOR_PLAYABLE "set_state", PlayableSetState)                                                 \
    X(ORVEX_DIRECTOR_PLAYABLE "get_inputCount", PlayableGetInputCount)                                       \
    X(ORVEX_DIRECTOR_PLAYABLE "get_outputCount", PlayableGetOutputCount)                                     \
    X(ORVEX_DIRECTOR_PLAYABLE "GetInput", PlayableGetInput)                                                  \
    X(ORVEX_DIRECTOR_PLAYABLE "GetOutput", PlayableGetOutput)                                                \
    X(ORVEX_DIRECTOR_PLAYABLE "GetInputs", PlayableGetInputs)                                                \
    X(ORVEX_DIRECTOR_PLAYABLE "GetOutputs", PlayableGetOutputs)                                              \
    X(ORVEX_DIRECTOR_PLAYABLE "ClearInputs", PlayableClearInputs)

// Adds them to the internal-call table; start-up calls it with the player's.
void RegisterDirectorInternalCalls();
