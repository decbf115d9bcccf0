/*
 * Plays a finished run's results as a chain of timed steps. Show resets the panel, compares the
 * run with the player's bests and starts the rows; PlayStage and NextStage bring those in until
 * the distance count takes over, then the score count, and EndTally closes the chain. The stage
 * number, the two ratios and the two best flags carry the state from one callback to the next.
 * Where a step's widget is missing, the next step is called directly, because there is no tween to
 * call it.
 */
#include "game/screens/RunResultsPanel.h"

#include "game/data/LocalizationService.h"
#include "game/data/StateRecord.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/screens/RunTally.h"
#include "game/services/GameAudio.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/ParticleSystem.h"
#include "scriptapi/Random.h"
#include "scriptapi/Time.h"
#include "scriptapi/Transform.h"
#include "toolkit/TweenAlpha.h"
#include "tween/TweenLibrary.h"

#include <algorithm>
#include <cmath>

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

brisol::Ref<brisol::String> Localized(const char* key)
{
    return LocalizationService::GetOrCreate()->Get(Text(key));
}

Tween::EaseType Ease(int32_t type)
{
    return static_cast<Tween::EaseType>(type);
}

void PlaySound(int32_t id)
{
    if (const brisol::Ref<GameAudio> audio = GameAudio::get_Instance())
        audio->PlaySound(id, 1.0f, 1.0f);
}

// The limit itself is excluded: at a time scale of 1.0 particles play, at 1.2 or above they do
// not.
bool ParticlesAllowed()
{
    return OrvexEngine::Time::get_timeScale() < RunResultsPanel::kParticleTimeScaleLimit;
}

template <typename T>
void SetEnabled(const brisol::Ref<T>& behaviour, bool enabled)
{
    if (behaviour)
        behaviour->set_enabled(enabled);
}

// An absent owner gives an empty list, not null, so callers can count or loop without a test. Each
// call builds a new list.
brisol::Ref<brisol::List<brisol::Ref<OrvexEngine::ParticleSystem>>> ParticlesUnder(
    const brisol::Ref<OrvexEngine::Component>& owner)
{
    auto systems = brisol::New<brisol::List<brisol::Ref<OrvexEngine::ParticleSystem>>>();
    if (owner)
        owner->get_transform()->GetComponentsInChildren<OrvexEngine::ParticleSystem>(false, systems);
    return systems;
}

void PlayFirstParticles(const brisol::Ref<OrvexEngine::Component>& owner)
{
    const auto systems = ParticlesUnder(owner);
    if (systems->get_Count() > 0 && ParticlesAllowed())
        systems->get_Item(0)->Play(true);
}

void ScaleObject(const brisol::Ref<OrvexEngine::Component>& target, const Vector3& scale)
{
    if (target)
        target->get_transform()->set_localScale(scale);
}

Vector3 ScaleOf(const brisol::Ref<OrvexEngine::Component>& target)
{
    return target ? target->get_transform()->get_localScale() : Vector3{};
}
} // namespace

