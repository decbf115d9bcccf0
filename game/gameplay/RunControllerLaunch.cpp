// The launch: what the player meets before the title (the welcome on a first
// launch, a one-time coin gift for players from before the gift, or the
// launch ad), then the intro fly-in that a tap speeds up, ending on the
// title with the camera following again.

#include "game/common/RunTextKeys.h"
#include "game/common/ScreenNames.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/CameraRig.h"
#include "game/gameplay/Chaser.h"
#include "game/gameplay/RunController.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/StatusBar.h"
#include "game/screens/TitleScreen.h"
#include "game/screens/UIManager.h"
#include "game/services/GameAudio.h"
#include "game/services/StateRegistry.h"
#include "game/screens/RewardCredit.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Animation.h"
#include "scriptapi/AnimationState.h"
#include "scriptapi/Input.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/Shader.h"
#include "scriptapi/Transform.h"
#include "scriptapi/YieldInstruction.h"
#include "tween/TweenLibrary.h"

namespace Game
{
namespace
{
using brisol::Ref;

constexpr char kLaunchCountKey[] = "launch_count";
// A missing marker, read as -1, is the only state that can lead to the gift. A first launch writes
// 0 and the first later launch that finds it missing writes 1.
constexpr char kGiftMarkerKey[] = "launch_gift_marker";
constexpr char kGiftTakenKey[] = "launch_gift_taken";
constexpr int32_t kGiftCoins = 7500;
constexpr int32_t kLaunchAdPlacement = 0;
using RunTextKeys::kGiftKey;
using RunTextKeys::kLaunchCaptionKey;
using RunTextKeys::kWelcomeKey;
constexpr char kLaunchAdLine[] = "launch ad answered";
constexpr char kLaunchAdWaitMethod[] = "OnLaunchAdWaitOver";
constexpr char kShaderBlendProperty[] = "_WorldBlend";
// The rig's fly-in, on the animation of the rig's grandparent.
constexpr char kIntroAnimationClip[] = "camera_intro";
// Both speeds multiply the clip's normal rate: with 3 s of fly-in left, a tap brings it down to
// 0.5 s and a waiting notice to 0.25 s.
constexpr float kTapSpeed = 6.0f;
constexpr float kNoticeSpeed = 12.0f;

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

// Without a live manager and popup the message is dropped and the launch goes on. The callers
// start the intro right after this, without waiting for the popup to be closed.
void ShowLaunchMessage(const char* key)
{
    const Ref<UIManager> manager = *UIManager::Instance;
    if (manager && Alive(Ref<brisol::Object>(manager->messagePopup.Get())))
        manager->messagePopup->Show(Text(key), Text(kLaunchCaptionKey), 0, nullptr);
}

Ref<TitleScreen> TitleOfManager()
{
    const Ref<UIManager> manager = *UIManager::Instance;
    return manager && Alive(Ref<brisol::Object>(manager->titleScreen.Get())) ? manager->titleScreen : nullptr;
}

// The clip sits two levels above the rig, so a rig with fewer than two ancestors gives null, and
// IntroRoutine goes on without a fly-in.
Ref<OrvexEngine::Animation> IntroAnimation(const Ref<CameraRig>& rig)
{
    if (!rig)
        return nullptr;
    const Ref<OrvexEngine::Transform> parent = rig->get_transform()->get_parent();
    const Ref<OrvexEngine::Transform> grandparent = parent ? parent->get_parent() : nullptr;
    return grandparent ? grandparent->GetComponent<OrvexEngine::Animation>() : nullptr;
}

// The scene stores the notice field as an empty text: only a named
// destination is a notice.
bool NoticeNamed(const Ref<brisol::String>& notice)
{
    return !brisol::IsNullOrEmpty(notice.Get());
}

// Only the frame in which the first finger lands counts, so a finger already resting on the screen
// does not speed up the fly-in.
bool Tapped()
{
    if (OrvexEngine::Input::get_touchCount() > 0 &&
        OrvexEngine::Input::GetTouch(0).get_phase() == OrvexEngine::TouchPhase::Began)
        return true;
    return OrvexEngine::Input::GetMouseButtonDown(0);
}
} // namespace

void GameController::BindLaunch(brisol::ClassBuilder<GameController>& c)
{
    c.Field("pendingNotice", &GameController::pendingNotice);
    c.Field("shaderBlend", &GameController::shaderBlend, brisol::kFieldPrivate);
    c.Field("introHiddenObject", &GameController::introHiddenObject);
    c.Field("introClip", &GameController::introClip);
    c.Method<&GameController::LaunchSequence>("LaunchSequence");
    // Invoke and CancelInvoke find the method by this string, so binding and calls share one
    // constant.
    c.Method<&GameController::OnLaunchAdWaitOver>(kLaunchAdWaitMethod);
    // The tween in IntroRoutine calls this by its name as text; renaming it here alone would cut
    // the blend off from the tween.
    c.Method<&GameController::SetShaderBlend>("SetShaderBlend");
}

// Welcome, gift and missing ad unit each start the intro here and return. The ad path leaves that
// to OnLaunchAdWaitOver. Without GameAudio nothing happens: no key is written and no intro starts.
void GameController::LaunchSequence()
{
    if (!GameAudio::get_Instance())
        return;
    // The count goes from 0 to 1 here and is not raised on later launches, so it tells a first
    // launch from the rest, not how many there were.
    if (OrvexEngine::PlayerPrefs::GetInt(Text(kLaunchCountKey), 0) < 1)
    {
        ShowLaunchMessage(kWelcomeKey);
        OrvexEngine::PlayerPrefs::SetInt(Text(kLaunchCountKey),
                                         OrvexEngine::PlayerPrefs::GetInt(Text(kLaunchCountKey), 0) + 1);
        // With the marker present, the next launch passes over the gift and goes on to the ad.
        OrvexEngine::PlayerPrefs::SetInt(Text(kGiftMarkerKey), 0);
        OrvexEngine::PlayerPrefs::Save();
        StartIntro();
        return;
    }
    AdManager& ads = AdManager::get_Instance();
    const bool hasAdUnit = ads.HasAdUnit(kLaunchAdPlacement);
    // Example: launch count 1, no marker and nothing taken gives the 7500 coins. The launch after
    // that reads marker 1, skips this block and reaches the ad.
    if (OrvexEngine::PlayerPrefs::GetInt(Text(kGiftMarkerKey), -1) == -1)
    {
        OrvexEngine::PlayerPrefs::SetInt(Text(kGiftMarkerKey), 1);
        OrvexEngine::PlayerPrefs::Save();
        if (OrvexEngine::PlayerPrefs::GetInt(Text(kGiftTakenKey), 0) == 0)
        {
            // Recorded and saved before the coins are added, so an interruption in between cannot
            // lead to a second gift.
            OrvexEngine::PlayerPrefs::SetInt(Text(kGiftTakenKey), 1);
            OrvexEngine::PlayerPrefs::Save();
            if (const Ref<StateRegistry> state = StateRegistry::Instance())
            {
                state->GetPlayerRecord()->Coins = AddBounded(state->GetPlayerRecord()->Coins, kGiftCoins);
                state->Save();
            }
            const Ref<UIManager> manager = *UIManager::Instance;
            if (manager && Alive(Ref<brisol::Object>(manager->statusBar.Get())))
                manager->statusBar->RefreshCounters();
            ShowLaunchMessage(kGiftKey);
            StartIntro();
            return;
        }
    }
    if (!hasAdUnit)
    {
        StartIntro();
        return;
    }
    const Ref<GameController> self(this);
    // The order matters: OnLaunchAdWaitOver unsubscribes by position, 0 for A, 1 for B and 2 for
    // C. Each handler holds a reference to the controller until then.
    launchAdTokens = {ads.SubscribeProviderEventA([self](const std::string& text) { self->OnLaunchAdEvent1(text); }),
                      ads.SubscribeProviderEventB([self](const std::string& text) { self->OnLaunchAdEvent2(text); }),
                      ads.SubscribeProviderEventC([self](int32_t code) { self->OnLaunchAdEvent3(code); })};
    // The handlers, this flag and the timer are all in place before RequestAd, since an answer
    // that came during that call would be ignored with the flag still unset.
    launchAdAwaited = true;
    // No answer may ever come: the intro starts after the configured wait.
    Invoke(Text(kLaunchAdWaitMethod),
           GameConfig::GetFloat(ScreenNames::kAdWaitConfigKey, ScreenNames::kDefaultAdWaitSeconds));
    ads.RequestAd(kLaunchAdPlacement);
}

void GameController::OnLaunchAdEvent1(const std::string&)
{
    OnLaunchAdEvent3(0);
}

void GameController::OnLaunchAdEvent2(const std::string&)
{
    OnLaunchAdEvent3(0);
}

// The other two events pass through here as well. The code is not looked at: whatever the answer,
// the wait is over. Answers after the first are dropped without a log line.
void GameController::OnLaunchAdEvent3(int32_t)
{
    if (!launchAdAwaited)
        return;
    static GameLogger logger("GameLaunch");
    logger.Debug(kLaunchAdLine);
    OnLaunchAdWaitOver();
}

// Reached from the timer or from an ad event, whichever comes first. The first clears the flag,
// which turns the other into a no-op, so the intro is started once from here.
void GameController::OnLaunchAdWaitOver()
{
    if (!launchAdAwaited)
        return;
    launchAdAwaited = false;
    // After an early answer the timer is still pending; when the timer itself led here there is
    // nothing left to cancel.
    CancelInvoke(Text(kLaunchAdWaitMethod));
    AdManager& ads = AdManager::get_Instance();
    if (launchAdTokens.size() == 3)
    {
        ads.UnsubscribeProviderEventA(launchAdTokens[0]);
        ads.UnsubscribeProviderEventB(launchAdTokens[1]);
        ads.UnsubscribeProviderEventC(launchAdTokens[2]);
    }
    launchAdTokens.clear();
    StartIntro();
}

// Two routines at once would both drive the rig, the clip and the title, so a call with
// introStarted set does nothing.
void GameController::StartIntro()
{
    if (introStarted)
        return;
    introStarted = true;
    StartCoroutine(IntroRoutine());
}

void GameController::SetShaderBlend(float value)
{
    shaderBlend = value;
    OrvexEngine::Shader::SetGlobalFloat(Text(kShaderBlendProperty), value);
}

// Runs over many frames, and a run may start during any yield. That is why runStarted is read
// again before the title is prepared, before the clip plays, on each frame of it and before the
// title is shown.
Ref<brisol::IEnumerator> GameController::IntroRoutine()
{
    const Ref<CameraRig> rig = CameraRig::get_Instance();
    // The rig stays off while the clip moves its grandparent, and comes back on once the fly-in is
    // over.
    if (rig)
        rig->set_enabled(false);
    const Ref<OrvexEngine::Animation> animation = IntroAnimation(rig);
    // The intro sound below is played through GameAudio, so the routine holds here until there is
    // one.
    while (!GameAudio::get_Instance())
        co_yield nullptr;
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(0.1f);
    co_yield nullptr;

    // The blend runs beside the fly-in and nothing waits for its 4 seconds: a sped-up clip can
    // bring the title while it is still falling.
    Tween::TweenLibrary::ValueTo(get_gameObject(),
                                 Tween::TweenLibrary::Hash("from", 2.0f, "to", 0.0f, "time", 4.0f, "onupdate",
                                                           Text("SetShaderBlend"), "onupdatetarget", get_gameObject()));
    if (introClip)
        GameAudio::get_Instance()->PlayOnAuxSource(introClip);
    if (const Ref<Chaser> chaser = Chaser::get_Instance())
        chaser->Start();
    const Ref<TitleScreen> title = TitleOfManager();
    if (title && !runStarted)
        title->PrepareIntro();
    Ref<OrvexEngine::AnimationState> clip =
        animation ? animation->get_Item(Text(kIntroAnimationClip)) : nullptr;
    if (clip && !runStarted)
    {
        clip->set_speed(1.0f);
        animation->Play(Text(kIntroAnimationClip));
    }
    while (clip && animation && animation->IsPlaying(Text(kIntroAnimationClip)) && !runStarted)
    {
        // Looked at each frame, so a notice that arrives during the fly-in still speeds it up, and
        // it outranks a tap. No branch sets the speed back to 1, so one tap lasts to the end.
        if (NoticeNamed(pendingNotice))
            clip->set_speed(kNoticeSpeed);
        else if (Tapped())
            clip->set_speed(kTapSpeed);
        co_yield nullptr;
    }
    // A run started before the fly-in is over (the title's Play is there
    // behind it) would find the camera held by the clip while the runner
    // sets off: the intro ends at once, the camera at the clip's last pose,
    // the start view the run's own sweep starts from.
    if (runStarted && clip && animation && animation->IsPlaying(Text(kIntroAnimationClip)))
    {
        // Sample puts the end pose on the transforms before Stop; stopping first would leave the
        // camera wherever the clip had got to.
        clip->set_normalizedTime(1.0f);
        animation->Sample();
        animation->Stop();
    }

    if (rig)
        rig->set_enabled(true);
    if (Alive(Ref<brisol::Object>(introHiddenObject.Get())))
        introHiddenObject->SetActive(false);
    // Set ahead of the return below, so the camera follows again whether a run or the title comes
    // next.
    cameraFollowFlag = true;
    // The run's screens are up: the title stays away.
    if (!title || runStarted)
        co_return;
    title->Show();
    title->PlayIntro();
    if (!NoticeNamed(pendingNotice))
        co_return;
    // The destination is handed over before OpenMenus, and pendingNotice is cleared so that the
    // same notice is not followed twice.
    title->pendingDestination = pendingNotice;
    title->noticeShown = true;
    pendingNotice = nullptr;
    title->OpenMenus();
}
} // namespace Game
