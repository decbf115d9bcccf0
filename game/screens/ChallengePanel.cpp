/*
 * Plays the challenge review card by card: bind, park off screen, slide in, animate the progress,
 * stamp the complete ones and pay their rewards. Showing the panel does the set-up at once, then
 * starts a coroutine that runs the timed steps in order and ends with a save and the level page.
 * Card, stamp, tick and challenge share one index, so their lists must be in the same order. The
 * challenges are the cache's own objects, shared with the challenge lists, so a temporary change
 * to one has to be undone.
 */
#include "game/screens/ChallengePanel.h"

#include "game/data/ChallengeCache.h"
#include "game/data/ContentManager.h"
#include "game/data/GameConfig.h"
#include "game/data/LocalizationService.h"
#include "game/data/ServiceRegistry.h"
#include "game/data/StateRecord.h"
#include "game/hud/PowerUpPanel.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/ItemCard.h"
#include "game/screens/StatusBar.h"
#include "game/screens/RewardCredit.h"
#include "game/screens/UIManager.h"
#include "game/services/AnalyticsFacade.h"
#include "game/services/GameAudio.h"
#include "game/services/NativeInfo.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/Transform.h"
#include "scriptapi/YieldInstruction.h"
#include "toolkit/UIWidget.h"
#include "tween/TweenLibrary.h"

namespace Game
{
using OrvexEngine::Vector3;
using Tween::TweenLibrary;

namespace
{
brisol::Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.c_str());
}

brisol::Ref<ObjectiveDefinition> FirstGoal(const brisol::Ref<ChallengeDefinition>& entry)
{
    // Just the first goal drives the progress animation. A challenge without goals gives null, and
    // RefreshCard then leaves its card alone.
    if (!entry || !entry->Goals || entry->Goals->get_Count() == 0)
        return nullptr;
    return entry->Goals->get_Item(0);
}

// The power-up panel's item slot of an item reward kind (3 to 7).
int32_t ItemSlotOfReward(int32_t kind)
{
    // The slots do not follow the order of the kinds: kind 7 takes slot 1 and moves 4, 5 and 6 to
    // slots 2, 3 and 4, so kind - 3 would pick the wrong item.
    switch (kind)
    {
    case 3: return 0;
    case 7: return 1;
    case 4: return 2;
    case 5: return 3;
    case 6: return 4;
    default: return -1;
    }
}

brisol::Ref<GameOverScreen> Screen()
{
    // Looked up afresh on each call; without a manager the result is null, which the callers test
    // for.
    const brisol::Ref<UIManager> manager = *UIManager::Instance;
    return manager ? manager->screen4 : nullptr;
}
} // namespace

BRISOL_REGISTER(ChallengePanel, "Bilm", "Game")
void ChallengePanel::Bind(brisol::ClassBuilder<ChallengePanel>& c)
{
    c.Field("cards", &ChallengePanel::cards);
    c.Field("stamps", &ChallengePanel::stamps);
    c.Field("ticks", &ChallengePanel::ticks);
    c.Field("presentBehaviour1", &ChallengePanel::presentBehaviour1);
    c.Field("presentBehaviour2", &ChallengePanel::presentBehaviour2);
    c.Field("slideTime", &ChallengePanel::slideTime);
    c.Field("offscreenX", &ChallengePanel::offscreenX);
    c.Field("slideTargetX", &ChallengePanel::slideTargetX);
    c.Field("countdownLabel", &ChallengePanel::countdownLabel);
    c.Method<&ChallengePanel::Show>("Show");
    // The Invoke calls find CountdownTick and PlaySlideSound by these strings, so a name changed
    // here has to be changed there too.
    c.Method<&ChallengePanel::CountdownTick>("CountdownTick");
    c.Method<&ChallengePanel::PlaySlideSound>("PlaySlideSound");
    c.Method<&ChallengePanel::SlideOut>("SlideOut");
    c.Method<&ChallengePanel::ResetCard>("ResetCard");
    c.Method<&ChallengePanel::ShakeObject>("ShakeObject");
    c.Method<&ChallengePanel::ShowTick>("ShowTick");
}

void ChallengePanel::ctor()
{
    // The lists exist from construction on, so the index helpers can ask for a count without a
    // null test.
    cards = brisol::New<ObjectList>();
    stamps = brisol::New<ObjectList>();
    ticks = brisol::New<SpriteList>();
    challenges = brisol::New<ChallengeList>();
}

