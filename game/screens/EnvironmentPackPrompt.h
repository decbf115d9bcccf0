#pragma once

// EnvironmentPackPrompt: the offer of the downloadable environments. It
// names the environment on offer, starts the content download queue with
// itself as the listener (after a connection check when the device is
// offline), shows the batch's progress and, when the batch fails, a row to
// retry or close. A prompt offered while the batch still runs opens on its
// progress.

#include "game/screens/PackPrompt.h"
#include "platform/brisol/Event.h"

namespace Game
{
class EnvironmentPackPrompt : public PackPrompt
{
    BRISOL_CLASS(EnvironmentPackPrompt, PackPrompt)

public:
    // The catalogue's environment whose name the offer shows.
    static constexpr int32_t kOfferedEnvironment = 2;

    void Offer(brisol::Ref<OrvexEngine::GameObject> target, bool force, bool autoStart);
    // Never moves the bar back.
    void SetProgress(float value);
    void Close(bool done);
    void StartDownload();
    void Decline();
    void Retry();
    void Finish();
    void OnBackKey();

    static void add_Declined(brisol::Ref<PackPromptHandler> handler) { Declined.Add(handler); }
    static void remove_Declined(brisol::Ref<PackPromptHandler> handler) { Declined.Remove(handler); }
    static void add_DownloadStarted(brisol::Ref<PackPromptHandler> handler) { DownloadStarted.Add(handler); }
    static void remove_DownloadStarted(brisol::Ref<PackPromptHandler> handler) { DownloadStarted.Remove(handler); }
    static inline brisol::StaticEvent<PackPromptHandler> Declined;
    static inline brisol::StaticEvent<PackPromptHandler> DownloadStarted;

protected:
    const char* DeclinesKey() const override;

private:
    // A catalogue with fewer environments leaves the label's own text.
    void ShowOfferText();
};
} // namespace Game