// The onstart, onupdate and oncomplete strings of the tweens, and the Invoke in ShowLater, refer
// to methods by the names bound here. A method renamed in this list needs the same change in those
// strings, or its step of the tally is not reached.
BRISOL_REGISTER(RunResultsPanel, "Bilm", "Game")
void RunResultsPanel::Bind(brisol::ClassBuilder<RunResultsPanel>& c)
{
    c.Field("distanceLabel", &RunResultsPanel::distanceLabel);
    c.Field("coinsLabel", &RunResultsPanel::coinsLabel);
    c.Field("gemsLabel", &RunResultsPanel::gemsLabel);
    c.Field("multiplierLabel", &RunResultsPanel::multiplierLabel);
    c.Field("scoreLabel", &RunResultsPanel::scoreLabel);
    c.Field("scoreBestBadge", &RunResultsPanel::scoreBestBadge);
    c.Field("distanceBestBadge", &RunResultsPanel::distanceBestBadge);
    c.Field("gemsIcon", &RunResultsPanel::gemsIcon);
    c.Field("distanceIcon", &RunResultsPanel::distanceIcon);
    c.Field("multiplierIcon", &RunResultsPanel::multiplierIcon);
    c.Field("coinsIcon", &RunResultsPanel::coinsIcon);
    c.Field("scoreBar", &RunResultsPanel::scoreBar);
    c.Field("distanceBar", &RunResultsPanel::distanceBar);
    c.Field("hiddenObject", &RunResultsPanel::hiddenObject);
    c.Field("tipLabel", &RunResultsPanel::tipLabel);
    c.Field("promptLevelInterval", &RunResultsPanel::promptLevelInterval);
    c.Method<&RunResultsPanel::Show>("Show");
    c.Method<&RunResultsPanel::ShowLater>("ShowLater");
    c.Method<&RunResultsPanel::Reset>("Reset");
    c.Method<&RunResultsPanel::RefreshLabels>("RefreshLabels");
    c.Method<&RunResultsPanel::ShowTip>("ShowTip");
    c.Method<&RunResultsPanel::PlayStageSound>("PlayStageSound");
    c.Method<&RunResultsPanel::OnStageMoveStarted>("OnStageMoveStarted");
    c.Method<&RunResultsPanel::PlayIconLanding>("PlayIconLanding");
    c.Method<&RunResultsPanel::NextStage>("NextStage");
    c.Method<&RunResultsPanel::OnDistanceCount>("OnDistanceCount");
    c.Method<&RunResultsPanel::OnDistanceCounted>("OnDistanceCounted");
    c.Method<&RunResultsPanel::OnDistanceBestShown>("OnDistanceBestShown");
    c.Method<&RunResultsPanel::OnScoreCount>("OnScoreCount");
    c.Method<&RunResultsPanel::OnScoreCounted>("OnScoreCounted");
    c.Method<&RunResultsPanel::OnScoreBestShown>("OnScoreBestShown");
    c.Method<&RunResultsPanel::FinishNow>("FinishNow");
    c.Method<&RunResultsPanel::StopAllTweens>("StopAllTweens");
    c.Method<&RunResultsPanel::StopScoreParticles>("StopScoreParticles");
}

void RunResultsPanel::ctor()
{
    promptLevelInterval = 2;
    scalesPending = true;
}

GameLogger& RunResultsPanel::Logger()
{
    static GameLogger logger("RunResultsPanel");
    return logger;
}

// Writes the run's final values into all five labels at once. Reset calls it first and then puts
// the distance and score back to their starting text for the count.
void RunResultsPanel::RefreshLabels()
{
    // A temporary's list would be gone before the loop's body: the list is
    // held here.
    const auto systems = ParticlesUnder(scoreLabel);
    for (const auto& system : *systems)
    {
        if (system && ParticlesAllowed())
        {
            system->Stop(true);
            system->Clear(true);
        }
    }
    const RunTally::Values run = RunTally::Current();
    const std::string suffix = Localized(kDistanceSuffixKey)->ToUTF8();
    if (distanceLabel)
        distanceLabel->set_text(Text(RunTally::Whole(run.distance) + suffix));
    if (scoreLabel)
        scoreLabel->set_text(Text(std::to_string(run.score)));
    if (coinsLabel)
        coinsLabel->set_text(Text(std::to_string(run.coins)));
    if (gemsLabel)
        gemsLabel->set_text(Text(std::to_string(run.gems)));
    if (multiplierLabel)
    {
        const brisol::Ref<StateRegistry> registry = StateRegistry::Instance();
        const int32_t total = registry->GetBaseMultiplier() + registry->GetLevelRewards();
        multiplierLabel->set_text(Text(std::to_string(total) + kMultiplierSuffix));
    }
    if (hiddenObject)
        hiddenObject->SetActive(false);
}

