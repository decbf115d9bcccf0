#pragma once

// UtilixManager: the receiver of the utility plugin's answers, on the game
// object "UtilixManager" the plugin's native half addresses. Each answer
// becomes one of the static events below, raised on the main thread during
// the frame after the native half sent it; an answer nobody listens to is
// dropped. A scene places the component; it keeps its object across scene
// loads.

#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/String.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Texture2D.h"
#include "scriptlibs/pluginjson/PluginJsonValue.h"

namespace Game
{
using brisol::Ref;

// The pressed button's title.
class AlertButtonHandler : public brisol::DelegateType<void, Ref<brisol::String>>
{
    BRISOL_CLASS(AlertButtonHandler, brisol::MulticastDelegate)
};

class UtilixNoticeHandler : public brisol::DelegateType<void>
{
    BRISOL_CLASS(UtilixNoticeHandler, brisol::MulticastDelegate)
};

class UtilixTextHandler : public brisol::DelegateType<void, Ref<brisol::String>>
{
    BRISOL_CLASS(UtilixTextHandler, brisol::MulticastDelegate)
};

class UtilixTwoTextsHandler : public brisol::DelegateType<void, Ref<brisol::String>, Ref<brisol::String>>
{
    BRISOL_CLASS(UtilixTwoTextsHandler, brisol::MulticastDelegate)
};

// The notification's "aps" entries, or null when they were no JSON object.
class RemoteNotificationHandler : public brisol::DelegateType<void, Ref<ScriptLibs::PluginJsonObject>>
{
    BRISOL_CLASS(RemoteNotificationHandler, brisol::MulticastDelegate)
};

class TextureLoadedCallback : public brisol::DelegateType<void, Ref<OrvexEngine::Texture2D>>
{
    BRISOL_CLASS(TextureLoadedCallback, brisol::MulticastDelegate)
};

// The request's error text.
class TextureLoadFailedCallback : public brisol::DelegateType<void, Ref<brisol::String>>
{
    BRISOL_CLASS(TextureLoadFailedCallback, brisol::MulticastDelegate)
};

class UtilixManager : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UtilixManager, OrvexEngine::MonoBehaviour)

