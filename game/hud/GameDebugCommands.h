#pragma once

// The game console's commands, by group. Each takes the whole trimmed
// command line, writes its outcome into the console text and tells whether
// it did its work.

#include <string>

namespace Game::DebugCommands
{
// The run, the scene and the runner (GameDebugCommandsRun.cpp).
bool Restart(const std::string& line);
bool Reload(const std::string& line);
bool Env0(const std::string& line);
bool Env1(const std::string& line);
bool Env2(const std::string& line);
bool Env3(const std::string& line);
bool Env4(const std::string& line);
bool Jump(const std::string& line);
bool Charge(const std::string& line);
bool Score(const std::string& line);
bool Coins(const std::string& line);
bool Distance(const std::string& line);
bool Tuning(const std::string& line);
bool Limits(const std::string& line);
bool HudOff(const std::string& line);
bool Msg0(const std::string& line);
bool Msg0b(const std::string& line);
bool Msg1(const std::string& line);

// The player's record (GameDebugCommandsRecord.cpp).
bool Rich(const std::string& line);
bool Poor(const std::string& line);
bool ResetSave(const std::string& line);
bool AllObjectives(const std::string& line);
bool NoObjectives(const std::string& line);
bool ObjectivesA(const std::string& line);
bool ObjectivesB(const std::string& line);
bool ObjectivesC(const std::string& line);
bool FinishMissions(const std::string& line);
bool FinishMission(const std::string& line);
bool Token(const std::string& line);

// Languages, bundles, the platform and raised errors
// (GameDebugCommandsPlatform.cpp).
bool Language(const std::string& line);
bool Bundle(const std::string& line);
bool Crash(const std::string& line);
bool Throw(const std::string& line);
bool PlatformA(const std::string& line);
bool PlatformB(const std::string& line);
bool PlatformC(const std::string& line);
bool PlatformD(const std::string& line);
bool PlatformE(const std::string& line);
bool UserId(const std::string& line);
bool Login(const std::string& line);
bool ResetAchievements(const std::string& line);
bool Ids(const std::string& line);
bool Echo(const std::string& line);
bool PushToken(const std::string& line);
} // namespace Game::DebugCommands
