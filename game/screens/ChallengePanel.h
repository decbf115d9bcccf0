#pragma once

#include "game/common/ScreenNames.h"

// ChallengePanel: the game-over screen's challenge page. The current
// challenges (up to three) slide in as cards, each card's bar grows from the
// progress saved before the run to the current one, and each completed
// challenge gets its tick and stamp, is recorded once in the player's
// progress and pays its reward through the screen's reward popup; then the
// progress is saved and the level page follows.

#include "game/data/ChallengeDefinition.h"
#include "game/data/GameLogger.h"
#include "platform/brisol/DateTime.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/TimeSpan.h"
#include "platform/brisol/List.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Vector3.h"
#include "toolkit/TweenColor.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITextLabel.h"

#include <memory>
#include <string>

namespace Game
{
class ItemCard;

class ChallengePanel : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ChallengePanel, OrvexEngine::MonoBehaviour)

public:
    static constexpr char kChallengeKey[] = "challenge";
    static constexpr char kForceCompletionKey[] = "ui.forceChallenges";
    static constexpr char kAchievementSeparator[] = ".";
    static constexpr const char* kRewardTitleKey = ScreenNames::kChallengeRewardKey;
    static constexpr char kRewardEvent[] = "ChallengeReward";
    static constexpr char kRewardValue[] = "Granted";
    static constexpr char kKeySeparator[] = ",";
    static constexpr char kExpiredText[] = "00:00:00:00";
    static constexpr char kCountdownSeparator[] = ":";
    static constexpr char kTickSprite[] = "tick";
    // The whoosh under the first card, a moment into the slide-in.
    static constexpr int32_t kSlideSound = 33;
    static constexpr float kSlideSoundDelay = 0.1f;
    using ObjectList = brisol::List<brisol::Ref<OrvexEngine::GameObject>>;
    using SpriteList = brisol::List<brisol::Ref<Toolkit::UISprite>>;
    using ChallengeList = brisol::List<brisol::Ref<ChallengeDefinition>>;

    void ctor();
    void Show();
    void BindCards();
    void ParkCard(brisol::Ref<OrvexEngine::GameObject> card);
    void RefreshCard(int32_t i);
    // Records a complete challenge (once) and fades its stamp in; none when
    // it is not complete or there is no such challenge.
    brisol::Ref<Toolkit::TweenColor> CompleteChallenge(int32_t i);
    brisol::Ref<ChallengeDefinition> GetChallenge(int32_t i);
    brisol::Ref<Toolkit::TweenPosition> SlideIn(brisol::Ref<OrvexEngine::GameObject> card);
    brisol::Ref<Toolkit::TweenPosition> SlideOut(brisol::Ref<OrvexEngine::GameObject> card);
    // Back at the first stamp's place, at its full size.
    void ResetCard(brisol::Ref<OrvexEngine::GameObject> card);
    void ShakeObject(brisol::Ref<OrvexEngine::Component> component);
    // Card i's tick shows while its challenge's requirement is met.
    void ShowTick(int32_t i);
    void PlaySlideSound();
    static brisol::Ref<Toolkit::TweenColor> FadeStamp(brisol::Ref<OrvexEngine::GameObject> stamp, bool show);
    static void GrantReward(brisol::Ref<ChallengeDefinition> entry);
    // The time the challenge set has left, counted on the UTC clock, once a
    // second while the page is up.
    void StartCountdown(brisol::DateTime end);
    void CountdownTick();
    // Days, hours, minutes and seconds, two digits each; the expired text for
    // a span of zero or less.
    static std::string FormatRemaining(brisol::TimeSpan span);
    static GameLogger& Logger();

    brisol::Ref<ObjectList> cards;
    brisol::Ref<ObjectList> stamps;
    brisol::Ref<SpriteList> ticks;
    // Parts of the page that come alive with the presentation.
    brisol::Ref<OrvexEngine::Behaviour> presentBehaviour1;
    brisol::Ref<OrvexEngine::Behaviour> presentBehaviour2;
    OrvexEngine::Vector3 homePosition{};
    float slideTime = 0.1f;
    float offscreenX = 800.0f;
    float slideTargetX = 10.0f;
    brisol::Ref<ChallengeList> challenges;
    brisol::Ref<Toolkit::UITextLabel> countdownLabel;
    brisol::DateTime expiry{};
    int32_t lastSecond = -1;

private:
    brisol::Ref<brisol::IEnumerator> PresentCoroutine();
    brisol::Ref<brisol::IEnumerator> SlideInCoroutine();
    brisol::Ref<ItemCard> Card(int32_t i);
    brisol::Ref<OrvexEngine::GameObject> Stamp(int32_t i);
    brisol::Ref<Toolkit::UISprite> Tick(int32_t i);
};
} // namespace Game