GameLogger& ChallengePanel::Logger()
{
    static GameLogger logger("ChallengePanel");
    return logger;
}

brisol::Ref<ItemCard> ChallengePanel::Card(int32_t i)
{
    // One null covers an index out of range, an empty slot and an object without an ItemCard, so
    // callers need a single test.
    if (i < 0 || i >= cards->get_Count() || !cards->get_Item(i))
        return nullptr;
    return cards->get_Item(i)->GetComponent<ItemCard>();
}

brisol::Ref<OrvexEngine::GameObject> ChallengePanel::Stamp(int32_t i)
{
    return i >= 0 && i < stamps->get_Count() ? stamps->get_Item(i) : nullptr;
}

brisol::Ref<Toolkit::UISprite> ChallengePanel::Tick(int32_t i)
{
    return i >= 0 && i < ticks->get_Count() ? ticks->get_Item(i) : nullptr;
}

void ChallengePanel::Show()
{
    // Binding comes first because the coroutine started at the end reads the challenge list that
    // it fills.
    BindCards();
    if (const brisol::Ref<OrvexEngine::GameObject> first = Stamp(0))
        homePosition = first->get_transform()->get_localPosition();
    // Cards, stamps and ticks are put in their hidden state before the coroutine starts, so a
    // second showing does not begin with the marks of the last one.
    for (int32_t i = 0; i < 3; ++i)
    {
        if (i < cards->get_Count())
            ParkCard(cards->get_Item(i));
        if (const brisol::Ref<OrvexEngine::GameObject> stamp = Stamp(i))
        {
            if (const brisol::Ref<Toolkit::UIWidget> widget = stamp->GetComponent<Toolkit::UIWidget>())
                widget->set_alpha(0.0f);
            stamp->get_transform()->set_localScale(Vector3{0.0f, 0.0f, 0.0f});
        }
        if (const brisol::Ref<Toolkit::UISprite> tick = Tick(i))
            tick->set_enabled(false);
    }
    const brisol::Ref<UIManager> manager = *UIManager::Instance;
    if (manager && manager->statusBar)
        manager->statusBar->RefreshCounters();
    if (const brisol::Ref<GameOverScreen> screen = Screen())
        screen->SetSkipEnabled(true);
    StartCoroutine(PresentCoroutine());
}

void ChallengePanel::BindCards()
{
    // Starting from a new list means that a missing cache leaves no challenges from an earlier
    // showing; the coroutine then finds none to slide in or complete.
    challenges = brisol::New<ChallengeList>();
    const brisol::Ref<ContentManager> service = ServiceRegistry::Find<ContentManager>();
    if (service && service->DownloadCache && service->DownloadCache->MainChallenges)
    {
        for (const brisol::Ref<ChallengeDefinition>& entry : *service->DownloadCache->MainChallenges)
        {
            if (entry && challenges->get_Count() < 3)
                challenges->Add(entry);
        }
    }
    // The list is already cut to three, so this orders the cache's first three entries and does
    // not pick the three lowest levels. The order reached here is the card order from now on.
    ContentManager::SortByLevel(challenges);
    for (int32_t i = 0; i < challenges->get_Count(); ++i)
    {
        if (const brisol::Ref<ItemCard> card = Card(i))
            card->Bind(challenges->get_Item(i), Text(kChallengeKey));
        // The single countdown follows the first challenge after sorting; with no challenges, none
        // is started.
        if (i == 0)
            StartCountdown(challenges->get_Item(0)->EndDate);
    }
}

void ChallengePanel::StartCountdown(brisol::DateTime end)
{
    // The end time is kept, and each update works out the time left from the clock, so a late tick
    // does not make the countdown drift.
    expiry = end;
    const brisol::DateTime now = brisol::DateTime::get_UtcNow();
    lastSecond = now.get_Second();
    if (countdownLabel)
        countdownLabel->set_text(Text(FormatRemaining(expiry.Subtract(now))));
    Invoke(Text("CountdownTick"), 1.0f);
}

void ChallengePanel::CountdownTick()
{
    // An inactive panel or a missing label ends the countdown, since the next tick is armed only
    // at the end of this one. Showing the panel with a challenge starts it again.
    if (!get_gameObject()->get_active() || !countdownLabel)
        return;
    const brisol::DateTime now = brisol::DateTime::get_UtcNow();
    if (now.get_Second() == lastSecond)
        return;
    countdownLabel->set_text(Text(FormatRemaining(expiry.Subtract(now))));
    lastSecond = now.get_Second();
    Invoke(Text("CountdownTick"), 1.0f);
}

