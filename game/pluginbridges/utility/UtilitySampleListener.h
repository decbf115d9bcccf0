#pragma once

// UtilitySampleListener: logs every event of UtilixManager while enabled, in
// development builds only, so the plugin's answers can be watched. Nothing
// depends on it; a scene places it where the events are to be seen.

#include "game/pluginbridges/utility/UtilixManager.h"

namespace Game
{
class UtilitySampleListener : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UtilitySampleListener, OrvexEngine::MonoBehaviour)

public:
    void OnEnable();
    void OnDisable();

    void OnAlertButtonClicked(Ref<brisol::String> title);
    void OnDismissingViewController();
    void OnImagePickerCancelled();
    void OnImageSavedToDocuments(Ref<brisol::String> path);
    void OnMailComposerFinished(Ref<brisol::String> result);
    void OnSmsComposerFinished(Ref<brisol::String> result);
    void OnPromptCancelled();
    void OnPromptTextEntered(Ref<brisol::String> text);
    void OnPromptTwoTextsEntered(Ref<brisol::String> first, Ref<brisol::String> second);
    void OnRemoteNotificationReceived(Ref<ScriptLibs::PluginJsonObject> notification);
    void OnUrbanAirshipRegistrationSucceeded();
    void OnUrbanAirshipRegistrationFailed(Ref<brisol::String> error);
};
} // namespace Game
