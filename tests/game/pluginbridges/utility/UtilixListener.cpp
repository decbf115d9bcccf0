/*
 * Attaches the listener to the manager's events and detaches it again through one shared list, and
 * turns the arguments that need more than a string join into text. Subscribe and Unsubscribe run
 * the same template with a different flag, so both cover the same events. Once attached, each
 * handler appends one line to the shared record, which tests compare in order of arrival.
 */
#include "tests/game/pluginbridges/utility/UtilixListener.h"

#include "platform/brisol/Format.h"

namespace UtilityTests
{
BRISOL_REGISTER(UtilixListener, "Tests", "UtilityTests")
void UtilixListener::Bind(brisol::ClassBuilder<UtilixListener>& c)
{
    c.Method<&UtilixListener::OnAlertButtonClicked>("OnAlertButtonClicked");
    c.Method<&UtilixListener::OnDismissingViewController>("OnDismissingViewController");
    c.Method<&UtilixListener::OnImagePickerCancelled>("OnImagePickerCancelled");
    c.Method<&UtilixListener::OnImageSavedToDocuments>("OnImageSavedToDocuments");
    c.Method<&UtilixListener::OnMailComposerFinished>("OnMailComposerFinished");
    c.Method<&UtilixListener::OnSmsComposerFinished>("OnSmsComposerFinished");
    c.Method<&UtilixListener::OnPromptCancelled>("OnPromptCancelled");
    c.Method<&UtilixListener::OnPromptTextEntered>("OnPromptTextEntered");
    c.Method<&UtilixListener::OnPromptTwoTextsEntered>("OnPromptTwoTextsEntered");
    c.Method<&UtilixListener::OnRemoteNotificationReceived>("OnRemoteNotificationReceived");
    c.Method<&UtilixListener::OnUrbanAirshipRegistrationSucceeded>("OnUrbanAirshipRegistrationSucceeded");
    c.Method<&UtilixListener::OnUrbanAirshipRegistrationFailed>("OnUrbanAirshipRegistrationFailed");
    // The two texture handlers have no place in the event list of Change, so subscribing does not
    // attach them; a test hands them to the loader itself.
    c.Method<&UtilixListener::OnTextureLoaded>("OnTextureLoaded");
    c.Method<&UtilixListener::OnTextureFailed>("OnTextureFailed");
}

// One list serves both directions so that adding and removing cannot drift apart: an event added
// here is also removed. Each call builds new delegates, so removal depends on a delegate matching
// an earlier one by its target and method, not by being the same object.
template <bool attach>
void Change(const Ref<UtilixListener>& self)
{
    using L = UtilixListener;
    using M = Game::UtilixManager;
    auto on = [](auto& event, auto handler)
    {
        // Decided at compile time, so each instantiation holds only its own branch.
        if constexpr (attach)
            event.Add(handler);
        else
            event.Remove(handler);
    };
    on(M::AlertButtonClicked, brisol::MakeDelegate<Game::AlertButtonHandler, &L::OnAlertButtonClicked>(self));
    on(M::DismissingViewController,
       brisol::MakeDelegate<Game::UtilixNoticeHandler, &L::OnDismissingViewController>(self));
    on(M::ImagePickerCancelled,
       brisol::MakeDelegate<Game::UtilixNoticeHandler, &L::OnImagePickerCancelled>(self));
    on(M::ImageSavedToDocuments,
       brisol::MakeDelegate<Game::UtilixTextHandler, &L::OnImageSavedToDocuments>(self));
    on(M::MailComposerFinished,
       brisol::MakeDelegate<Game::UtilixTextHandler, &L::OnMailComposerFinished>(self));
    on(M::SmsComposerFinished,
       brisol::MakeDelegate<Game::UtilixTextHandler, &L::OnSmsComposerFinished>(self));
    on(M::PromptCancelled, brisol::MakeDelegate<Game::UtilixNoticeHandler, &L::OnPromptCancelled>(self));
    on(M::PromptTextEntered, brisol::MakeDelegate<Game::UtilixTextHandler, &L::OnPromptTextEntered>(self));
    on(M::PromptTwoTextsEntered,
       brisol::MakeDelegate<Game::UtilixTwoTextsHandler, &L::OnPromptTwoTextsEntered>(self));
    on(M::RemoteNotificationReceived,
       brisol::MakeDelegate<Game::RemoteNotificationHandler, &L::OnRemoteNotificationReceived>(self));
    on(M::UrbanAirshipRegistrationSucceeded,
       brisol::MakeDelegate<Game::UtilixNoticeHandler, &L::OnUrbanAirshipRegistrationSucceeded>(self));
    on(M::UrbanAirshipRegistrationFailed,
       brisol::MakeDelegate<Game::UtilixTextHandler, &L::OnUrbanAirshipRegistrationFailed>(self));
}

void UtilixListener::Subscribe()
{
    Change<true>(Ref<UtilixListener>(this));
}

void UtilixListener::Unsubscribe()
{
    Change<false>(Ref<UtilixListener>(this));
}

void UtilixListener::OnRemoteNotificationReceived(Ref<ScriptLibs::PluginJsonObject> notification)
{
    if (notification.IsNull())
    {
        heard.push_back("notification null");
        return;
    }
    // Entries follow in the order the object yields them, each with a leading space:
    // {"alert":"Run!"} becomes "notification alert=Run!", and an object without entries leaves the
    // bare word "notification".
    std::string line = "notification";
    for (const auto& entry : *notification)
        line += " " + brisol::StringToUTF8(brisol::Format("{0}={1}", entry.Key, entry.Value).Get());
    heard.push_back(line);
}

// The texture must not be null, since its size is read directly; a 4 by 2 texture is noted as
// "texture loaded 4x2".
void UtilixListener::OnTextureLoaded(Ref<OrvexEngine::Texture2D> texture)
{
    heard.push_back("texture loaded " + std::to_string(texture->get_width()) + "x" +
                    std::to_string(texture->get_height()));
}

std::string UtilixListener::Text(const Ref<brisol::String>& text)
{
    return text.IsNull() ? "(null)" : brisol::StringToUTF8(text.Get());
}
} // namespace UtilityTests