std::string ChallengePanel::FormatRemaining(brisol::TimeSpan span)
{
    // The divisions below would give negative parts for a span that has run out, so a fixed text
    // is shown from zero down.
    if (span.get_Ticks() <= 0)
        return kExpiredText;
    const auto two = [](int64_t number) {
        std::string digits = std::to_string(number);
        return digits.size() < 2 ? "0" + digits : digits;
    };
    const int64_t ticks = span.get_Ticks();
    // A span of 93784 seconds gives 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4 seconds,
    // shown as 01, 02, 03 and 04 with separators. The days have no modulus, so 120 days shows
    // three digits.
    return two(ticks / brisol::TimeSpan::kTicksPerDay) + kCountdownSeparator +
           two(ticks / brisol::TimeSpan::kTicksPerHour % 24) + kCountdownSeparator +
           two(ticks / brisol::TimeSpan::kTicksPerMinute % 60) + kCountdownSeparator +
           two(ticks / brisol::TimeSpan::kTicksPerSecond % 60);
}

void ChallengePanel::ParkCard(brisol::Ref<OrvexEngine::GameObject> card)
{
    if (!card)
        return;
    const Vector3 at = card->get_transform()->get_localPosition();
    // With a target of 0 and an offscreenX of 800 the card waits at -800, SlideIn brings it to 0
    // and SlideOut takes it on to 800. The card keeps its own height throughout.
    card->get_transform()->set_localPosition(Vector3{slideTargetX - offscreenX, at.y, 0.0f});
}

brisol::Ref<Toolkit::TweenPosition> ChallengePanel::SlideIn(brisol::Ref<OrvexEngine::GameObject> card)
{
    if (!card)
        return nullptr;
    const Vector3 at = card->get_transform()->get_localPosition();
    return Toolkit::TweenPosition::Begin(card, slideTime, Vector3{slideTargetX, at.y, 0.0f});
}

brisol::Ref<Toolkit::TweenPosition> ChallengePanel::SlideOut(brisol::Ref<OrvexEngine::GameObject> card)
{
    if (!card)
        return nullptr;
    const Vector3 at = card->get_transform()->get_localPosition();
    return Toolkit::TweenPosition::Begin(card, slideTime, Vector3{offscreenX, at.y, 0.0f});
}

void ChallengePanel::ResetCard(brisol::Ref<OrvexEngine::GameObject> card)
{
    if (!card)
        return;
    card->get_transform()->set_localPosition(homePosition);
    card->get_transform()->set_localScale(Vector3{1.0f, 1.0f, 1.0f});
}

void ChallengePanel::ShakeObject(brisol::Ref<OrvexEngine::Component> component)
{
    if (!component)
        return;
    // A shake of 0.2 seconds in world space, on x and y but not in depth.
    const Vector3 amount{0.02f, 0.02f, 0.0f};
    TweenLibrary::ShakePosition(component->get_gameObject(),
                                TweenLibrary::Hash("amount", amount, "time", 0.2f, "islocal", false));
}

void ChallengePanel::ShowTick(int32_t i)
{
    const brisol::Ref<Toolkit::UISprite> tick = Tick(i);
    if (!tick)
        return;
    tick->set_spriteName(Text(kTickSprite));
    const brisol::Ref<ItemCard> card = Card(i);
    // The answer comes from the card, so the card has to be bound first; PresentCoroutine calls
    // RefreshCard just before this. Without a card the tick stays hidden.
    tick->set_enabled(card && card->IsRequirementMet());
}

void ChallengePanel::PlaySlideSound()
{
    if (const brisol::Ref<GameAudio> audio = GameAudio::get_Instance())
        audio->PlaySound(kSlideSound, 1.0f, 1.0f);
}

brisol::Ref<ChallengeDefinition> ChallengePanel::GetChallenge(int32_t i)
{
    return i >= 0 && i < challenges->get_Count() ? challenges->get_Item(i) : nullptr;
}

