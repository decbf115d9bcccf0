/*
 * Turns the text messages of the utility plugin's native half into static events and, separately,
 * loads textures in a coroutine. A message arrives at one of the small instance methods, which
 * forwards its text, ignores it, splits it into prompt fields or parses it as JSON, and then
 * invokes the matching event. The events belong to the class and not to a component, so handlers
 * can be added without having an instance. LoadTextureAtPath uses none of them and answers through
 * its two callbacks.
 */
#include "game/pluginbridges/utility/UtilixManager.h"

#include "platform/brisol/Enumerator.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/WWW.h"
#include "scriptlibs/pluginjson/PluginJsonCodec.h"

#include <string>
#include <vector>

namespace Game
{
namespace
{
// Turns a split part back into a runtime string, the reverse of the StringToUTF8 call in
// alertPromptEnteredText. The byte length goes along, so the text needs no terminator.
Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.data(), text.size());
}

// Plain ASCII, so in UTF-8 text it cannot match inside the bytes of a multi-byte character.
constexpr std::string_view kFieldSeparator = "|||";

// Every part, empty ones kept: "a|||" is "a" and "".
std::vector<std::string> SplitFields(const std::string& text)
{
    std::vector<std::string> parts;
    // start is where the current part begins, at is the next separator. For "ann|||key" the first
    // match is at 3, which stores "ann" and moves start to 6; no further match follows, so the
    // loop ends with "key" still to be stored.
    size_t start = 0;
    for (size_t at = text.find(kFieldSeparator); at != std::string::npos;
         at = text.find(kFieldSeparator, start))
    {
        parts.push_back(text.substr(start, at - start));
        start = at + kFieldSeparator.size();
    }
    // Stores what follows the last separator, so the result holds at least one part: empty text
    // gives one empty part. For "a|||" start is 4, equal to the length, where substr still returns
    // an empty string and does not throw.
    parts.push_back(text.substr(start));
    return parts;
}
} // namespace

// The delegate types bind no members of their own, so their Bind bodies stay empty; each still
// needs its registration.
BRISOL_REGISTER(AlertButtonHandler, "Bilm", "Game")
void AlertButtonHandler::Bind(brisol::ClassBuilder<AlertButtonHandler>&) {}
BRISOL_REGISTER(UtilixNoticeHandler, "Bilm", "Game")
void UtilixNoticeHandler::Bind(brisol::ClassBuilder<UtilixNoticeHandler>&) {}
BRISOL_REGISTER(UtilixTextHandler, "Bilm", "Game")
void UtilixTextHandler::Bind(brisol::ClassBuilder<UtilixTextHandler>&) {}
BRISOL_REGISTER(UtilixTwoTextsHandler, "Bilm", "Game")
void UtilixTwoTextsHandler::Bind(brisol::ClassBuilder<UtilixTwoTextsHandler>&) {}
BRISOL_REGISTER(RemoteNotificationHandler, "Bilm", "Game")
void RemoteNotificationHandler::Bind(brisol::ClassBuilder<RemoteNotificationHandler>&) {}
BRISOL_REGISTER(TextureLoadedCallback, "Bilm", "Game")
void TextureLoadedCallback::Bind(brisol::ClassBuilder<TextureLoadedCallback>&) {}
BRISOL_REGISTER(TextureLoadFailedCallback, "Bilm", "Game")
void TextureLoadFailedCallback::Bind(brisol::ClassBuilder<TextureLoadFailedCallback>&) {}

