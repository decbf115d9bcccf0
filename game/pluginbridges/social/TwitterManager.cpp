/*
 * Carries the native half's text messages to static events and makes their receiver when a handler
 * is first added. Each add method calls EnsureManager, which sets off the static constructor and,
 * through it, PKRestKit's making of the manager. A message then arrives at one of the instance
 * methods at the end, which raises the matching event: failures pass their text on, login and post
 * successes drop it, a request's answer is decoded from JSON and the tweet sheet's text becomes a
 * bool.
 */
#include "game/pluginbridges/social/TwitterManager.h"

#include "scriptlibs/pkrestkit/PKRestKit.h"

namespace Game
{
// The handler types bind no methods of their own, hence the empty Bind bodies from here to the
// manager.
BRISOL_REGISTER(LoginSucceededHandler, "Bilm", "Game")
void LoginSucceededHandler::Bind(brisol::ClassBuilder<LoginSucceededHandler>&) {}

BRISOL_REGISTER(LoginFailedHandler, "Bilm", "Game")
void LoginFailedHandler::Bind(brisol::ClassBuilder<LoginFailedHandler>&) {}

BRISOL_REGISTER(PostSucceededHandler, "Bilm", "Game")
void PostSucceededHandler::Bind(brisol::ClassBuilder<PostSucceededHandler>&) {}

BRISOL_REGISTER(PostFailedHandler, "Bilm", "Game")
void PostFailedHandler::Bind(brisol::ClassBuilder<PostFailedHandler>&) {}

BRISOL_REGISTER(RequestFinishedHandler, "Bilm", "Game")
void RequestFinishedHandler::Bind(brisol::ClassBuilder<RequestFinishedHandler>&) {}

BRISOL_REGISTER(RequestFailedHandler, "Bilm", "Game")
void RequestFailedHandler::Bind(brisol::ClassBuilder<RequestFailedHandler>&) {}

BRISOL_REGISTER(TweetSheetCompletedHandler, "Bilm", "Game")
void TweetSheetCompletedHandler::Bind(brisol::ClassBuilder<TweetSheetCompletedHandler>&) {}

BRISOL_REGISTER(TwitterManager, "Bilm", "Game")
void TwitterManager::Bind(brisol::ClassBuilder<TwitterManager>& c)
{
    // Without this registration EnsureManager would have no static constructor to set off, and
    // subscribing would not make the manager.
    c.StaticConstructor(&TwitterManager::StaticConstructor);
    c.Method<&TwitterManager::add_LoginSucceeded>("add_LoginSucceeded");
    c.Method<&TwitterManager::remove_LoginSucceeded>("remove_LoginSucceeded");
    c.Method<&TwitterManager::add_LoginFailed>("add_LoginFailed");
    c.Method<&TwitterManager::remove_LoginFailed>("remove_LoginFailed");
    c.Method<&TwitterManager::add_PostSucceeded>("add_PostSucceeded");
    c.Method<&TwitterManager::remove_PostSucceeded>("remove_PostSucceeded");
    c.Method<&TwitterManager::add_PostFailed>("add_PostFailed");
    c.Method<&TwitterManager::remove_PostFailed>("remove_PostFailed");
    c.Method<&TwitterManager::add_RequestFinished>("add_RequestFinished");
    c.Method<&TwitterManager::remove_RequestFinished>("remove_RequestFinished");
    c.Method<&TwitterManager::add_RequestFailed>("add_RequestFailed");
    c.Method<&TwitterManager::remove_RequestFailed>("remove_RequestFailed");
    c.Method<&TwitterManager::add_TweetSheetCompleted>("add_TweetSheetCompleted");
    c.Method<&TwitterManager::remove_TweetSheetCompleted>("remove_TweetSheetCompleted");
    // From here on come the native half's messages. The registered name is separate text: renaming
    // the C++ method leaves the string as it was.
    c.Method<&TwitterManager::twitterLoginSucceeded>("twitterLoginSucceeded");
    c.Method<&TwitterManager::twitterLoginDidFail>("twitterLoginDidFail");
    c.Method<&TwitterManager::twitterPostSucceeded>("twitterPostSucceeded");
    c.Method<&TwitterManager::twitterPostDidFail>("twitterPostDidFail");
    c.Method<&TwitterManager::twitterRequestDidFinish>("twitterRequestDidFinish");
    c.Method<&TwitterManager::twitterRequestDidFail>("twitterRequestDidFail");
    c.Method<&TwitterManager::tweetSheetCompleted>("tweetSheetCompleted");
}

void TwitterManager::StaticConstructor()
{
    ScriptLibs::PKRestKit::InitializeManager<TwitterManager>();
}

// Goes through the class's static initialisation instead of making the manager directly, so
// subscriptions to different events share one initialisation and one manager.
void TwitterManager::EnsureManager()
{
    StaticClass()->EnsureStaticInitialized();
}

void TwitterManager::add_LoginSucceeded(Ref<LoginSucceededHandler> handler)
{
    // Comes before Add so that the manager is there by the time the handler is listed; if making
    // it raises, the handler is not added. The other add methods keep the same order.
    EnsureManager();
    LoginSucceeded.Add(handler);
}

void TwitterManager::add_LoginFailed(Ref<LoginFailedHandler> handler)
{
    EnsureManager();
    LoginFailed.Add(handler);
}

void TwitterManager::add_PostSucceeded(Ref<PostSucceededHandler> handler)
{
    EnsureManager();
    PostSucceeded.Add(handler);
}

void TwitterManager::add_PostFailed(Ref<PostFailedHandler> handler)
{
    EnsureManager();
    PostFailed.Add(handler);
}

void TwitterManager::add_RequestFinished(Ref<RequestFinishedHandler> handler)
{
    EnsureManager();
    RequestFinished.Add(handler);
}

void TwitterManager::add_RequestFailed(Ref<RequestFailedHandler> handler)
{
    EnsureManager();
    RequestFailed.Add(handler);
}

void TwitterManager::add_TweetSheetCompleted(Ref<TweetSheetCompletedHandler> handler)
{
    EnsureManager();
    TweetSheetCompleted.Add(handler);
}

// The text is ignored because the event's handlers take no argument; twitterPostSucceeded does the
// same.
void TwitterManager::twitterLoginSucceeded(Ref<brisol::String>)
{
    LoginSucceeded.Invoke();
}

void TwitterManager::twitterLoginDidFail(Ref<brisol::String> error)
{
    LoginFailed.Invoke(error);
}

void TwitterManager::twitterPostSucceeded(Ref<brisol::String>)
{
    PostSucceeded.Invoke();
}

void TwitterManager::twitterPostDidFail(Ref<brisol::String> error)
{
    PostFailed.Invoke(error);
}

void TwitterManager::twitterRequestDidFinish(Ref<brisol::String> response)
{
    // Decoding is done only for someone who listens.
    const Ref<RequestFinishedHandler> handlers = RequestFinished.GetHandlers();
    // The handlers are read once into the local above, so the test and the call work on the same
    // reference.
    if (handlers.IsNull())
        return;
    // The text is decoded once per message, however many handlers listen, so they are all given
    // the same object.
    handlers->Invoke(ScriptLibs::PKRestKit::FromJson(response));
}

void TwitterManager::twitterRequestDidFail(Ref<brisol::String> error)
{
    RequestFailed.Invoke(error);
}

void TwitterManager::tweetSheetCompleted(Ref<brisol::String> sent)
{
    // The match is exact: "1" gives true, while "0", "true", "1 " with a trailing space and an
    // empty text all give false, without an error.
    TweetSheetCompleted.Invoke(brisol::StringToUTF8(sent.Get()) == "1");
}
} // namespace Game