// Returns the panel to its starting look, so Show can run again after a tally that ended or was
// cut short. The steps leave lasting changes behind, such as enlarged labels and a flattened bar.
void RunResultsPanel::Reset()
{
    // The scales are recorded once, on the first Reset, before the tally's tweens have altered
    // them. Recording again later could take an icon at 8 times its size, or a bar at height 0, as
    // the normal scale.
    if (scalesPending)
    {
        scalesPending = false;
        distanceBadgeScale = ScaleOf(distanceBestBadge);
        distanceBarScale = ScaleOf(distanceBar);
        scoreBadgeScale = ScaleOf(scoreBestBadge);
        scoreBarScale = ScaleOf(scoreBar);
        gemsIconScale = ScaleOf(gemsIcon);
        distanceIconScale = ScaleOf(distanceIcon);
        multiplierIconScale = ScaleOf(multiplierIcon);
        coinsIconScale = ScaleOf(coinsIcon);
    }
    RefreshLabels();
    distanceIsBest = false;
    scoreIsBest = false;
    // These three labels stay off until PlayStage turns each one on; the distance and score labels
    // stay on and count up from 0.
    SetEnabled(coinsLabel, false);
    SetEnabled(gemsLabel, false);
    SetEnabled(multiplierLabel, false);
    SetEnabled(distanceBestBadge, false);
    SetEnabled(scoreBestBadge, false);
    ScaleObject(gemsIcon, gemsIconScale);
    ScaleObject(distanceIcon, distanceIconScale);
    ScaleObject(multiplierIcon, multiplierIconScale);
    ScaleObject(coinsIcon, coinsIconScale);
    ScaleObject(distanceBar, distanceBarScale);
    ScaleObject(distanceBestBadge, distanceBadgeScale);
    if (distanceBar)
        distanceBar->set_sliderValue(0.0f);
    ScaleObject(scoreBestBadge, scoreBadgeScale);
    ScaleObject(scoreBar, scoreBarScale);
    if (scoreBar)
        scoreBar->set_sliderValue(0.0f);
    // Invisible until PlayStage fades them in. The distance icon is left out because its row,
    // index 0, is not played: Show begins at 1.
    for (const auto& icon : {multiplierIcon, gemsIcon, coinsIcon})
    {
        if (icon)
            icon->set_alpha(0.0f);
    }
    // Kept for OnDistanceCount, which runs at each update of the count and would otherwise look
    // the text up every time.
    distanceSuffix = Localized(kDistanceSuffixKey);
    if (scoreLabel)
    {
        // The fixed sizes undo the enlargement at the end of a count. The score label ends at 65 *
        // 1.3 = 84.5 and the distance label at 50 * 1.4 = 70; without this, each further tally
        // would multiply that again.
        scoreLabel->get_transform()->set_localScale(Vector3{65.0f, 65.0f, 1.0f});
        scoreLabel->set_text(Text(kStartCountText));
    }
    if (distanceLabel)
    {
        distanceLabel->get_transform()->set_localScale(Vector3{50.0f, 50.0f, 1.0f});
        distanceLabel->set_text(Text(std::string(kStartCountText) + Localized(kDistanceSuffixKey)->ToUTF8()));
    }
    // Activating everything below the panel can wake hiddenObject as well, so it is switched off
    // after this call and not before.
    get_gameObject()->SetActiveRecursively(true);
    if (hiddenObject)
        hiddenObject->SetActive(false);
}

void RunResultsPanel::Show()
{
    tallyEnded = false;
    Reset();
    const RunTally::Values run = RunTally::Current();
    const brisol::Ref<StateRecord> record = StateRegistry::Instance()->GetPlayerRecord();
    // The bests are read here, ahead of the commit in Finish, so the run is measured against the
    // earlier ones. A ratio of 1 or more is a best, an equalled record included, and is cut to 1
    // so the bar stops at full: 1.25 becomes 1, while 0.75 stays as it is.
    distanceRatio = RunTally::Ratio(run.distance, static_cast<float>(record->BestRunTally));
    if (distanceRatio >= 1.0f)
    {
        distanceIsBest = true;
        distanceRatio = 1.0f;
    }
    scoreRatio = RunTally::Ratio(static_cast<float>(run.score), static_cast<float>(record->BestScore));
    if (scoreRatio >= 1.0f)
    {
        scoreIsBest = true;
        scoreRatio = 1.0f;
    }
    stage = 1;
    PlayStage(stage);
}

