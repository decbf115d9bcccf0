/*
 * Keeps the native calls to the phone player and turns script strings into UTF-8 for them. The
 * text-only post and the home timeline both go through PerformRequest, which encodes parameters as
 * JSON, while the post with a picture has a native function of its own. The shorter
 * ShowTweetComposer overloads fill in null and end in the three-argument one. Nothing is kept here
 * between calls.
 */
#include "game/pluginbridges/social/TwitterBinding.h"

#include "platform/brisol/New.h"
#include "platform/brisol/StringFunctions.h"
#include "platform/sdk/social/SocialPosting.h"
#include "scriptapi/Application.h"
#include "scriptlibs/pluginjson/PluginJsonCodec.h"

#include <cstdlib>
#include <string>

namespace Game
{
namespace
{
constexpr int32_t kPhonePlayer = 8;
constexpr const char* kStatusUpdateMethod = "post";
constexpr const char* kStatusUpdatePath = "1.1/statuses/update.json";
constexpr const char* kStatusKey = "status";
constexpr const char* kHomeTimelineMethod = "get";
constexpr const char* kHomeTimelinePath = "1.1/statuses/home_timeline.json";

bool OnPhonePlayer()
{
    return OrvexEngine::Application::get_platform() == kPhonePlayer;
}

// A script text as the UTF-8 copy the native half reads during the call.
std::string Utf8(const Ref<brisol::String>& text)
{
    return brisol::StringToUTF8(text.Get());
}

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}
} // namespace

void TwitterBinding::Init(Ref<brisol::String> consumerKey, Ref<brisol::String> consumerSecret)
{
    if (!OnPhonePlayer())
        return;
    // Each temporary UTF-8 string lives until the end of its full expression, so the pointer holds
    // during the native call but not after it.
    SocialPostingSetConsumerKey(Utf8(consumerKey).c_str());
    SocialPostingSetConsumerSecret(Utf8(consumerSecret).c_str());
}

bool TwitterBinding::IsLoggedIn()
{
    // The platform test stands first, so && skips the native function off the phone player; the
    // two tweet queries below work the same way.
    return OnPhonePlayer() && SocialPostingIsLoggedIn();
}

Ref<brisol::String> TwitterBinding::LoggedInUsername()
{
    if (!OnPhonePlayer())
        return Text("");
    // The returned copy belongs to this method: its text goes into a script string before
    // std::free releases it. Null has nothing to free and is passed on as null, whereas off the
    // phone player the answer is an empty text, so callers meet both.
    char* copy = SocialPostingCopyLoggedInUsername();
    if (copy == nullptr)
        return nullptr;
    Ref<brisol::String> name = Text(copy);
    std::free(copy);
    return name;
}

void TwitterBinding::XAuthLogin(Ref<brisol::String> username, Ref<brisol::String> password)
{
    if (OnPhonePlayer())
        SocialPostingXAuthLogin(Utf8(username).c_str(), Utf8(password).c_str());
}

void TwitterBinding::ShowOauthLoginDialog()
{
    if (OnPhonePlayer())
        SocialPostingShowOauthLoginDialog();
}

void TwitterBinding::Logout()
{
    if (OnPhonePlayer())
        SocialPostingLogout();
}

void TwitterBinding::PostStatusUpdate(Ref<brisol::String> status)
{
    if (!OnPhonePlayer())
        return;
    Ref<Parameters> parameters = brisol::New<Parameters>();
    // The status travels as a one-entry dictionary: "Hi" becomes a JSON object with "status" set
    // to "Hi", sent by PerformRequest with the method "post".
    parameters->set_Item(Text(kStatusKey), status);
    PerformRequest(Text(kStatusUpdateMethod), Text(kStatusUpdatePath), parameters);
}

void TwitterBinding::PostStatusUpdate(Ref<brisol::String> status, Ref<brisol::String> pathToImage)
{
    if (OnPhonePlayer())
        SocialPostingPostStatusUpdate(Utf8(status).c_str(), Utf8(pathToImage).c_str());
}

void TwitterBinding::PerformRequest(Ref<brisol::String> methodType, Ref<brisol::String> path,
                                    Ref<Parameters> parameters)
{
    if (!OnPhonePlayer())
        return;
    // Null parameters skip the encoder and arrive as a null pointer; an empty dictionary still
    // goes through the encoder.
    const Ref<brisol::String> json =
        parameters.IsNull() ? nullptr : ScriptLibs::PluginJsonCodec::ToJson(Ref<brisol::Object>(parameters.Get()));
    const std::string jsonText = Utf8(json);
    SocialPostingPerformRequest(Utf8(methodType).c_str(), Utf8(path).c_str(),
                                json.IsNull() ? nullptr : jsonText.c_str());
}

void TwitterBinding::GetHomeTimeline()
{
    if (OnPhonePlayer())
        PerformRequest(Text(kHomeTimelineMethod), Text(kHomeTimelinePath), nullptr);
}

bool TwitterBinding::IsTweetSheetSupported()
{
    return OnPhonePlayer() && SocialPostingIsTweetSheetSupported();
}

bool TwitterBinding::UserCanTweet()
{
    return OnPhonePlayer() && SocialPostingUserCanTweet();
}

void TwitterBinding::ShowTweetComposer(Ref<brisol::String> message)
{
    ShowTweetComposer(message, nullptr, nullptr);
}

void TwitterBinding::ShowTweetComposer(Ref<brisol::String> message, Ref<brisol::String> pathToImage)
{
    ShowTweetComposer(message, pathToImage, nullptr);
}

void TwitterBinding::ShowTweetComposer(Ref<brisol::String> message, Ref<brisol::String> pathToImage,
                                       Ref<brisol::String> link)
{
    // Unlike the JSON in PerformRequest, a null path or link does not arrive as a null pointer,
    // because c_str() never returns null.
    if (OnPhonePlayer())
        SocialPostingShowTweetComposer(Utf8(message).c_str(), Utf8(pathToImage).c_str(), Utf8(link).c_str());
}
} // namespace Game
