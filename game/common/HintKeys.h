#pragma once

// The keys the one-time hints show: the store's hints by kind (the popup
// kinds 0 to 3) under one title, and the question of the store hint.

#include "game/common/ServerNames.h"
#include "game/common/ShownKey.h"

namespace Game::HintKeys
{
inline constexpr const char* kHintKeys[4] = {"hint.store.powerups", "hint.store.upgrades", "hint.store.items",
                                             "hint.store.bought"};
inline constexpr char kHintTitleKey[] = "hint.title";
// The question, then the answers it shares with the restore offer.
inline constexpr const char* kStoreHintKeys[3] = {"hint.store.question", kRestoreYesKey, kRestoreNoKey};

inline constexpr ShownKey kShownKeys[] = {kHintKeys[0], kHintKeys[1], kHintKeys[2], kHintKeys[3], kHintTitleKey,
                                          kStoreHintKeys[0]};
} // namespace Game::HintKeys
