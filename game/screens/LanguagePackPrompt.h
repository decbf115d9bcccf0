#pragma once

// LanguagePackPrompt: loads the text pack of the device's language, offered
// once per launch. It shows the load's progress and closes with its outcome,
// which it hands on to the object that offered it; a refusal answers false.

#include "game/screens/PackPrompt.h"
#include "platform/brisol/ClassStatics.h"

namespace Game
{
class LanguagePackPrompt : public PackPrompt
{
    BRISOL_CLASS(LanguagePackPrompt, PackPrompt)

public:
    void Offer(brisol::Ref<OrvexEngine::GameObject> target, brisol::Ref<brisol::String> bundleName);
    void SetProgress(float value) { SetBar(value); }
    void Close(bool done);
    void StartDownload();
    void Decline();
    void OnBackKey();

    // Set by the first offer since the application started.
    static inline brisol::ClassStatic<bool> offered{false};

protected:
    const char* DeclinesKey() const override;
};
} // namespace Game
