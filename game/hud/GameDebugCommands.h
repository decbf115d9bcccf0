#pragma once

// The game console's commands, by group. Each takes the whole trimmed
// command line, writes its outcome into the console text and tells whether
// it did its work.

#include "platform/brisol/String.h"

namespace Game::DebugCommands
{
using brisol::Ref;

// The run, the scene and the runner (GameDebugCommandsRun.cpp).
bool Restart(Ref<brisol::String> line);
bool Reload(Ref<brisol::String> line);
bool Env0(Ref<brisol::String> line);
bool Env1(Ref<brisol::String> line);
bool Env2(Ref<brisol::String> line);
bool Env3(Ref<brisol::String> line);
bool Env4(Ref<brisol::String> line);
bool Jump(Ref<brisol::String> line);
bool LoadTimes(Ref<brisol::String> line);
bool Charge(Ref<brisol::String> line);
bool Score(Ref<brisol::String> line);
bool Coins(Ref<brisol::String> line);
bool Distance(Ref<brisol::String> line);
bool Tuning(Ref<brisol::String> line);
bool Limits(Ref<brisol::String> line);
bool HudOff(Ref<brisol::String> line);
bool Msg0(Ref<brisol::String> line);
bool Msg0b(Ref<brisol::String> line);
bool Msg1(Ref<brisol::String> line);

// The player's record (GameDebugCommandsRecord.cpp).
bool Rich(Ref<brisol::String> line);
bool Poor(Ref<brisol::String> line);
bool ResetSave(Ref<brisol::String> line);
bool AllObjectives(Ref<brisol::String> line);
bool NoObjectives(Ref<brisol::String> line);
bool ObjectivesA(Ref<brisol::String> line);
bool ObjectivesB(Ref<brisol::String> line);
bool ObjectivesC(Ref<brisol::String> line);
bool FinishMissions(Ref<brisol::String> line);
bool FinishMission(Ref<brisol::String> line);
bool Token(Ref<brisol::String> line);

// Languages, bundles, the platform and raised errors
// (GameDebugCommandsPlatform.cpp).
bool Language(Ref<brisol::String> line);
bool Bundle(Ref<brisol::String> line);
bool Crash(Ref<brisol::String> line);
bool Throw(Ref<brisol::String> line);
bool PlatformA(Ref<brisol::String> line);
bool PlatformB(Ref<brisol::String> line);
bool PlatformC(Ref<brisol::String> line);
bool PlatformD(Ref<brisol::String> line);
bool PlatformE(Ref<brisol::String> line);
bool UserId(Ref<brisol::String> line);
bool Login(Ref<brisol::String> line);
bool ResetAchievements(Ref<brisol::String> line);
bool Ids(Ref<brisol::String> line);
bool Echo(Ref<brisol::String> line);
bool PushToken(Ref<brisol::String> line);
} // namespace Game::DebugCommands
