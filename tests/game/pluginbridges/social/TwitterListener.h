/*
 * An instance hears nothing until Subscribe is called on it. Its lines go to one static list
 * shared by all instances, so a test can read them without holding a listener, and has to clear
 * them before it starts counting.
 */
#pragma once

// Hears every event of TwitterManager and notes each as one line.

#include "game/pluginbridges/social/TwitterManager.h"
#include "scriptapi/MonoBehaviour.h"

#include <string>
#include <vector>

namespace SocialTests
{
using brisol::Ref;

class TwitterListener : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(TwitterListener, OrvexEngine::MonoBehaviour)

public:
    void Subscribe();
    // Takes back the request-finished handler only.
    void StopHearingRequests();

    void OnLoginSucceeded() { heard.push_back("login succeeded"); }
    void OnLoginFailed(Ref<brisol::String> error) { heard.push_back("login failed: " + Text(error)); }
    void OnPostSucceeded() { heard.push_back("post succeeded"); }
    void OnPostFailed(Ref<brisol::String> error) { heard.push_back("post failed: " + Text(error)); }
    void OnRequestFinished(Ref<brisol::Object> answer);
    void OnRequestFailed(Ref<brisol::String> error) { heard.push_back("request failed: " + Text(error)); }
    // The manager has already turned the native text into this flag: "1" arrives as true, "0" as
    // false.
    void OnTweetSheetCompleted(bool sent) { heard.push_back(sent ? "sheet sent" : "sheet not sent"); }

    static inline std::vector<std::string> heard;

private:
    static std::string Text(const Ref<brisol::String>& text);
};
} // namespace SocialTests
