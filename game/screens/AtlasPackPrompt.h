#pragma once

// AtlasPackPrompt: the offer of the sharper atlas pack. A pack already
// stored is applied without the popup; otherwise it offers the download,
// shows its progress and, when it fails, a row to retry or close.

#include "game/screens/PackPrompt.h"
#include "platform/brisol/Event.h"

namespace Game
{
class AtlasPackPrompt : public PackPrompt
{
    BRISOL_CLASS(AtlasPackPrompt, PackPrompt)

public:
    void Offer(brisol::Ref<OrvexEngine::GameObject> target, bool force, bool autoStart);
    void SetProgress(float value) { SetBar(value); }
    void Close(bool done);
    void StartDownload();
    void Decline();
    void Retry();
    void Finish() { Close(true); }
    void ShowOfferButtons();
    void OnBackKey();

    static void add_Declined(brisol::Ref<PackPromptHandler> handler) { Declined.Add(handler); }
    static void remove_Declined(brisol::Ref<PackPromptHandler> handler) { Declined.Remove(handler); }
    static void add_DownloadStarted(brisol::Ref<PackPromptHandler> handler) { DownloadStarted.Add(handler); }
    static void remove_DownloadStarted(brisol::Ref<PackPromptHandler> handler) { DownloadStarted.Remove(handler); }
    static inline brisol::StaticEvent<PackPromptHandler> Declined;
    static inline brisol::StaticEvent<PackPromptHandler> DownloadStarted;

protected:
    const char* DeclinesKey() const override;
};
} // namespace Game
