/*
 * Declares a listener whose handlers reduce each callback to a short tagged line in one public
 * list. Tests subscribe it, trigger messages, deliver them and then compare the list. Handlers
 * that take strings pass them through one helper, so a null argument shows up in the line.
 */
#pragma once

// Hears every event of UtilixManager and notes each as one line, and what
// the texture loader hands its callbacks.

#include "game/pluginbridges/utility/UtilixManager.h"

#include <string>
#include <vector>

namespace UtilityTests
{
using brisol::Ref;

class UtilixListener : public brisol::Object
{
    BRISOL_CLASS(UtilixListener, brisol::Object)

public:
    void Subscribe();
    void Unsubscribe();

    void OnAlertButtonClicked(Ref<brisol::String> title) { heard.push_back("button " + Text(title)); }
    void OnDismissingViewController() { heard.push_back("dismissing"); }
    void OnImagePickerCancelled() { heard.push_back("picker cancelled"); }
    void OnImageSavedToDocuments(Ref<brisol::String> path) { heard.push_back("saved " + Text(path)); }
    void OnMailComposerFinished(Ref<brisol::String> result) { heard.push_back("mail " + Text(result)); }
    void OnSmsComposerFinished(Ref<brisol::String> result) { heard.push_back("sms " + Text(result)); }
    void OnPromptCancelled() { heard.push_back("prompt cancelled"); }
    // The brackets make an empty answer visible as "text []" and show where each part ends:
    // "a||||b" arrives as "texts [a] [|b]".
    void OnPromptTextEntered(Ref<brisol::String> text) { heard.push_back("text [" + Text(text) + "]"); }
    void OnPromptTwoTextsEntered(Ref<brisol::String> first, Ref<brisol::String> second)
    {
        heard.push_back("texts [" + Text(first) + "] [" + Text(second) + "]");
    }
    void OnRemoteNotificationReceived(Ref<ScriptLibs::PluginJsonObject> notification);
    void OnUrbanAirshipRegistrationSucceeded() { heard.push_back("push registered"); }
    void OnUrbanAirshipRegistrationFailed(Ref<brisol::String> error)
    {
        heard.push_back("push failed " + Text(error));
    }

    void OnTextureLoaded(Ref<OrvexEngine::Texture2D> texture);
    // Only whether an error text came is noted, not its wording.
    void OnTextureFailed(Ref<brisol::String> error)
    {
        heard.push_back(error.IsNull() ? "texture failed without a text" : "texture failed");
    }

    // Grows until a test clears it, so a test looping over cases empties it before each one.
    std::vector<std::string> heard;

private:
    // Gives "(null)" for a null reference, which keeps it distinct from an empty string.
    static std::string Text(const Ref<brisol::String>& text);
};
} // namespace UtilityTests
