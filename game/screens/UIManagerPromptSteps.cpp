// The prompt sequence's offers: the language pack, the atlas pack and the
// downloadable environments (or the resumption of their interrupted
// download). Each step either shows one of the parts the manager found,
// whose reply continues the sequence, or goes on at once (also when the
// scene lacks that part).

#include "game/common/PromptNames.h"
#include "game/common/ScreenNames.h"
#include "game/data/BundleManager.h"
#include "game/data/LocalizationService.h"
#include "game/gameplay/ContentDownloadQueue.h"
#include "game/screens/AtlasPackDownloader.h"
#include "game/screens/AtlasPackPrompt.h"
#include "game/screens/EnvironmentDownloadPanel.h"
#include "game/screens/EnvironmentPackPrompt.h"
#include "game/screens/LanguagePackPrompt.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/UIManager.h"
#include "game/services/RemoteRequestService.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Application.h"

#include <climits>

namespace Game
{
namespace
{
using brisol::Ref;

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}
} // namespace

bool UIManager::IsPromptTurn() const
{
    // An interval of 0 or less would divide by zero: only the first start
    // is then a prompt's turn.
    if (promptInterval <= 0)
        return promptStartCount == 0;
    return promptStartCount % promptInterval == 0;
}

void UIManager::RefreshRemoteRequests()
{
    if (Alive(Ref<brisol::Object>(requestService.Get())))
        requestService->Refresh();
}

bool UIManager::RunLanguageStep()
{
    const Ref<brisol::String> code = LocalizationService::MapLanguageCode(LocalizationService::GetDeviceLanguage());
    if (!brisol::IsNullOrEmpty(code.Get()))
    {
        const Ref<BundleManager> bundles = BundleManager::get_Instance();
        if (bundles && bundles->IsBundleCached(code))
            RefreshRemoteRequests();
        if (!*LanguagePackPrompt::offered)
        {
            if (const Ref<LanguagePackPrompt> prompt = languagePrompt; Alive(Ref<brisol::Object>(prompt.Get())))
            {
                prompt->Offer(get_gameObject(), code);
                return false;
            }
        }
    }
    // The built-in tables: the first sequence is what gives every label its
    // text at launch.
    ContinueAfterLanguage();
    return false;
}

bool UIManager::RunAtlasStep()
{
    if (!*AtlasPackDownloader::packNeeded || interactive)
        return true;
    bool force = false;
    const Ref<BundleManager> bundles = BundleManager::get_Instance();
    if (bundles && bundles->HasCachedVersion(Text(AtlasPackDownloader::kBundleName), -INT_MAX))
    {
        RefreshRemoteRequests();
        force = true;
    }
    else if (contentRequest)
        force = true;
    else if (!IsPromptTurn())
        return true;
    const Ref<AtlasPackPrompt> prompt = atlasDownloadPrompt;
    if (!Alive(Ref<brisol::Object>(prompt.Get())))
        return true;
    prompt->Offer(get_gameObject(), force, promptFlag);
    return false;
}

bool UIManager::RunContentStep()
{
    const bool allPresent = ContentDownloadQueue::AreAllAvailable();
    if (!allPresent && !sequenceDone && HasPersistentFile(Text(PromptNames::kInterruptedDownloadMarker)) &&
        OpenDownloadPanel())
        return false;
    if (OrvexEngine::Application::get_internetReachability() == 0)
    {
        // The popup does not wait for its dismissal: the sequence goes on.
        if (interactive && Alive(Ref<brisol::Object>(messagePopup.Get())))
            messagePopup->Show(Text(ScreenNames::kConnectionMessageKey), Text(ScreenNames::kConnectionCaptionKey), 0,
                               nullptr);
        return true;
    }
    if (allPresent)
        RefreshRemoteRequests();
    if (promptStartCount == 0 || allPresent || contentRequest)
        return true;
    bool force = false;
    if (interactive)
        force = true;
    else if (promptStartCount != 1 && !IsPromptTurn())
        return true;
    const Ref<EnvironmentPackPrompt> prompt = offerPrompt;
    if (!Alive(Ref<brisol::Object>(prompt.Get())))
        return true;
    prompt->Offer(get_gameObject(), force, promptFlag);
    return false;
}

bool UIManager::OpenDownloadPanel()
{
    const Ref<EnvironmentDownloadPanel> panel = downloadPanel;
    if (!Alive(Ref<brisol::Object>(panel.Get())))
    {
        ManagerLogger().Error("No download panel can resume the interrupted download");
        return false;
    }
    panel->Open(get_gameObject(), true, true);
    return true;
}
} // namespace Game