BRISOL_REGISTER(UtilixManager, "Bilm", "Game")
void UtilixManager::Bind(brisol::ClassBuilder<UtilixManager>& c)
{
    // The strings are the names that lookups by name see. Renaming a C++ method here must leave
    // its string alone, or messages sent under the old name no longer reach it.
    c.Method<&UtilixManager::add_AlertButtonClicked>("add_AlertButtonClicked");
    c.Method<&UtilixManager::remove_AlertButtonClicked>("remove_AlertButtonClicked");
    c.Method<&UtilixManager::add_DismissingViewController>("add_DismissingViewController");
    c.Method<&UtilixManager::remove_DismissingViewController>("remove_DismissingViewController");
    c.Method<&UtilixManager::add_ImagePickerCancelled>("add_ImagePickerCancelled");
    c.Method<&UtilixManager::remove_ImagePickerCancelled>("remove_ImagePickerCancelled");
    c.Method<&UtilixManager::add_ImageSavedToDocuments>("add_ImageSavedToDocuments");
    c.Method<&UtilixManager::remove_ImageSavedToDocuments>("remove_ImageSavedToDocuments");
    c.Method<&UtilixManager::add_MailComposerFinished>("add_MailComposerFinished");
    c.Method<&UtilixManager::remove_MailComposerFinished>("remove_MailComposerFinished");
    c.Method<&UtilixManager::add_SmsComposerFinished>("add_SmsComposerFinished");
    c.Method<&UtilixManager::remove_SmsComposerFinished>("remove_SmsComposerFinished");
    c.Method<&UtilixManager::add_PromptCancelled>("add_PromptCancelled");
    c.Method<&UtilixManager::remove_PromptCancelled>("remove_PromptCancelled");
    c.Method<&UtilixManager::add_PromptTextEntered>("add_PromptTextEntered");
    c.Method<&UtilixManager::remove_PromptTextEntered>("remove_PromptTextEntered");
    c.Method<&UtilixManager::add_PromptTwoTextsEntered>("add_PromptTwoTextsEntered");
    c.Method<&UtilixManager::remove_PromptTwoTextsEntered>("remove_PromptTwoTextsEntered");
    c.Method<&UtilixManager::add_RemoteNotificationReceived>("add_RemoteNotificationReceived");
    c.Method<&UtilixManager::remove_RemoteNotificationReceived>("remove_RemoteNotificationReceived");
    c.Method<&UtilixManager::add_UrbanAirshipRegistrationSucceeded>("add_UrbanAirshipRegistrationSucceeded");
    c.Method<&UtilixManager::remove_UrbanAirshipRegistrationSucceeded>(
        "remove_UrbanAirshipRegistrationSucceeded");
    c.Method<&UtilixManager::add_UrbanAirshipRegistrationFailed>("add_UrbanAirshipRegistrationFailed");
    c.Method<&UtilixManager::remove_UrbanAirshipRegistrationFailed>("remove_UrbanAirshipRegistrationFailed");
    c.Method<&UtilixManager::Awake>("Awake");
    c.Method<&UtilixManager::dismissingViewController>("dismissingViewController");
    c.Method<&UtilixManager::imagePickerDidCancel>("imagePickerDidCancel");
    c.Method<&UtilixManager::imageSavedToDocuments>("imageSavedToDocuments");
    c.Method<&UtilixManager::alertViewClickedButton>("alertViewClickedButton");
    c.Method<&UtilixManager::alertPromptCancelled>("alertPromptCancelled");
    c.Method<&UtilixManager::alertPromptEnteredText>("alertPromptEnteredText");
    c.Method<&UtilixManager::mailComposerFinishedWithResult>("mailComposerFinishedWithResult");
    c.Method<&UtilixManager::smsComposerFinishedWithResult>("smsComposerFinishedWithResult");
    c.Method<&UtilixManager::remoteNotificationWasReceived>("remoteNotificationWasReceived");
    c.Method<&UtilixManager::urbanAirshipRegistrationDidSucceed>("urbanAirshipRegistrationDidSucceed");
    c.Method<&UtilixManager::urbanAirshipRegistrationDidFail>("urbanAirshipRegistrationDidFail");
}

void UtilixManager::Awake()
{
    // The native half finds its receiver by this object name, so it is set here whatever the scene
    // called the object.
    get_gameObject()->set_name(brisol::NewStringFromUTF8("UtilixManager"));
    DontDestroyOnLoad(Ref<OrvexEngine::Object>(this));
}