// Replays the progress made since the snapshot: the card is bound with the old count, then
// animated to the present one. With 3 in the snapshot and 8 now, it starts at 3 and runs to 8; a
// challenge not in the snapshot starts at 0.
void ChallengePanel::RefreshCard(int32_t i)
{
    const brisol::Ref<ChallengeDefinition> entry = GetChallenge(i);
    const brisol::Ref<ObjectiveDefinition> goal = FirstGoal(entry);
    const brisol::Ref<ItemCard> card = Card(i);
    if (i > 2 || !goal || !card)
        return;
    const int32_t current = goal->count;
    int32_t saved = 0;
    const brisol::Ref<ContentManager> service = ServiceRegistry::Find<ContentManager>();
    if (service && service->ProgressSnapshot)
        service->ProgressSnapshot->TryGetValue(entry->ChallengeId, saved);
    goal->count = saved;
    card->shownProgress = -1;
    card->Bind(entry, Text(kChallengeKey));
    // The goal object is shared with the cache, so the real count has to be back before other code
    // reads it. No return or yield may come between the two writes.
    goal->count = current;
    card->AnimateProgress(current);
}

// Returns the stamp's tween for the caller to wait on. Null stands for no such challenge, an unmet
// one or a missing stamp, and PresentCoroutine then goes on to the next card without the reward
// step.
brisol::Ref<Toolkit::TweenColor> ChallengePanel::CompleteChallenge(int32_t i)
{
    if (i < 0 || i >= challenges->get_Count())
    {
        Logger().Warning("No challenge at card " + std::to_string(i) + " to complete");
        return nullptr;
    }
    const brisol::Ref<ChallengeDefinition> entry = challenges->get_Item(i);
    const brisol::Ref<ItemCard> card = Card(i);
    // RefreshCard bound the card with the snapshot's count, so it is bound again with the real one
    // before it is asked whether the requirement is met.
    if (card)
        card->Bind(entry, Text(kChallengeKey));
    const bool met = card ? card->IsRequirementMet() : false;
    // With the config flag set, an unmet challenge passes as well and is recorded like a met one.
    if (!met && !GameConfig::GetBool(kForceCompletionKey, false))
        return nullptr;
    // Shown again (back from the store), a complete challenge is already in
    // the lists: it counts once, as the level the list sets.
    const brisol::Ref<StateRecord> record = StateRegistry::Instance()->GetPlayerRecord();
    if (!record->CompletedObjectives->Contains(entry->ChallengeId))
    {
        record->CompletedObjectives->Add(entry->ChallengeId);
        if (entry->Title)
            record->RunObjectiveKeys->Add(entry->Title);
    }
    if (entry->AchievementPoints >= 1 && entry->Title)
    {
        // The id is the bundle identifier, the separator and the title, so it is the same at each
        // showing and the search below can recognise it.
        const brisol::Ref<brisol::String> id =
            Text(brisol::StringToUTF8(NativeInfo::GetBundleIdentifier().Get()) + kAchievementSeparator +
                 entry->Title->ToUTF8());
        bool pending = false;
        // The ids are compared by their text, because the one just built is a new string object
        // even when an equal one is already waiting.
        for (const brisol::Ref<brisol::String>& known : *ContentManager::pendingAchievements.Get())
            pending = pending || (known && known->ToUTF8() == id->ToUTF8());
        if (!pending)
            ContentManager::pendingAchievements.Get()->Add(id);
    }
    if (card)
        card->ShowLockedDescription();
    return FadeStamp(Stamp(i), true);
}

brisol::Ref<Toolkit::TweenColor> ChallengePanel::FadeStamp(brisol::Ref<OrvexEngine::GameObject> stamp, bool show)
{
    if (!stamp)
        return nullptr;
    // Showing takes a full second, while hiding takes a thousandth of one and so looks immediate.
    return Toolkit::TweenColor::Begin(stamp, show ? 1.0f : 0.001f,
                                      OrvexEngine::Color{1.0f, 1.0f, 1.0f, show ? 1.0f : 0.0f});
}