void RunResultsPanel::ShowLater(float delay)
{
    Invoke(Text("Show"), delay);
}

// Plays one row; n indexes both arrays, so their orders must match. Past 3 the rows are done and
// the distance count begins. NextStage advances the stage member, not n, so callers pass stage.
void RunResultsPanel::PlayStage(int32_t n)
{
    if (n > 3)
    {
        // Starts the tick spacing now, so the first tick waits a full interval and does not sound
        // at once.
        lastTickTime = OrvexEngine::Time::get_time();
        StartDistanceCount();
        return;
    }
    const brisol::Ref<Toolkit::UIWidget> icons[] = {distanceIcon, coinsIcon, gemsIcon, multiplierIcon};
    const brisol::Ref<Toolkit::UITextLabel> labels[] = {distanceLabel, coinsLabel, gemsLabel, multiplierLabel};
    const brisol::Ref<Toolkit::UIWidget> icon = n >= 0 ? icons[n] : nullptr;
    const brisol::Ref<Toolkit::UITextLabel> label = n >= 0 ? labels[n] : nullptr;
    if (!icon || !label)
    {
        // A row the prefab lacks is passed over, so the tally still ends.
        NextStage();
        return;
    }
    const brisol::Ref<brisol::Hashtable> row = TweenLibrary::Hash(kIconKey, icon, kLabelKey, label);
    // The resting scale is read before the icon is blown up: an icon of scale 40 jumps to 320 and
    // shrinks back to 40. Read afterwards, 320 would become its final size.
    const Vector3 scale = icon->get_transform()->get_localScale();
    icon->get_transform()->set_localScale(scale * 8.0f);
    // The icon lands at 0.2 s, after 0.1 s of delay and 0.1 s of travel. The label below arrives
    // at 0.15 s and calls NextStage, so the next row starts before this icon has landed, and three
    // rows take about 0.45 s.
    TweenLibrary::ScaleTo(icon->get_gameObject(),
                          TweenLibrary::Hash("scale", scale, "time", 0.1f, "delay", 0.1f, "easetype", Ease(16),
                                             "onstart", Text("PlayStageSound"), "onstarttarget", get_gameObject(),
                                             "oncomplete", Text("PlayIconLanding"), "oncompletetarget",
                                             get_gameObject(), "oncompleteparams", icon->get_gameObject()));
    if (const brisol::Ref<Toolkit::TweenAlpha> fade = Toolkit::TweenAlpha::Begin(icon->get_gameObject(), 0.2f, 1.0f))
        fade->startDelay = 0.2f;
    label->set_enabled(true);
    const Vector3 at = label->get_transform()->get_localPosition();
    TweenLibrary::MoveFrom(label->get_gameObject(),
                           TweenLibrary::Hash("position", Vector3{600.0f, at.y, 0.0f}, "islocal", true, "time", 0.1f,
                                              "delay", 0.05f, "easetype", Ease(16), "onstart",
                                              Text("OnStageMoveStarted"), "onstarttarget", get_gameObject(),
                                              "oncomplete", Text("NextStage"), "oncompletetarget", get_gameObject(),
                                              "oncompleteparams", row));
}

void RunResultsPanel::PlayStageSound()
{
    PlaySound(36);
}

// The icon's object arrives through the oncompleteparams of its scale tween. The shake moves the
// whole panel, and the transform is passed on because PlayFirstParticles takes a component.
void RunResultsPanel::PlayIconLanding(brisol::Ref<OrvexEngine::GameObject> icon)
{
    PlaySound(39);
    TweenLibrary::ShakePosition(get_gameObject(), TweenLibrary::Hash("amount", Vector3{0.02f, 0.02f, 0.0f}, "time",
                                                                     0.1f, "islocal", false));
    if (icon)
        PlayFirstParticles(icon->get_transform());
}

void RunResultsPanel::NextStage()
{
    stage += 1;
    PlayStage(stage);
}

