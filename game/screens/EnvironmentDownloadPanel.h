#pragma once

// EnvironmentDownloadPanel: resumes an interrupted download of the
// downloadable environments. It shows the batch's progress on its slider,
// listens to the download queue (progress and close messages) and gives up
// when the slider has not moved for longer than its stall time-out. On
// closing it hands over to the notify panel (done) or the failure panel,
// either of which answers the object that opened it when dismissed.

#include "platform/brisol/Enumerator.h"
#include "platform/brisol/TimeSpan.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UISlider.h"

namespace Game
{
class EnvironmentDownloadPanel : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(EnvironmentDownloadPanel, OrvexEngine::MonoBehaviour)

public:
    void ctor();

    void Open(brisol::Ref<OrvexEngine::GameObject> target, bool showProgress, bool start);
    void StartDownload();
    void RetryDownload();
    void SetProgress(float value);
    void Close(bool done);
    void Update();
    void Fail();

    // Deletes the regular files of the persistent data folder whose own
    // name contains `text`; an empty text deletes nothing.
    static void DeleteFilesContaining(brisol::Ref<brisol::String> text);

    brisol::Ref<Toolkit::UISlider> progressSlider;
    brisol::Ref<OrvexEngine::GameObject> replyTarget;
    brisol::TimeSpan stallTimeout{};
    brisol::TimeSpan lastChange{};
    float lastValue = 0.0f;

private:
    // The monotonic clock's reading in whole ticks: a change of the
    // device's date neither fails a live download nor spares a dead one, and
    // frames that add up to the stall time in seconds add up to it in ticks.
    static brisol::TimeSpan ClockReading();
    void ShowSlider(bool shown);
    // Asks whether the device is online and answers this panel next frame:
    // StartDownload when it is, Close(false) when not.
    void CheckConnection();
    brisol::Ref<brisol::IEnumerator> ConnectionCheckRoutine();
};
} // namespace Game