void ChallengePanel::GrantReward(brisol::Ref<ChallengeDefinition> entry)
{
    if (!entry)
        return;
    const int32_t kind = static_cast<int32_t>(entry->RewardKind);
    const int32_t amount = entry->RewardAmount;
    if (const brisol::Ref<GameOverScreen> screen = Screen())
    {
        if (screen->rewardTitle)
            screen->rewardTitle->set_text(LocalizationService::GetOrCreate()->Get(Text(kRewardTitleKey)));
        screen->OpenRewardPopupAfter(0.6f);
    }
    const brisol::Ref<StateRegistry> registry = StateRegistry::Instance();
    const brisol::Ref<StateRecord> record = registry->GetPlayerRecord();
    if (kind == 0)
        record->Coins = AddBounded(record->Coins, amount);
    else if (kind == 1)
        record->Gems = AddBounded(record->Gems, amount);
    else if (kind == 2)
        registry->BonusMultiplier = AddBounded(registry->BonusMultiplier, amount);
    else if (const int32_t slot = ItemSlotOfReward(kind); slot >= 0)
    {
        const brisol::Ref<PowerUpPanel> panel = PowerUpPanel::Find();
        record->AddConsumableCount(panel ? panel->ItemOfSlot(slot) : -1, amount);
    }
    std::string keys;
    // The keys are the titles that CompleteChallenge has added so far, each followed by the
    // separator, the last one included.
    for (const brisol::Ref<brisol::String>& key : *record->RunObjectiveKeys)
        keys += (key ? key->ToUTF8() : std::string()) + kKeySeparator;
    AnalyticsFacade::LogEventWithPlayer(kRewardEvent, kRewardValue, std::to_string(kind), keys, 0);
    // An id in this list means that its reward is still to be paid: PresentCoroutine grants only
    // while it is there. Removing it keeps a second showing from paying again.
    record->ClaimedRewards->Remove(entry->ChallengeId);
    const brisol::Ref<UIManager> manager = *UIManager::Instance;
    if (manager && manager->statusBar)
        manager->statusBar->RefreshCounters();
}

brisol::Ref<brisol::IEnumerator> ChallengePanel::SlideInCoroutine()
{
    Invoke(Text("PlaySlideSound"), kSlideSoundDelay);
    for (int32_t b = 0; b < 3; ++b)
    {
        if (b >= challenges->get_Count())
            continue;
        bool repeated = false;
        // A challenge whose id already appeared at a lower index stays parked: with ids 7, 7, 9,
        // cards 0 and 2 slide in and card 1 does not.
        for (int32_t j = b - 1; j >= 0; --j)
            repeated = repeated || challenges->get_Item(j)->ChallengeId == challenges->get_Item(b)->ChallengeId;
        if (repeated || b >= cards->get_Count())
            continue;
        SlideIn(cards->get_Item(b));
        // Each card gets the full slide time before the next one starts; the third has none after
        // it, so no wait follows.
        if (b != 2)
            co_yield brisol::New<OrvexEngine::WaitForSeconds>(slideTime);
    }
}

brisol::Ref<brisol::IEnumerator> ChallengePanel::PresentCoroutine()
{
    for (const brisol::Ref<OrvexEngine::Behaviour>& part : {presentBehaviour1, presentBehaviour2})
        if (part)
            part->set_enabled(true);
    // The slide-in's steps, run in place.
    for (const brisol::Ref<brisol::IEnumerator> slides = SlideInCoroutine(); slides->MoveNext();)
        co_yield slides->get_Current();
    // Each card goes through all its steps before the next begins, so animations and reward popups
    // do not overlap.
    for (int32_t b = 0; b < 3; ++b)
    {
        RefreshCard(b);
        ShowTick(b);
        if (const brisol::Ref<ItemCard> card = Card(b))
        {
            // Yielding null resumes on the next frame, so the stamp waits until the progress has
            // finished counting.
            while (card->get_Animating())
                co_yield nullptr;
        }
        const brisol::Ref<Toolkit::TweenColor> tween = CompleteChallenge(b);
        if (!tween)
            continue;
        // The tween is polled until it is no longer enabled, so the reward comes after the stamp
        // has faded in.
        while (tween && tween->get_enabled())
            co_yield nullptr;
        const brisol::Ref<ChallengeDefinition> entry = GetChallenge(b);
        if (entry && StateRegistry::Instance()->GetPlayerRecord()->ClaimedRewards->Contains(entry->ChallengeId))
            GrantReward(entry);
        // The screen is looked up again on each frame, so the wait also ends if it goes away while
        // the popup is open.
        while (Screen() && Screen()->IsRewardPopupOpen())
            co_yield nullptr;
    }
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(2.0f);
    // Completions and rewards of all three cards are in the record by now, so one save covers them
    // before the level page takes over.
    StateRegistry::Instance()->Save();
    if (const brisol::Ref<GameOverScreen> screen = Screen())
        screen->ShowLevelPage();
}
} // namespace Game
