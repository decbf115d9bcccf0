// The game-over screen's reward popup: scheduled, slid down with its title
// and icon scaling in, closed by itself after eight seconds or by the back
// key, slid up again.

#include "game/hud/MissionPanel.h"
#include "game/screens/GameOverScreen.h"
#include "game/services/GameAudio.h"
#include "scriptapi/Time.h"
#include "scriptapi/Transform.h"
#include "toolkit/TweenAlpha.h"
#include "tween/TweenLibrary.h"

namespace Game
{
using OrvexEngine::Vector3;
using Tween::TweenLibrary;

namespace
{
brisol::Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

void PlaySound(int32_t id)
{
    if (const brisol::Ref<GameAudio> audio = GameAudio::get_Instance())
        audio->PlaySound(id, 1.0f, 1.0f);
}

// Keeps the colour and clears only the alpha, so the later fade to 1 starts from invisible.
void Transparent(const brisol::Ref<Toolkit::UIWidget>& widget)
{
    if (!widget)
        return;
    OrvexEngine::Color color = widget->get_color();
    color.a = 0.0f;
    widget->set_color(color);
}
} // namespace

void GameOverScreen::OpenRewardPopupAfter(float delay)
{
    // The flag is raised before the delay, so the popup already counts as open while it is merely
    // scheduled.
    popupOpen = true;
    // The call goes by name, so the string has to match the one registered in Bind.
    Invoke(Text("OpenRewardPopup"), delay);
}

void GameOverScreen::OpenRewardPopup()
{
    // Skip stays off while the popup is up; OnRewardPopupClosed turns it back on once the popup
    // has slid away.
    SetSkipEnabled(false);
    if (!rewardPopup)
    {
        // Without a popup there is nothing to wait for.
        popupOpen = false;
        return;
    }
    // Moved to the hidden height before it is activated, so it does not show at an old position
    // first.
    rewardPopup->get_transform()->set_localPosition(Vector3{0.0f, kPopupHiddenY, -100.0f});
    rewardPopup->SetActiveRecursively(true);
    // Icon and title stay invisible during the slide; OnRewardPopupShown fades them in when the
    // popup has landed.
    Transparent(brisol::Ref<Toolkit::UIWidget>(rewardIcon.Get()));
    Transparent(brisol::Ref<Toolkit::UIWidget>(rewardTitle.Get()));
    TweenLibrary::MoveTo(rewardPopup,
                         TweenLibrary::Hash("y", 0.0f, "islocal", true, "time", 0.3f, "easetype",
                                            static_cast<Tween::EaseType>(4), "oncomplete", Text("OnRewardPopupShown"),
                                            "oncompletetarget", get_gameObject()));
    PlaySound(28);
}

void GameOverScreen::OnRewardPopupShown()
{
    if (rewardTitle)
    {
        Toolkit::TweenAlpha::Begin(rewardTitle->get_gameObject(), 0.2f, 1.0f);
        // ScaleFrom runs from the given scale to the present one, so the title starts four times
        // too large and shrinks into place: a scale of 30 starts at 120. It ignores the time
        // scale, so a skip does not speed it up.
        TweenLibrary::ScaleFrom(rewardTitle->get_gameObject(),
                                TweenLibrary::Hash("scale", rewardTitle->get_transform()->get_localScale() * 4.0f,
                                                   "time", 0.3f, "oncomplete", Text("OnRewardTitleLanded"),
                                                   "oncompletetarget", get_gameObject(), "ignoretimescale", true));
    }
    if (rewardIcon)
    {
        // The icon's fade and scaling both wait 0.3 seconds, the length of the title's scaling, so
        // the icon starts as the title lands and lands itself at about 0.6 seconds.
        if (const brisol::Ref<Toolkit::TweenAlpha> fade =
                Toolkit::TweenAlpha::Begin(rewardIcon->get_gameObject(), 0.2f, 1.0f))
            fade->startDelay = 0.3f;
        TweenLibrary::ScaleFrom(rewardIcon->get_gameObject(),
                                TweenLibrary::Hash("scale", rewardIcon->get_transform()->get_localScale() * 4.0f,
                                                   "time", 0.3f, "delay", 0.3f, "oncomplete",
                                                   Text("OnRewardIconLanded"), "oncompletetarget", get_gameObject(),
                                                   "ignoretimescale", true));
    }
    // The countdown starts when the popup has landed, not when it was scheduled or began to slide.
    Invoke(Text("CloseRewardPopup"), kPopupAutoClose);
}

void GameOverScreen::OnRewardTitleLanded()
{
    PlaySound(59);
    ShakeRewardPopup();
    // The level display is refreshed at the moment the title hits, in step with the sound and the
    // shake.
    if (levelPage)
    {
        if (const brisol::Ref<MissionPanel> panel = levelPage->GetComponent<MissionPanel>())
            panel->RefreshLevel();
    }
}

void GameOverScreen::OnRewardIconLanded()
{
    for (const auto& particles : {popupParticlesA, popupParticlesB})
    {
        if (!particles)
            continue;
        // The playback speed is the inverse of the time scale, so the particles look the same
        // after a skip: at a time scale of 4 they play at 0.25. A time scale of zero falls back to
        // 1, which avoids a division by zero.
        const float scale = OrvexEngine::Time::get_timeScale();
        particles->set_playbackSpeed(scale > 0.0f ? 1.0f / scale : 1.0f);
        particles->Play();
    }
    PlaySound(42);
    ShakeRewardPopup();
}

void GameOverScreen::ShakeRewardPopup()
{
    // The shake is in world space, not local, which is why the amounts are so small.
    if (rewardPopup)
        TweenLibrary::ShakePosition(rewardPopup, TweenLibrary::Hash("amount", Vector3{0.02f, 0.02f, 0.0f}, "time",
                                                                    0.2f, "islocal", false));
}

void GameOverScreen::CloseRewardPopup()
{
    // Drops the pending automatic close, so a popup closed early by the back key is not slid out a
    // second time.
    CancelInvoke(Text("CloseRewardPopup"));
    SlideOutRewardPopup();
}

void GameOverScreen::SlideOutRewardPopup()
{
    // With no popup there is no tween to report completion, so the closing step is called directly
    // and the flag and the skip button are still reset.
    if (!rewardPopup)
    {
        OnRewardPopupClosed();
        return;
    }
    TweenLibrary::MoveTo(rewardPopup,
                         TweenLibrary::Hash("y", kPopupHiddenY, "islocal", true, "time", 0.3f, "easetype",
                                            static_cast<Tween::EaseType>(3), "oncomplete",
                                            Text("OnRewardPopupClosed"), "oncompletetarget", get_gameObject()));
    PlaySound(28);
}

void GameOverScreen::OnRewardPopupClosed()
{
    // Reached when the slide has ended, so the popup counts as open until it is off screen.
    popupOpen = false;
    if (rewardPopup)
        rewardPopup->SetActiveRecursively(false);
    SetSkipEnabled(true);
    for (const auto& particles : {popupParticlesA, popupParticlesB})
    {
        if (particles)
        {
            // Stop ends the emission, and Clear removes the particles still alive, so none linger
            // over the screen after the popup has gone.
            particles->Stop();
            particles->Clear();
        }
    }
}
} // namespace Game
