/*
 * Asks before opening a web page and acts on the answer. Start subscribes to the alert's clicks,
 * picks the address by object name and shows the alert; the click handler unsubscribes, opens the
 * page if confirmed and forgets the address.
 */
#include "game/services/OpenUrlPrompt.h"

#include "game/data/GameConfig.h"
#include "game/pluginbridges/utility/UtilixBinding.h"
#include "game/pluginbridges/utility/UtilixManager.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/String.h"
#include "scriptapi/Application.h"
#include "scriptapi/GameObject.h"

#include <string>

namespace Game
{
namespace
{
Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.c_str());
}
} // namespace

BRISOL_REGISTER(OpenUrlPrompt, "Bilm", "Game")
void OpenUrlPrompt::Bind(brisol::ClassBuilder<OpenUrlPrompt>& c)
{
    c.Field("url", &OpenUrlPrompt::url);
    c.Field("confirmTitle", &OpenUrlPrompt::confirmTitle);
    c.Method<&OpenUrlPrompt::OnAlertButtonClicked>("OnAlertButtonClicked");
}

// Removed before it is added: a second start (a re-enabled object) still
// answers once, not once per start.
void OpenUrlPrompt::Subscribe(bool subscribe)
{
    // Each call makes a new delegate, so the removal relies on delegates comparing by target and
    // method, not by identity.
    const Ref<AlertButtonHandler> handler =
        brisol::MakeDelegate<AlertButtonHandler, &OpenUrlPrompt::OnAlertButtonClicked>(
            Ref<OpenUrlPrompt>(this));
    UtilixManager::remove_AlertButtonClicked(handler);
    if (subscribe)
        UtilixManager::add_AlertButtonClicked(handler);
}

void OpenUrlPrompt::Start()
{
    Subscribe(true);
    const Ref<brisol::String> name = get_gameObject()->get_name();
    const std::string objectName = brisol::StringToUTF8(name.Get());
    for (const Destination& destination : kDestinations)
    {
        if (objectName == destination.objectName)
            url = Text(GameConfig::GetString(destination.urlKey, destination.defaultUrl));
    }
    confirmTitle = Text(kConfirmTitle);
    // Without a matching name url keeps what the field already held, so the alert is skipped only
    // when that is null.
    if (url.IsNull())
        return;
    UtilixBinding::ShowAlertWithButtons(Text(kAlertTitle), Text(kAlertMessage), confirmTitle,
                                        Text(kDismissTitle));
}

void OpenUrlPrompt::OnAlertButtonClicked(Ref<brisol::String> title)
{
    Subscribe(false);
    // The button is known only by its title: "Open" equals the stored confirmTitle and opens the
    // page, "Stay" does not.
    if (!url.IsNull() && !title.IsNull() && !confirmTitle.IsNull() &&
        title->ToUTF8() == confirmTitle->ToUTF8())
        OrvexEngine::Application::OpenURL(url);
    url = nullptr;
}
} // namespace Game
