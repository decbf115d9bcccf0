#pragma once

// The game console's texts: its command names, messages and captions, the
// scenes it loads, the configuration keys it writes and reads, the bundle
// and tuning-mode names its commands choose among, the two services its
// HUD switch turns off, and the menu's entries. The language codes are
// those of LanguageNames.h.

#include <array>
#include <cstddef>

namespace Game
{
// The scene `reload` loads and the one the environment commands load: two
// names, both the game's one scene in the shipped content, by the name the
// build settings know it by (its file "level0" holds "Assets/Scenes/Game").
inline constexpr char kDebugReloadSceneName[] = "Game";
inline constexpr char kDebugGameSceneName[] = "Game";

inline constexpr char kDebugUserIdKey[] = "debug.userId";

// `bundle`'s names: index k loads the environment bundle under key k + 2.
inline constexpr std::array<const char*, 3> kDebugBundleNames{{"two", "three", "four"}};
inline constexpr int kDebugBundleFirstKey = 2;

// `tuning`'s mode names, each setting one of the run's pickup chances.
inline constexpr std::array<const char*, 5> kDebugTuningModes{
    {"boost", "coinbag", "guard", "magnet", "multiplier"}};

// The services `hudoff` disables, by their registration names.
inline constexpr std::array<const char*, 2> kDebugHudOffServices{{"RunMessagePopup", "Game.ScoreBoard"}};

namespace DebugText
{
inline constexpr char kLoadTimesCaption[] = "Environment load times: ";
inline constexpr char kReloaded[] = "Reloading the scene";
inline constexpr char kRich[] = "Rich: 1000000 coins, 500 gems";
inline constexpr char kPoor[] = "Poor: no coins, no gems";
inline constexpr char kSaveReset[] = "Save reset";
inline constexpr char kNoRegistry[] = "No state registry in the scene";
inline constexpr char kJumpUsage[] = "Usage: jump ENVIRONMENT [DISTANCE]";
inline constexpr char kJumpDuringRun[] = "No jump while a run is under way";
inline constexpr char kJumpUnknownPrefix[] = "No environment named '";
inline constexpr char kJumpUnknownSuffix[] = "'";
inline constexpr char kJumpToCurrent[] = "Already in that environment";
inline constexpr char kJumping[] = "Jumping";
inline constexpr char kLanguageUsage[] = "Usage: language CODE";
inline constexpr char kBundleUsage[] = "Usage: bundle NAME";
inline constexpr char kCrash[] = "Raising a null reference";
inline constexpr char kThrow[] = "Throwing an exception";
inline constexpr char kThrownMessage[] = "Thrown from the debug console";
inline constexpr char kPlatformA[] = "Platform hook B called";
inline constexpr char kPlatformB[] = "Platform hook A called";
inline constexpr char kPlatformC[] = "Platform hook C called";
inline constexpr char kPlatformE[] = "Platform hook with text called";
inline constexpr char kPlatformEUsage[] = "Usage: platforme WORD";
inline constexpr char kNoPlatformText[] = "No platform text";
inline constexpr char kNoUserId[] = "No user id";
inline constexpr char kLoggingIn[] = "Logging in";
inline constexpr char kOffline[] = "No network: not logging in";
inline constexpr char kAllObjectives[] = "Every objective done";
inline constexpr char kNoObjectives[] = "No objective done";
inline constexpr char kMissionsFinished[] = "Every mission finished";
inline constexpr char kMissionPrefix[] = "Mission ";
inline constexpr char kMissionSuffix[] = " finished";
inline constexpr char kCharged[] = "Power meter charged";
inline constexpr char kUnknownTuningMode[] = "Unknown tuning mode";
inline constexpr char kObjectivesAdded[] = "Objectives added";
inline constexpr char kAchievementsReset[] = "Achievements reset";
inline constexpr char kDeviceIdCaption[] = "Device id: ";
inline constexpr char kIdsSecondCaption[] = "\n";
inline constexpr char kRemoteTextCaption[] = "Remote text: ";
inline constexpr char kEchoCaption[] = "Echo: ";
inline constexpr char kEchoUsage[] = "Usage: echo WORD";

// The environment commands' messages, env0 to env4.
inline constexpr std::array<const char*, 5> kEnvironmentChosen{
    {"Environment 0 chosen", "Environment 1 chosen", "Environment 2 chosen", "Environment 3 chosen",
     "Environment 4 chosen"}};

// The menu's title, page caption, page buttons and the text between an
// entry's command and its argument.
inline constexpr char kMenuTitle[] = "Debug menu";
inline constexpr char kMenuPageCaption[] = "Page ";
inline constexpr char kMenuPrevious[] = "<";
inline constexpr char kMenuNext[] = ">";
inline constexpr char kMenuSeparator[] = " ";
} // namespace DebugText

struct DebugMenuEntry
{
    const char* label;
    const char* argument;
};

// The menu, ten entries a page.
inline constexpr std::array<DebugMenuEntry, 40> kDebugMenuEntries{{
    {"restart", ""},
    {"reload", ""},
    {"setint", "track.environment 1"},
    {"rich", ""},
    {"poor", ""},
    {"charge", ""},
    {"msg0", "hello from debug"},
    {"allobjectives", ""},
    {"noobjectives", ""},
    {"finishmissions", ""},
    {"token", ""},
    {"limits", ""},
    {"score", ""},
    {"tuning", kDebugTuningModes[0]},
    {"tuning", kDebugTuningModes[1]},
    {"tuning", kDebugTuningModes[2]},
    {"tuning", kDebugTuningModes[3]},
    {"tuning", kDebugTuningModes[4]},
    {"hudoff", ""},
    {"commands", ""},
    {"ids", ""},
    {"userid", ""},
    {"pushtoken", ""},
    {"platformd", ""},
    {"resetsave", ""},
    {"msg0b", "a large debug message"},
    {"msg1", "a second debug message"},
    {"env0", ""},
    {"env1", ""},
    {"env2", ""},
    {"env3", ""},
    {"env4", ""},
    {"objectivesa", ""},
    {"objectivesb", ""},
    {"objectivesc", ""},
    {"login", ""},
    {"platforma", ""},
    {"platformb", ""},
    {"platformc", ""},
    {"resetachievements", ""},
}};
inline constexpr int kDebugMenuPageSize = 10;
} // namespace Game
