/*
 * Drives the HUD number labels, the markers that sit after the numbers, and the sliding gem panel.
 * Setters and ResetCounters touch just the stored values; Update later compares each with its
 * shown copy and, on a difference, rewrites the label and may move the marker. Gems bypass that
 * path: SetGems writes the label at once and starts a chain of three tweens, in which the finish
 * handler of one starts the next. The static position helpers derive every x coordinate from the
 * digit count, so labels and markers agree only while digits keep a uniform width.
 */
#include "game/objects/HudCounters.h"

#include "platform/brisol/Delegate.h"
#include "scriptapi/Object.h"
#include "scriptapi/Time.h"
#include "toolkit/TweenPosition.h"

#include <string>

namespace Game
{
using OrvexEngine::Transform;
using OrvexEngine::Vector3;

namespace
{
// Local x units that one more digit adds to a number's width; the marker, tail and gem panel
// formulas all step by it.
constexpr float kDigitWidth = 30.0f;
// A one-digit score puts its marker at -620 - 30 = -650, a one-digit coin count at -620 + 10 =
// -610.
constexpr float kMarkerBase = -620.0f;
constexpr float kScoreOffset = -30.0f;
constexpr float kCoinOffset = 10.0f;
constexpr float kGemPanelHidden = -164.0f;
// Every gem panel target uses this as its z, so the slides never change the panel's depth once it
// is there.
constexpr float kGemPanelDepth = -1.0f;
constexpr float kGemSlideTime = 0.5f;
constexpr float kGemHoldTime = 2.0f;
// The hold is a tween that barely moves, so the panel's own tween times it.
constexpr float kGemHoldNudge = 0.01f;
// The warm-up text lays the labels out once at their widest.
constexpr int32_t kWarmUpNumber = 101010101;
constexpr float kWarmUpShift = 500.0f;

Ref<brisol::String> Decimal(int32_t value)
{
    return brisol::NewStringFromUTF8(std::to_string(value).c_str());
}

bool Present(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}

// The position is edited in a local variable, so nothing moves until the whole vector is written
// back; y and z keep their values.
void SetLocalX(const Ref<Transform>& transform, float x)
{
    Vector3 position = transform->get_localPosition();
    position.x = x;
    transform->set_localPosition(position);
}
} // namespace

BRISOL_REGISTER(HudCounters, "Bilm", "Game")
void HudCounters::Bind(brisol::ClassBuilder<HudCounters>& c)
{
    c.Field("ScoreLabel", &HudCounters::ScoreLabel);
    c.Field("CoinLabel", &HudCounters::CoinLabel);
    c.Field("GemLabel", &HudCounters::GemLabel);
    c.Field("ScoreMarker", &HudCounters::ScoreMarker);
    c.Field("CoinMarker", &HudCounters::CoinMarker);
    c.Field("GemPanel", &HudCounters::GemPanel);
    c.Field("CoinTail", &HudCounters::CoinTail);
    c.Field("BurstEffectA", &HudCounters::BurstEffectA);
    c.Field("BurstEffectB", &HudCounters::BurstEffectB);
    c.Field("BurstEffectC", &HudCounters::BurstEffectC);
    c.Field("GemFlightTarget", &HudCounters::GemFlightTarget);
    c.Field("ShownScore", &HudCounters::ShownScore);
    c.Field("Score", &HudCounters::Score);
    c.Field("ShownCoins", &HudCounters::ShownCoins);
    c.Field("Coins", &HudCounters::Coins);
    c.Method<&HudCounters::Start>("Start");
    c.Method<&HudCounters::Update>("Update");
    c.Method<&HudCounters::set_Score>("set_Score");
    c.Method<&HudCounters::set_Coins>("set_Coins");
    c.Method<&HudCounters::SetGems>("SetGems");
    c.Method<&HudCounters::ResetCounters>("ResetCounters");
    c.Method<&HudCounters::PlayBurst>("PlayBurst");
    c.Method<&HudCounters::OnGemShown>("OnGemShown");
    c.Method<&HudCounters::OnGemHeld>("OnGemHeld");
}

// Counts divisions by ten until nothing is left: 250, 25, 2 gives 3. Zero and negative values
// never enter the loop, and the callers treat the resulting 0 like a single digit or as no match.
int32_t HudCounters::DigitCount(int32_t value)
{
    int32_t digits = 0;
    for (int64_t rest = value; rest > 0; rest /= 10)
        ++digits;
    return digits;
}

// The first digit is part of the base, so only further digits shift the marker. With offset -30,
// 1234 gives -30 - 620 + 3 * 30 = -560, while 0 and 7 both give -650.
float HudCounters::MarkerX(int32_t value, float offset)
{
    const int32_t digits = DigitCount(value);
    const float shift = digits > 0 ? static_cast<float>(digits - 1) * kDigitWidth : 0.0f;
    return offset + kMarkerBase + shift;
}

// One digit width beyond the marker's shift, without base or offset: 250 gives 60 + 30 = 90, and 0
// gives 30.
float HudCounters::TailX(int32_t value)
{
    const int32_t digits = DigitCount(value);
    return (digits > 0 ? static_cast<float>(digits - 1) * kDigitWidth : 0.0f) + kDigitWidth;
}

// Wider numbers pull the panel further out: 7 gives -60, 42 gives -30, 350 gives 0. A count of 0
// uses the one-digit place.
float HudCounters::GemPanelX(int32_t value)
{
    const int32_t digits = DigitCount(value);
    return digits > 0 ? kDigitWidth * static_cast<float>(digits) - 90.0f : -60.0f;
}

// The tail is optional; the score passes null for it and moves its marker alone.
void HudCounters::PlaceMarker(Ref<Transform> marker, Ref<Transform> tail, int32_t value, float offset)
{
    SetLocalX(marker, MarkerX(value, offset));
    if (Present(tail))
        SetLocalX(tail, TailX(value));
}

Ref<brisol::IEnumerator> HudCounters::Start()
{
    // Read before the shift, since this is the place the HUD returns to after the warm-up frame.
    const Vector3 saved = get_transform()->get_localPosition();
    WriteAll(kWarmUpNumber);
    get_transform()->set_localPosition(saved + Vector3::right * kWarmUpShift);
    co_yield nullptr;
    // Refresh skips a value equal to its shown copy, and both start at 0, so the first zeros have
    // to be written here.
    WriteAll(0);
    get_transform()->set_localPosition(saved);
}

void HudCounters::WriteAll(int32_t number)
{
    const Ref<brisol::String> text = Decimal(number);
    ScoreLabel->set_text(text);
    CoinLabel->set_text(text);
    GemLabel->set_text(text);
}

void HudCounters::Update()
{
    // Phases 1 and 3 do nothing, so a frame rewrites one label at most and a change may wait up to
    // four frames to show.
    const int32_t phase = OrvexEngine::Time::get_frameCount() % 4;
    if (phase == 0)
        RefreshScore();
    else if (phase == 2)
        RefreshCoins();
}

void HudCounters::RefreshScore()
{
    Refresh(Score, ShownScore, ScoreLabel, ScoreMarker, nullptr, kScoreOffset);
}

void HudCounters::RefreshCoins()
{
    Refresh(Coins, ShownCoins, CoinLabel, CoinMarker, CoinTail, kCoinOffset);
}

// A shown 0 (or less) never counts as the same digit count, so the first
// value after it always re-places the marker.
void HudCounters::Refresh(int32_t value, int32_t& shown, const Ref<Toolkit::UITextLabel>& label,
                          const Ref<Transform>& marker, const Ref<Transform>& tail, float offset)
{
    if (value == shown)
        return;
    label->set_text(Decimal(value));
    // Going from 120 to 130 changes the text alone; 99 to 100 also moves the marker. It must be
    // worked out before `shown` takes the new value.
    const bool sameDigits = value > 0 && shown > 0 && DigitCount(value) == DigitCount(shown);
    if (!sameDigits)
        PlaceMarker(marker, tail, value, offset);
    shown = value;
}

void HudCounters::ResetCounters()
{
    // The shown copies stay as they are, because their difference from 0 is what makes Refresh
    // rewrite the labels.
    Score = 0;
    Coins = 0;
}

void HudCounters::PlayBurst()
{
    for (const Ref<OrvexEngine::ParticleSystem>& effect : {BurstEffectA, BurstEffectB, BurstEffectC})
    {
        // Each effect slot may be left empty; the others still play.
        if (Present(effect))
            effect->Play(true);
    }
}

namespace
{
using FinishedHandler = Toolkit::UITweenerFinishedHandler;

// Combine and Remove work on the general delegate type, so both helpers convert the result back to
// the handler type.
Ref<FinishedHandler> Combined(const Ref<FinishedHandler>& existing, const Ref<FinishedHandler>& added)
{
    return Ref<FinishedHandler>::FromObject(brisol::Delegate::Combine(existing, added).Get());
}

Ref<FinishedHandler> Without(const Ref<FinishedHandler>& existing, const Ref<FinishedHandler>& removed)
{
    return Ref<FinishedHandler>::FromObject(brisol::Delegate::Remove(existing, removed).Get());
}
} // namespace

void HudCounters::SetGems(int32_t value)
{
    GemLabel->set_text(Decimal(value));
    const Vector3 target(GemPanelX(value), GemPanel->get_localPosition().y, kGemPanelDepth);
    const Ref<Toolkit::TweenPosition> tween =
        Toolkit::TweenPosition::Begin(GemPanel->get_gameObject(), kGemSlideTime, target);
    // Added to the existing handlers instead of replacing them, so other listeners on the tween
    // keep their calls.
    tween->finishedHandler = Combined(
        tween->finishedHandler, brisol::MakeDelegate<FinishedHandler, &HudCounters::OnGemShown>(Ref<HudCounters>(this)));
}

void HudCounters::OnGemShown(Ref<Toolkit::UITweener> tweener)
{
    // Taken off before the next Begin: if that hands back the same tween, a handler left on it
    // would run again when the hold ends and start another hold. The freshly made delegate matches
    // the stored one by target and method.
    tweener->finishedHandler = Without(
        tweener->finishedHandler, brisol::MakeDelegate<FinishedHandler, &HudCounters::OnGemShown>(Ref<HudCounters>(this)));
    // The hold starts from where the panel actually is, so it needs no gem count: a panel at -60
    // drifts to -59.99 over two seconds.
    const Vector3 at = GemPanel->get_localPosition();
    const Ref<Toolkit::TweenPosition> hold = Toolkit::TweenPosition::Begin(
        GemPanel->get_gameObject(), kGemHoldTime, Vector3(at.x + kGemHoldNudge, at.y, kGemPanelDepth));
    hold->finishedHandler = Combined(
        hold->finishedHandler, brisol::MakeDelegate<FinishedHandler, &HudCounters::OnGemHeld>(Ref<HudCounters>(this)));
}

void HudCounters::OnGemHeld(Ref<Toolkit::UITweener> tweener)
{
    tweener->finishedHandler = Without(
        tweener->finishedHandler, brisol::MakeDelegate<FinishedHandler, &HudCounters::OnGemHeld>(Ref<HudCounters>(this)));
    // The last slide gets no handler, which ends the chain. Undisturbed, the panel takes 0.5 + 2 +
    // 0.5 = 3 seconds from start to hidden.
    const Vector3 at = GemPanel->get_localPosition();
    Toolkit::TweenPosition::Begin(GemPanel->get_gameObject(), kGemSlideTime,
                                  Vector3(kGemPanelHidden, at.y, kGemPanelDepth));
}
} // namespace Game