// The value is progress from 0 to 1, not a distance, so one callback can drive both the bar and
// the label. No oncomplete is set: OnDistanceCount sees the end itself when t reaches 1.
void RunResultsPanel::StartDistanceCount()
{
    TweenLibrary::ValueTo(get_gameObject(), TweenLibrary::Hash("time", 0.5f, "from", 0.0f, "to", 1.0f, "onupdate",
                                                               Text("OnDistanceCount"), "onupdatetarget",
                                                               get_gameObject()));
}

void RunResultsPanel::StartScoreCount()
{
    TweenLibrary::ValueTo(get_gameObject(), TweenLibrary::Hash("time", 0.5f, "from", 0.0f, "to", 1.0f, "onupdate",
                                                               Text("OnScoreCount"), "onupdatetarget",
                                                               get_gameObject()));
}

// Called at each update of both counts, but sounds only when more than 0.06 s have passed, so a
// count of 0.5 s gives about 8 ticks at most. The time moves on even when there is no audio.
void RunResultsPanel::Tick()
{
    if (OrvexEngine::Time::get_time() - lastTickTime > kTickSpacing)
    {
        if (const brisol::Ref<GameAudio> audio = GameAudio::get_Instance())
            audio->PlayCountTick(true);
        lastTickTime = OrvexEngine::Time::get_time();
    }
}

// At t = 0.5 a distance of 820 reads 410, and with a ratio of 0.75 the bar stands at 0.375. At 1
// both hold their final values and the closing steps run.
void RunResultsPanel::OnDistanceCount(float t)
{
    Tick();
    if (distanceBar)
        distanceBar->set_sliderValue(t * distanceRatio);
    const float distance = RunTally::Current().distance;
    if (distanceLabel)
    {
        const std::string suffix = distanceSuffix ? distanceSuffix->ToUTF8() : std::string();
        distanceLabel->set_text(Text(RunTally::Whole(distance * t) + suffix));
    }
    if (t < 1.0f)
        return;
    if (distanceIsBest)
        PlayFirstParticles(distanceLabel);
    PlaySound(40);
    // The next step hangs on this tween's oncomplete, so without a label it is called directly;
    // otherwise the tally would stop here and not reach Finish.
    if (distanceLabel)
        TweenLibrary::ScaleTo(distanceLabel->get_gameObject(),
                              TweenLibrary::Hash("scale", ScaleOf(distanceLabel) * 1.4f, "time", 0.3f, "easetype",
                                                 Ease(27), "oncomplete", Text("OnDistanceCounted"),
                                                 "oncompletetarget", get_gameObject()));
    else
        OnDistanceCounted();
}

void RunResultsPanel::OnDistanceCounted()
{
    if (distanceIsBest)
        ShowDistanceBest();
    else
        StartScoreCount();
}

void RunResultsPanel::ShowDistanceBest()
{
    if (distanceBar)
        TweenLibrary::ScaleTo(distanceBar->get_gameObject(), TweenLibrary::Hash("scale", Vector3{1.0f, 0.0f, 1.0f},
                                                                                "time", 0.3f, "easetype", Ease(26)));
    // Without a badge there is no tween to call OnDistanceBestShown, so the score count is started
    // from here.
    if (!distanceBestBadge)
    {
        StartScoreCount();
        return;
    }
    distanceBestBadge->set_enabled(true);
    TweenLibrary::ScaleFrom(distanceBestBadge->get_gameObject(),
                            TweenLibrary::Hash("scale", ScaleOf(distanceBestBadge) * 2.0f, "time", 0.3f,
                                               "oncomplete", Text("OnDistanceBestShown"), "oncompletetarget",
                                               get_gameObject()));
    // The badge starts invisible and reaches full alpha in the same 0.3 s that its scale takes to
    // settle from twice its size.
    distanceBestBadge->set_alpha(0.0f);
    Toolkit::TweenAlpha::Begin(distanceBestBadge->get_gameObject(), 0.3f, 1.0f);
}

