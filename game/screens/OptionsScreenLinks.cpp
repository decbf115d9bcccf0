// The options screen's way out of the game: its four links, each opened only
// after the player confirms it on the system's alert, and the language cycle.

#include "game/common/OptionsNames.h"
#include "game/data/LocalizationService.h"
#include "game/screens/OptionsScreen.h"
#include "game/screens/PrefabResources.h"
#include "game/services/AnalyticsFacade.h"
#include "game/pluginbridges/utility/UtilixBinding.h"
#include "game/pluginbridges/utility/UtilixManager.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Application.h"

namespace Game
{
namespace
{
using brisol::Ref;

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

Ref<brisol::String> Localized(const char* key)
{
    return LocalizationService::GetOrCreate()->Get(Text(key));
}
} // namespace

// Removed before it is added: a second link asked before the first answer
// still gets one answer, not one per click.
void OptionsScreen::SubscribeAlert(bool subscribe)
{
    const Ref<AlertButtonHandler> handler =
        brisol::MakeDelegate<AlertButtonHandler, &OptionsScreen::OnAlertButton>(Ref<OptionsScreen>(this));
    UtilixManager::remove_AlertButtonClicked(handler);
    if (subscribe)
        UtilixManager::add_AlertButtonClicked(handler);
}

void OptionsScreen::OnLinkClicked(Ref<OrvexEngine::GameObject> button)
{
    SubscribeAlert(true);
    const std::string name = PrefabResources::Alive(Ref<brisol::Object>(button.Get())) && !button->get_name().IsNull()
                                 ? button->get_name()->ToUTF8()
                                 : std::string();
    for (int32_t link = 0; link < OptionsNames::kLinkCount; ++link)
    {
        if (name != OptionsNames::kLinkButtons[static_cast<size_t>(link)])
            continue;
        AnalyticsFacade::LogPair(OptionsNames::kLinkEvent, OptionsNames::kLinkEvents[static_cast<size_t>(link)]);
        pendingLink = Text(OptionsNames::kLinkUrls[static_cast<size_t>(link)]);
        break;
    }
    const Ref<brisol::String> message =
        brisol::Replace(Localized(OptionsNames::kLinkQuestionKey).Get(), Text(OptionsNames::kLinkPlaceholder).Get(),
                        Text(OptionsNames::kLinkPlaceholderText).Get());
    const Ref<brisol::String> title = Localized(OptionsNames::kLinkTitleKey);
    linkConfirmText = Localized(OptionsNames::kLinkOpenKey);
    const Ref<brisol::String> otherText = Localized(OptionsNames::kLinkStayKey);
    // An unlisted button asks nothing; its subscription waits for the next
    // alert's answer.
    if (pendingLink.IsNull())
        return;
    UtilixBinding::ShowAlertWithButtons(title, message, linkConfirmText, otherText);
}

void OptionsScreen::OnAlertButton(Ref<brisol::String> title)
{
    SubscribeAlert(false);
    if (!pendingLink.IsNull() && !title.IsNull() && !linkConfirmText.IsNull() &&
        title->ToUTF8() == linkConfirmText->ToUTF8())
        OrvexEngine::Application::OpenURL(pendingLink);
    pendingLink = nullptr;
}

void OptionsScreen::OnLanguageClicked()
{
    LocalizationService::GetOrCreate()->CycleLanguage();
}
} // namespace Game