public:
    // Adding appends; removing takes out the last equal handler.
    static void add_AlertButtonClicked(Ref<AlertButtonHandler> h) { AlertButtonClicked.Add(h); }
    static void remove_AlertButtonClicked(Ref<AlertButtonHandler> h) { AlertButtonClicked.Remove(h); }
    static void add_DismissingViewController(Ref<UtilixNoticeHandler> h) { DismissingViewController.Add(h); }
    static void remove_DismissingViewController(Ref<UtilixNoticeHandler> h)
    {
        DismissingViewController.Remove(h);
    }
    static void add_ImagePickerCancelled(Ref<UtilixNoticeHandler> h) { ImagePickerCancelled.Add(h); }
    static void remove_ImagePickerCancelled(Ref<UtilixNoticeHandler> h) { ImagePickerCancelled.Remove(h); }
    static void add_ImageSavedToDocuments(Ref<UtilixTextHandler> h) { ImageSavedToDocuments.Add(h); }
    static void remove_ImageSavedToDocuments(Ref<UtilixTextHandler> h) { ImageSavedToDocuments.Remove(h); }
    static void add_MailComposerFinished(Ref<UtilixTextHandler> h) { MailComposerFinished.Add(h); }
    static void remove_MailComposerFinished(Ref<UtilixTextHandler> h) { MailComposerFinished.Remove(h); }
    static void add_SmsComposerFinished(Ref<UtilixTextHandler> h) { SmsComposerFinished.Add(h); }
    static void remove_SmsComposerFinished(Ref<UtilixTextHandler> h) { SmsComposerFinished.Remove(h); }
    static void add_PromptCancelled(Ref<UtilixNoticeHandler> h) { PromptCancelled.Add(h); }
    static void remove_PromptCancelled(Ref<UtilixNoticeHandler> h) { PromptCancelled.Remove(h); }
    static void add_PromptTextEntered(Ref<UtilixTextHandler> h) { PromptTextEntered.Add(h); }
    static void remove_PromptTextEntered(Ref<UtilixTextHandler> h) { PromptTextEntered.Remove(h); }
    static void add_PromptTwoTextsEntered(Ref<UtilixTwoTextsHandler> h) { PromptTwoTextsEntered.Add(h); }
    static void remove_PromptTwoTextsEntered(Ref<UtilixTwoTextsHandler> h)
    {
        PromptTwoTextsEntered.Remove(h);
    }
    static void add_RemoteNotificationReceived(Ref<RemoteNotificationHandler> h)
    {
        RemoteNotificationReceived.Add(h);
    }
    static void remove_RemoteNotificationReceived(Ref<RemoteNotificationHandler> h)
    {
        RemoteNotificationReceived.Remove(h);
    }
    static void add_UrbanAirshipRegistrationSucceeded(Ref<UtilixNoticeHandler> h)
    {
        UrbanAirshipRegistrationSucceeded.Add(h);
    }
    static void remove_UrbanAirshipRegistrationSucceeded(Ref<UtilixNoticeHandler> h)
    {
        UrbanAirshipRegistrationSucceeded.Remove(h);
    }
    static void add_UrbanAirshipRegistrationFailed(Ref<UtilixTextHandler> h)
    {
        UrbanAirshipRegistrationFailed.Add(h);
    }
    static void remove_UrbanAirshipRegistrationFailed(Ref<UtilixTextHandler> h)
    {
        UrbanAirshipRegistrationFailed.Remove(h);
    }

    // Names its object after the component and keeps it across scene loads.
    void Awake();

    // The native half's messages, one text each.
    void dismissingViewController(Ref<brisol::String> empty);
    void imagePickerDidCancel(Ref<brisol::String> empty);
    void imageSavedToDocuments(Ref<brisol::String> path);
    void alertViewClickedButton(Ref<brisol::String> title);
    void alertPromptCancelled(Ref<brisol::String> empty);
    // One field's text, or two joined by "|||"; any other count of parts
    // raises nothing.
    void alertPromptEnteredText(Ref<brisol::String> entered);
    void mailComposerFinishedWithResult(Ref<brisol::String> result);
    void smsComposerFinishedWithResult(Ref<brisol::String> result);
    void remoteNotificationWasReceived(Ref<brisol::String> json);
    void urbanAirshipRegistrationDidSucceed(Ref<brisol::String> empty);
    void urbanAirshipRegistrationDidFail(Ref<brisol::String> error);

    // Loads a texture from `location` (a local file as a file URL) and hands
    // it to onLoaded; a failed load calls only onFailed (when given). The
    // caller runs the routine on an active component.
    static Ref<brisol::IEnumerator> LoadTextureAtPath(Ref<brisol::String> location,
                                                      Ref<TextureLoadedCallback> onLoaded,
                                                      Ref<TextureLoadFailedCallback> onFailed);

    static inline brisol::StaticEvent<AlertButtonHandler> AlertButtonClicked;
    static inline brisol::StaticEvent<UtilixNoticeHandler> DismissingViewController;
    static inline brisol::StaticEvent<UtilixNoticeHandler> ImagePickerCancelled;
    static inline brisol::StaticEvent<UtilixTextHandler> ImageSavedToDocuments;
    static inline brisol::StaticEvent<UtilixTextHandler> MailComposerFinished;
    static inline brisol::StaticEvent<UtilixTextHandler> SmsComposerFinished;
    static inline brisol::StaticEvent<UtilixNoticeHandler> PromptCancelled;
    static inline brisol::StaticEvent<UtilixTextHandler> PromptTextEntered;
    static inline brisol::StaticEvent<UtilixTwoTextsHandler> PromptTwoTextsEntered;
    static inline brisol::StaticEvent<RemoteNotificationHandler> RemoteNotificationReceived;
    static inline brisol::StaticEvent<UtilixNoticeHandler> UrbanAirshipRegistrationSucceeded;
    static inline brisol::StaticEvent<UtilixTextHandler> UrbanAirshipRegistrationFailed;
};
} // namespace Game