void RunResultsPanel::OnScoreCount(float t)
{
    Tick();
    const int32_t score = RunTally::Current().score;
    if (scoreLabel)
        scoreLabel->set_text(Text(RunTally::Whole(static_cast<float>(score) * t)));
    if (scoreBar)
        scoreBar->set_sliderValue(t * scoreRatio);
    if (t < 1.0f)
        return;
    // A best score plays all systems under its label, where a best distance plays only the first.
    if (scoreIsBest && ParticlesAllowed())
    {
        const auto systems = ParticlesUnder(scoreLabel);
        for (const auto& system : *systems)
        {
            if (system)
                system->Play(true);
        }
    }
    PlaySound(41);
    if (scoreLabel)
        TweenLibrary::ScaleTo(scoreLabel->get_gameObject(),
                              TweenLibrary::Hash("scale", ScaleOf(scoreLabel) * 1.3f, "time", 0.3f, "easetype",
                                                 Ease(27), "oncomplete", Text("OnScoreCounted"), "oncompletetarget",
                                                 get_gameObject()));
    TweenLibrary::ShakePosition(get_gameObject(), TweenLibrary::Hash("amount", Vector3{0.02f, 0.02f, 0.0f}, "time",
                                                                     0.2f, "islocal", false));
    // Stands in for the missing label's tween. It comes after the shake because OnScoreCounted can
    // end the tally right away.
    if (!scoreLabel)
        OnScoreCounted();
}

void RunResultsPanel::OnScoreCounted()
{
    if (scoreIsBest)
        ShowScoreBest();
    else
        EndTally();
}

// Each path leads to EndTally: at once without a badge, or through OnScoreBestShown when the badge
// has settled from 1.4 times its size.
void RunResultsPanel::ShowScoreBest()
{
    if (scoreBar)
        TweenLibrary::ScaleTo(scoreBar->get_gameObject(), TweenLibrary::Hash("scale", Vector3{1.0f, 0.0f, 1.0f},
                                                                             "time", 0.3f, "easetype", Ease(26)));
    if (!scoreBestBadge)
    {
        EndTally();
        return;
    }
    scoreBestBadge->set_enabled(true);
    TweenLibrary::ScaleFrom(scoreBestBadge->get_gameObject(),
                            TweenLibrary::Hash("scale", ScaleOf(scoreBestBadge) * 1.4f, "time", 0.3f, "oncomplete",
                                               Text("OnScoreBestShown"), "oncompletetarget", get_gameObject()));
    scoreBestBadge->set_alpha(0.0f);
    Toolkit::TweenAlpha::Begin(scoreBestBadge->get_gameObject(), 0.3f, 1.0f);
}

// Reasons 0 and 11 have poses of their own; the others share the hit pose. The tip number runs
// from 1 to kTipCount: a random 0 gives 1, 0.5 gives 19 + 1 = 20, and 1 gives 38 + 1 = 39. The
// factor 38.9999 is tied to that count and has to change with it.
void RunResultsPanel::ShowTip(int32_t endReason)
{
    const char* pose = endReason == 0 ? kPoseCaught : endReason == 11 ? kPoseFell : kPoseHit;
    get_gameObject()->SendMessage(Text("SetPose"), brisol::Ref<brisol::Object>(Text(pose)),
                                  OrvexEngine::SendMessageOptions::DontRequireReceiver);
    // A value of exactly 1 still gives the last tip, never one past it.
    const int32_t n = static_cast<int32_t>(OrvexEngine::Random::get_value() * 38.9999f) + 1;
    if (tipLabel)
        tipLabel->set_text(Localized((std::string(kTipKeyPrefix) + std::to_string(n)).c_str()));
}

// The tally moves on through tween callbacks, so after a stop midway FinishNow is the entry that
// reaches Finish without them.
void RunResultsPanel::StopAllTweens()
{
    TweenLibrary::Stop(get_gameObject(), true);
}

// Works at any time scale, while RefreshLabels stops the same systems only below the particle
// limit.
void RunResultsPanel::StopScoreParticles()
{
    const auto systems = ParticlesUnder(scoreLabel);
    for (const auto& system : *systems)
    {
        if (system)
        {
            system->Stop(true);
            system->Clear(true);
        }
    }
}
} // namespace Game
