// The prompt sequence's offers: the language pack, the atlas pack and the
// downloadable environments (or the resumption of their interrupted
// download). Each step either shows one popup, whose reply continues the
// sequence, or goes on at once.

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
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Class.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Invoke.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Application.h"

#include <climits>

namespace Game
{
namespace
{
using brisol::Ref;

constexpr char kPanelOpenMethod[] = "Open";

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
            if (const Ref<LanguagePackPrompt> prompt = GetUI<LanguagePackPrompt>();
                Alive(Ref<brisol::Object>(prompt.Get())))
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
    const Ref<AtlasPackPrompt> prompt = GetUI<AtlasPackPrompt>();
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
        if (interactive && Alive(Ref<brisol::Object>(GetUI<MessagePopup>().Get())))
            GetUI<MessagePopup>()->Show(Text(ScreenNames::kConnectionMessageKey),
                                        Text(ScreenNames::kConnectionCaptionKey), 0, nullptr);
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
    const Ref<EnvironmentPackPrompt> prompt = GetUI<EnvironmentPackPrompt>();
    if (!Alive(Ref<brisol::Object>(prompt.Get())))
        return true;
    prompt->Offer(get_gameObject(), force, promptFlag);
    return false;
}

bool UIManager::OpenDownloadPanel()
{
    // Reached by name, as the engine sends a message: the panel's own
    // behaviour decides what opening it means.
    const Ref<EnvironmentDownloadPanel> panel = GetUI<EnvironmentDownloadPanel>();
    if (!Alive(Ref<brisol::Object>(panel.Get())) ||
        brisol::FindMethod(panel->GetClass(), kPanelOpenMethod, 3) == nullptr)
    {
        ManagerLogger().Error("No download panel can resume the interrupted download");
        return false;
    }
    const Ref<brisol::Object> arguments[] = {Ref<brisol::Object>(get_gameObject().Get()), brisol::Box<bool>(true),
                                             brisol::Box<bool>(true)};
    Ref<brisol::Exception> raised;
    brisol::InvokeByName(panel.Get(), kPanelOpenMethod, arguments, 3, &raised);
    if (!raised)
        return true;
    ManagerLogger().Error("The download panel failed to open: " + raised->GetMessageUTF8());
    return false;
}
} // namespace Game
