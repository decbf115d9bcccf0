/*
 * Writes log lines for the events of UtilixManager, with the build checked at the moment of
 * writing. Enabling adds one delegate per event to the manager's static event objects, and
 * disabling takes the same ones away. Most handlers join a fixed text with what the event brought
 * and call Log. Two do more: the two-field prompt reports its second text by length only, and a
 * remote notification is written out entry by entry. No state is kept in the component between
 * events.
 */
#include "game/pluginbridges/utility/UtilitySampleListener.h"

#include "platform/brisol/Format.h"
#include "scriptapi/Debug.h"

#include <string>

namespace Game
{
namespace
{
// The build is asked about for each line, not when subscribing. In a build that is not a debug
// build the handlers stay attached and still put their text together, and the line is dropped
// here.
void Log(const std::string& line)
{
    if (OrvexEngine::Debug::get_isDebugBuild())
        OrvexEngine::Debug::Log(brisol::NewStringFromUTF8(line.c_str()));
}

std::string Utf8(const Ref<brisol::String>& text)
{
    return brisol::StringToUTF8(text.Get());
}

// Attaching and detaching walk the same table, so the two can never drift.
template <bool attach>
void Subscribe(const Ref<UtilitySampleListener>& self)
{
    using L = UtilitySampleListener;
    using M = UtilixManager;
    // The event is taken by reference, so that Add and Remove change the manager's own event. A
    // copy would take the handler and be thrown away.
    auto on = [](auto& event, auto handler)
    {
        if constexpr (attach)
            event.Add(handler);
        else
            event.Remove(handler);
    };
    // The delegate type has to fit the handler's parameters, so a handler with the wrong signature
    // does not compile.
    on(M::AlertButtonClicked, brisol::MakeDelegate<AlertButtonHandler, &L::OnAlertButtonClicked>(self));
    on(M::DismissingViewController,
       brisol::MakeDelegate<UtilixNoticeHandler, &L::OnDismissingViewController>(self));
    on(M::ImagePickerCancelled, brisol::MakeDelegate<UtilixNoticeHandler, &L::OnImagePickerCancelled>(self));
    // Several events share UtilixTextHandler, and others share UtilixNoticeHandler. Two handlers
    // of the same type swapped between rows would still compile and would log under the wrong
    // text, so check the pairing by eye when adding a row.
    on(M::ImageSavedToDocuments, brisol::MakeDelegate<UtilixTextHandler, &L::OnImageSavedToDocuments>(self));
    on(M::MailComposerFinished, brisol::MakeDelegate<UtilixTextHandler, &L::OnMailComposerFinished>(self));
    on(M::SmsComposerFinished, brisol::MakeDelegate<UtilixTextHandler, &L::OnSmsComposerFinished>(self));
    on(M::PromptCancelled, brisol::MakeDelegate<UtilixNoticeHandler, &L::OnPromptCancelled>(self));
    on(M::PromptTextEntered, brisol::MakeDelegate<UtilixTextHandler, &L::OnPromptTextEntered>(self));
    on(M::PromptTwoTextsEntered,
       brisol::MakeDelegate<UtilixTwoTextsHandler, &L::OnPromptTwoTextsEntered>(self));
    on(M::RemoteNotificationReceived,
       brisol::MakeDelegate<RemoteNotificationHandler, &L::OnRemoteNotificationReceived>(self));
    on(M::UrbanAirshipRegistrationSucceeded,
       brisol::MakeDelegate<UtilixNoticeHandler, &L::OnUrbanAirshipRegistrationSucceeded>(self));
    on(M::UrbanAirshipRegistrationFailed,
       brisol::MakeDelegate<UtilixTextHandler, &L::OnUrbanAirshipRegistrationFailed>(self));
}
} // namespace

BRISOL_REGISTER(UtilitySampleListener, "Bilm", "Game")
void UtilitySampleListener::Bind(brisol::ClassBuilder<UtilitySampleListener>& c)
{
    // The strings repeat the C++ names by hand. A handler that is added or renamed needs its row
    // here as well as the one in Subscribe.
    c.Method<&UtilitySampleListener::OnEnable>("OnEnable");
    c.Method<&UtilitySampleListener::OnDisable>("OnDisable");
    c.Method<&UtilitySampleListener::OnAlertButtonClicked>("OnAlertButtonClicked");
    c.Method<&UtilitySampleListener::OnDismissingViewController>("OnDismissingViewController");
    c.Method<&UtilitySampleListener::OnImagePickerCancelled>("OnImagePickerCancelled");
    c.Method<&UtilitySampleListener::OnImageSavedToDocuments>("OnImageSavedToDocuments");
    c.Method<&UtilitySampleListener::OnMailComposerFinished>("OnMailComposerFinished");
    c.Method<&UtilitySampleListener::OnSmsComposerFinished>("OnSmsComposerFinished");
    c.Method<&UtilitySampleListener::OnPromptCancelled>("OnPromptCancelled");
    c.Method<&UtilitySampleListener::OnPromptTextEntered>("OnPromptTextEntered");
    c.Method<&UtilitySampleListener::OnPromptTwoTextsEntered>("OnPromptTwoTextsEntered");
    c.Method<&UtilitySampleListener::OnRemoteNotificationReceived>("OnRemoteNotificationReceived");
    c.Method<&UtilitySampleListener::OnUrbanAirshipRegistrationSucceeded>(
        "OnUrbanAirshipRegistrationSucceeded");
    c.Method<&UtilitySampleListener::OnUrbanAirshipRegistrationFailed>("OnUrbanAirshipRegistrationFailed");
}

void UtilitySampleListener::OnEnable()
{
    Subscribe<true>(Ref<UtilitySampleListener>(this));
}

// Builds equal delegates afresh and removes them. The rows must match those used in OnEnable, or a
// handler would stay attached to the manager.
void UtilitySampleListener::OnDisable()
{
    Subscribe<false>(Ref<UtilitySampleListener>(this));
}

void UtilitySampleListener::OnAlertButtonClicked(Ref<brisol::String> title)
{
    Log("alert button clicked: " + Utf8(title));
}

void UtilitySampleListener::OnDismissingViewController()
{
    Log("dismissing view controller");
}

void UtilitySampleListener::OnImagePickerCancelled()
{
    Log("image picker cancelled");
}

void UtilitySampleListener::OnImageSavedToDocuments(Ref<brisol::String> path)
{
    Log("image saved to documents: " + Utf8(path));
}

void UtilitySampleListener::OnMailComposerFinished(Ref<brisol::String> result)
{
    Log("mail composer finished: " + Utf8(result));
}

void UtilitySampleListener::OnSmsComposerFinished(Ref<brisol::String> result)
{
    Log("sms composer finished: " + Utf8(result));
}

void UtilitySampleListener::OnPromptCancelled()
{
    Log("prompt cancelled");
}

void UtilitySampleListener::OnPromptTextEntered(Ref<brisol::String> text)
{
    Log("prompt text entered: " + Utf8(text));
}

void UtilitySampleListener::OnPromptTwoTextsEntered(Ref<brisol::String> first, Ref<brisol::String> second)
{
    // The second field of a two-field prompt is where a password goes: its
    // length is enough to see that it arrived.
    const std::string hidden = Utf8(second);
    // The size counts UTF-8 bytes, not characters. With "anna" and "häst" the line reads "prompt
    // texts entered: anna and a second text of 5 bytes", since the ä takes two.
    Log("prompt texts entered: " + Utf8(first) + " and a second text of " + std::to_string(hidden.size()) +
        " bytes");
}

void UtilitySampleListener::OnRemoteNotificationReceived(Ref<ScriptLibs::PluginJsonObject> notification)
{
    // Logged ahead of the null test, so the arrival shows even when there are no contents to list.
    Log("remote notification received");
    // The manager hands on null for a notification that was no JSON object.
    if (notification.IsNull())
        return;
    // One line per entry, indented under the heading: the key "badge" with the value 3 gives "
    // badge: 3". An empty object leaves the heading alone. Format returns a script string, which
    // is turned back to UTF-8 because Log takes a std::string.
    for (const auto& entry : *notification)
        Log(brisol::StringToUTF8(brisol::Format("  {0}: {1}", entry.Key, entry.Value).Get()));
}

void UtilitySampleListener::OnUrbanAirshipRegistrationSucceeded()
{
    Log("push registration succeeded");
}

void UtilitySampleListener::OnUrbanAirshipRegistrationFailed(Ref<brisol::String> error)
{
    Log("push registration failed: " + Utf8(error));
}
} // namespace Game