void UtilixManager::dismissingViewController(Ref<brisol::String>)
{
    // The message's text carries nothing for this event, so the parameter stays unnamed and the
    // handlers get no argument.
    DismissingViewController.Invoke();
}

void UtilixManager::imagePickerDidCancel(Ref<brisol::String>)
{
    ImagePickerCancelled.Invoke();
}

void UtilixManager::imageSavedToDocuments(Ref<brisol::String> path)
{
    ImageSavedToDocuments.Invoke(path);
}

void UtilixManager::alertViewClickedButton(Ref<brisol::String> title)
{
    AlertButtonClicked.Invoke(title);
}

void UtilixManager::alertPromptCancelled(Ref<brisol::String>)
{
    PromptCancelled.Invoke();
}

// Chooses the event by the number of fields: "ann" raises PromptTextEntered, "ann|||key" raises
// PromptTwoTextsEntered with both texts. Empty input counts as one field and raises
// PromptTextEntered with an empty text, while "ann|||" counts as two, the second empty.
void UtilixManager::alertPromptEnteredText(Ref<brisol::String> entered)
{
    const std::vector<std::string> parts = SplitFields(brisol::StringToUTF8(entered.Get()));
    if (parts.size() == 1)
        PromptTextEntered.Invoke(Text(parts[0]));
    else if (parts.size() == 2)
        PromptTwoTextsEntered.Invoke(Text(parts[0]), Text(parts[1]));
}

void UtilixManager::mailComposerFinishedWithResult(Ref<brisol::String> result)
{
    // The result goes on as the text it came as; interpreting it is left to the handlers.
    MailComposerFinished.Invoke(result);
}

void UtilixManager::smsComposerFinishedWithResult(Ref<brisol::String> result)
{
    SmsComposerFinished.Invoke(result);
}

void UtilixManager::remoteNotificationWasReceived(Ref<brisol::String> json)
{
    // Checked first so that the JSON is not parsed when nobody would receive the result.
    if (!RemoteNotificationReceived.HasHandlers())
        return;
    RemoteNotificationReceived.Invoke(ScriptLibs::PluginJsonCodec::DictionaryFromJson(json));
}

void UtilixManager::urbanAirshipRegistrationDidSucceed(Ref<brisol::String>)
{
    UrbanAirshipRegistrationSucceeded.Invoke();
}

void UtilixManager::urbanAirshipRegistrationDidFail(Ref<brisol::String> error)
{
    UrbanAirshipRegistrationFailed.Invoke(error);
}

// The three references are taken by value because the coroutine outlives the call: its frame keeps
// its own copies, where reference parameters could dangle by the time it resumes.
Ref<brisol::IEnumerator> UtilixManager::LoadTextureAtPath(Ref<brisol::String> location,
                                                          Ref<TextureLoadedCallback> onLoaded,
                                                          Ref<TextureLoadFailedCallback> onFailed)
{
    brisol::FrameRef<OrvexEngine::WWW> request = brisol::New<OrvexEngine::WWW>(location);
    // The error and the texture are read only after this yield, once the runner has resumed the
    // routine.
    co_yield Ref<OrvexEngine::WWW>(request);
    // Covers the callbacks too: if one of them throws, the request is still disposed before the
    // exception travels on.
    try
    {
        // A failed request may still yield a placeholder texture: handing it
        // on as loaded would answer one load twice.
        if (const Ref<brisol::String> error = request->get_error(); !brisol::IsNullOrEmpty(error.Get()))
        {
            // onFailed is optional; without it the error is dropped and onLoaded is still not
            // called.
            if (!onFailed.IsNull())
                onFailed->Invoke(error);
        }
        else if (const Ref<OrvexEngine::Texture2D> texture = request->get_texture(); texture)
        {
            // Reached only without an error text and with a texture present, so onLoaded does not
            // receive null.
            onLoaded->Invoke(texture);
        }
    }
    catch (...)
    {
        request->Dispose();
        throw;
    }
    // The normal way out. The catch block rethrows, so the request is disposed once on either
    // path.
    request->Dispose();
}
} // namespace Game
