#pragma once

// The keys the run's code shows around a run: the launch's messages, the
// tutorial's captions and the run messages' words.

#include "game/common/ShownKey.h"

namespace Game::RunTextKeys
{
// The launch's message popup: the first launch's welcome, the gift and the
// caption of both.
inline constexpr char kWelcomeKey[] = "ui.launch.welcome";
inline constexpr char kGiftKey[] = "ui.launch.gift";
inline constexpr char kLaunchCaptionKey[] = "ui.launch.caption";
// The tutorial's praise for a step done and its closing caption.
inline constexpr char kPraiseKey[] = "tutorial.praise";
inline constexpr char kDoneKey[] = "tutorial.done";
// The close of the hint that follows the tutorial to its first junction,
// and the turn hint's words at the first environment fork.
inline constexpr char kAfterTutorialDoneKey[] = "tutorial.after.done";
inline constexpr char kTurnHintKey[] = "hint.turn";
// The run messages' words.
inline constexpr char kDistanceSuffixKey[] = "run.message.distance_suffix";
inline constexpr char kWorldEventKey1[] = "run.message.world_event_1";
inline constexpr char kWorldEventKey6[] = "run.message.world_event_6";
inline constexpr char kForkPrefixKey[] = "run.message.fork_prefix";
inline constexpr char kForkUnsetKey[] = "run.message.fork_unset";
inline constexpr char kForkSetKey[] = "run.message.fork_set";

inline constexpr ShownKey kShownKeys[] = {kWelcomeKey,        kGiftKey,        kLaunchCaptionKey, kPraiseKey,
                                          kDoneKey,           kDistanceSuffixKey, kWorldEventKey1, kWorldEventKey6,
                                          kForkPrefixKey,     kForkUnsetKey,   kForkSetKey,
                                          kAfterTutorialDoneKey, kTurnHintKey};
} // namespace Game::RunTextKeys
