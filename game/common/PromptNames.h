#pragma once

// The fixed texts of the start-up prompts: the preferences that count the
// player's refusals, the children the prompts find by path, the marker of an
// interrupted download, the rating prompt's settings and the keys they show.

#include "game/common/ShownKey.h"

#include <cstdint>

namespace Game::PromptNames
{
// Refusals so far, one counter per prompt; never reset by the prompts.
inline constexpr char kEnvironmentDeclinesKey[] = "ui_environment_pack_declines";
inline constexpr char kAtlasDeclinesKey[] = "ui_atlas_pack_declines";
inline constexpr char kLanguageDeclinesKey[] = "ui_language_pack_declines";
inline constexpr int32_t kMaxOffers = 5;

// The environment prompt's offer label, below the prompt's root.
inline constexpr char kOfferLabelPath[] = "Content/Message/Label";
// "{0}" is the offered environment's name.
inline constexpr char kEnvironmentOfferKey[] = "ui.prompt.environment.offer";

// A file of the persistent data folder whose name holds this was left by a
// download that did not finish.
inline constexpr char kInterruptedDownloadMarker[] = ".partial-download";

// The rating prompt: how many launches and hours apart the plugin asks, its
// texts and the store page it opens.
inline constexpr char kReviewLaunchCountKey[] = "review.launchCount";
inline constexpr int32_t kDefaultReviewLaunchCount = 5;
inline constexpr char kReviewHoursKey[] = "review.hoursBetweenPrompts";
inline constexpr int32_t kDefaultReviewHours = 24;
inline constexpr char kReviewTitleKey[] = "ui.prompt.review.title";
inline constexpr char kReviewMessageKey[] = "ui.prompt.review.message";
inline constexpr char kReviewLaterKey[] = "ui.prompt.review.later";
inline constexpr char kReviewRateKey[] = "ui.prompt.review.rate";
inline constexpr char kReviewNeverKey[] = "ui.prompt.review.never";
inline constexpr char kStoreAddressFormat[] = "https://store.bilm.example/app/{0}?action=review";
inline constexpr char kStoreIdentifier[] = "bilm-runner";

inline constexpr ShownKey kShownKeys[] = {kEnvironmentOfferKey, kReviewTitleKey,  kReviewMessageKey,
                                          kReviewLaterKey,      kReviewRateKey,   kReviewNeverKey};
} // namespace Game::PromptNames
