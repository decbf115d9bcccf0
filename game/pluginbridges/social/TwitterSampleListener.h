#pragma once

// TwitterSampleListener: logs every event of TwitterManager while enabled,
// in every build, so the social plugin's answers can be watched. Nothing
// depends on it; a scene places it where the events are to be seen.

#include "game/pluginbridges/social/TwitterManager.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class TwitterSampleListener : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(TwitterSampleListener, OrvexEngine::MonoBehaviour)

public:
    void OnEnable();
    void OnDisable();

    void OnLoginSucceeded();
    void OnLoginFailed(Ref<brisol::String> error);
    void OnPostSucceeded();
    void OnPostFailed(Ref<brisol::String> error);
    // The decoded answer's type and contents, or a line alone for null.
    void OnRequestFinished(Ref<brisol::Object> result);
    void OnRequestFailed(Ref<brisol::String> error);
    void OnTweetSheetCompleted(bool sent);
};
} // namespace Game
