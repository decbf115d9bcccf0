/*
 * Runs one download attempt behind a progress bar and ends it in one of two ways. StartDownload
 * either hands this object to the queue or, when offline with environments still absent, looks at
 * the connection again a frame later. Progress reaches the slider through SetProgress, and Update
 * watches the slider itself, so whatever moves it counts as a sign of life. Every ending goes
 * through Close, which hides the panel and passes the reply target on.
 */
#include "game/screens/EnvironmentDownloadPanel.h"

#include "game/common/HomeFiles.h"
#include "game/common/ScreenNames.h"
#include "game/gameplay/ContentDownloadQueue.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/screens/DownloadFailedPanel.h"
#include "game/screens/NotifyPanel.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/UIManager.h"
#include "platform/brisol/Boxing.h"
#include "platform/foundation/Clock.h"
#include "scriptapi/Application.h"
#include "toolkit/UITools.h"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace Game
{
using brisol::Ref;

namespace
{
constexpr double kStallSeconds = 15.0;

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

bool AllEnvironmentsPresent()
{
    const Ref<EnvironmentManager> environments = EnvironmentManager::Instance();
    // With no environment manager the environments count as absent, so StartDownload then insists
    // on a connection.
    return environments && environments->AreAllAvailable();
}

// The device profile's connection, as the platform reports it.
bool IsConnected()
{
    return OrvexEngine::Application::get_internetReachability() != 0;
}
} // namespace

BRISOL_REGISTER(EnvironmentDownloadPanel, "Bilm", "Game")
void EnvironmentDownloadPanel::Bind(brisol::ClassBuilder<EnvironmentDownloadPanel>& c)
{
    c.Field("progressSlider", &EnvironmentDownloadPanel::progressSlider);
    c.Field("replyTarget", &EnvironmentDownloadPanel::replyTarget, brisol::kFieldPrivate);
    c.Field("stallTimeout", &EnvironmentDownloadPanel::stallTimeout, brisol::kFieldPrivate);
    c.Field("lastChange", &EnvironmentDownloadPanel::lastChange, brisol::kFieldPrivate);
    c.Field("lastValue", &EnvironmentDownloadPanel::lastValue, brisol::kFieldPrivate);
    c.Method<&EnvironmentDownloadPanel::ctor>("ctor");
    c.Method<&EnvironmentDownloadPanel::Open>("Open");
    c.Method<&EnvironmentDownloadPanel::StartDownload>("StartDownload");
    c.Method<&EnvironmentDownloadPanel::RetryDownload>("RetryDownload");
    c.Method<&EnvironmentDownloadPanel::SetProgress>("SetProgress");
    c.Method<&EnvironmentDownloadPanel::Close>("Close");
    c.Method<&EnvironmentDownloadPanel::Update>("Update");
    c.Method<&EnvironmentDownloadPanel::Fail>("Fail");
    c.Method<&EnvironmentDownloadPanel::DeleteFilesContaining>("DeleteFilesContaining");
}

void EnvironmentDownloadPanel::ctor()
{
    // The time-out is set here from kStallSeconds, 15 seconds, and Update compares against it in
    // ticks.
    stallTimeout = brisol::TimeSpan::FromSeconds(kStallSeconds);
}

brisol::TimeSpan EnvironmentDownloadPanel::ClockReading()
{
    return brisol::TimeSpan::FromTicks(
        std::llround(foundation::GetClockTime() * static_cast<double>(brisol::TimeSpan::kTicksPerSecond)));
}

void EnvironmentDownloadPanel::Open(Ref<OrvexEngine::GameObject> target, bool showProgress, bool start)
{
    // The stall timer restarts with each opening. Resetting the slider is not enough: if it
    // already stood at 0 in the last frame, Update sees no change and would measure from the
    // previous session.
    lastChange = ClockReading();
    replyTarget = target;
    Toolkit::UITools::SetActive(get_gameObject(), true);
    if (Alive(Ref<brisol::Object>(progressSlider.Get())))
        progressSlider->Set(0.0f, false);
    // Both flags are needed to start; with either one false the panel opens with its slider hidden
    // and begins nothing.
    if (showProgress && start)
        StartDownload();
    else
        ShowSlider(false);
}

void EnvironmentDownloadPanel::ShowSlider(bool shown)
{
    if (Alive(Ref<brisol::Object>(progressSlider.Get())))
        progressSlider->get_gameObject()->SetActiveRecursively(shown);
}

void EnvironmentDownloadPanel::StartDownload()
{
    ShowSlider(true);
    // A connection is demanded only while something is absent; with all environments present the
    // queue is started even offline.
    if (!AllEnvironmentsPresent() && !IsConnected())
    {
        CheckConnection();
        return;
    }
    ContentDownloadQueue::Begin(get_gameObject());
}

void EnvironmentDownloadPanel::RetryDownload()
{
    // Goes straight to the queue, without the connection check or the slider change that
    // StartDownload makes.
    ContentDownloadQueue::Begin(get_gameObject());
}

void EnvironmentDownloadPanel::CheckConnection()
{
    StartCoroutine(ConnectionCheckRoutine());
}

Ref<brisol::IEnumerator> EnvironmentDownloadPanel::ConnectionCheckRoutine()
{
    // Waiting one frame gives the connection a second chance. StartDownload then tests it again
    // itself, and if it has dropped in between, another check is scheduled for the following frame
    // instead of recursing.
    co_yield nullptr;
    if (IsConnected())
        StartDownload();
    else
        Close(false);
}

// The bar never moves back: a smaller value (a batch restarting its count)
// is no progress.
void EnvironmentDownloadPanel::SetProgress(float value)
{
    if (Alive(Ref<brisol::Object>(progressSlider.Get())) && value > progressSlider->get_sliderValue())
        progressSlider->Set(value, false);
}

void EnvironmentDownloadPanel::Update()
{
    // The slider is the only measure of progress, so without one no stall is detected.
    if (!Alive(Ref<brisol::Object>(progressSlider.Get())))
        return;
    const float value = progressSlider->get_sliderValue();
    const brisol::TimeSpan now = ClockReading();
    // Any difference counts as movement, including a drop back to 0. If the bar last moved at 100
    // s, the reading at 115 s is exactly 15 s and still passes; the first frame after that fails.
    if (value != lastValue)
        lastChange = now;
    lastValue = value;
    if (now.Subtract(lastChange) > stallTimeout)
        Fail();
}

void EnvironmentDownloadPanel::Fail()
{
    // The queue is told to cancel before the closing is announced, so the failure panel or the
    // opener hears of it only afterwards.
    ContentDownloadQueue::Cancel();
    Close(false);
}

void EnvironmentDownloadPanel::Close(bool done)
{
    // The panel hides first whatever the outcome, and then exactly one of three things follows:
    // the notify panel, the failure panel or the direct message. The first two need the manager
    // and their own living panel.
    Toolkit::UITools::SetActive(get_gameObject(), false);
    const Ref<UIManager> manager = *UIManager::Instance;
    if (done && manager && Alive(Ref<brisol::Object>(manager->notifyPanel.Get())))
    {
        manager->notifyPanel->Open(replyTarget);
        return;
    }
    if (!done && manager && Alive(Ref<brisol::Object>(manager->downloadFailedPanel.Get())))
    {
        manager->downloadFailedPanel->Open(replyTarget);
        return;
    }
    // Without its notice panel the opener would wait for good: it is told at
    // once, as the panel's dismissal would.
    if (Alive(Ref<brisol::Object>(replyTarget.Get())))
        replyTarget->SendMessage(brisol::NewStringFromUTF8(ScreenNames::kCloseMessage), brisol::Box(true),
                                 OrvexEngine::SendMessageOptions::RequireReceiver);
}

void EnvironmentDownloadPanel::DeleteFilesContaining(Ref<brisol::String> text)
{
    if (text.IsNull())
        return;
    // With an error code, remove reports a failure instead of throwing: a file that cannot be
    // deleted stays, and the loop goes on to the next.
    std::error_code error;
    for (const std::filesystem::path& path : FindHomeFilesNamed(text->ToUTF8()))
        std::filesystem::remove(path, error);
}
} // namespace Game
