/*
 * Connects one handler to each of seven TwitterManager events, so that an event leaves a line in
 * the static list heard. Bind names the handlers for the script side, Subscribe adds them and
 * StopHearingRequests takes one back. Finished requests arrive as decoded objects and are written
 * back to JSON, which lets a test compare them as plain strings.
 */
#include "tests/game/pluginbridges/social/TwitterListener.h"

#include "platform/brisol/Json.h"

namespace SocialTests
{
using Game::TwitterManager;

BRISOL_REGISTER(TwitterListener, "Bilm", "SocialTests")
void TwitterListener::Bind(brisol::ClassBuilder<TwitterListener>& c)
{
    c.Method<&TwitterListener::OnLoginSucceeded>("OnLoginSucceeded");
    c.Method<&TwitterListener::OnLoginFailed>("OnLoginFailed");
    c.Method<&TwitterListener::OnPostSucceeded>("OnPostSucceeded");
    c.Method<&TwitterListener::OnPostFailed>("OnPostFailed");
    c.Method<&TwitterListener::OnRequestFinished>("OnRequestFinished");
    c.Method<&TwitterListener::OnRequestFailed>("OnRequestFailed");
    c.Method<&TwitterListener::OnTweetSheetCompleted>("OnTweetSheetCompleted");
}

void TwitterListener::Subscribe()
{
    const Ref<TwitterListener> self(this);
    TwitterManager::add_LoginSucceeded(
        brisol::MakeDelegate<Game::LoginSucceededHandler, &TwitterListener::OnLoginSucceeded>(self));
    TwitterManager::add_LoginFailed(brisol::MakeDelegate<Game::LoginFailedHandler, &TwitterListener::OnLoginFailed>(self));
    TwitterManager::add_PostSucceeded(
        brisol::MakeDelegate<Game::PostSucceededHandler, &TwitterListener::OnPostSucceeded>(self));
    TwitterManager::add_PostFailed(brisol::MakeDelegate<Game::PostFailedHandler, &TwitterListener::OnPostFailed>(self));
    TwitterManager::add_RequestFinished(
        brisol::MakeDelegate<Game::RequestFinishedHandler, &TwitterListener::OnRequestFinished>(self));
    TwitterManager::add_RequestFailed(
        brisol::MakeDelegate<Game::RequestFailedHandler, &TwitterListener::OnRequestFailed>(self));
    TwitterManager::add_TweetSheetCompleted(
        brisol::MakeDelegate<Game::TweetSheetCompletedHandler, &TwitterListener::OnTweetSheetCompleted>(self));
}

void TwitterListener::StopHearingRequests()
{
    const Ref<TwitterListener> self(this);
    // The delegate is built anew from the same object and method as in Subscribe. That is enough
    // to take the earlier one out, so Subscribe need not keep it.
    TwitterManager::remove_RequestFinished(
        brisol::MakeDelegate<Game::RequestFinishedHandler, &TwitterListener::OnRequestFinished>(self));
}

void TwitterListener::OnRequestFinished(Ref<brisol::Object> answer)
{
    // A null answer is written as the text "null"; "(no JSON)" appears only when the writer itself
    // returns no string.
    const Ref<brisol::String> json = brisol::JsonWriter::Write(answer);
    heard.push_back("request finished: " + (json.IsNull() ? std::string("(no JSON)") : Text(json)));
}

std::string TwitterListener::Text(const Ref<brisol::String>& text)
{
    return brisol::StringToUTF8(text.Get());
}
} // namespace SocialTests
