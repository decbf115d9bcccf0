#pragma once

// TwitterManager: the receiver of the social posting plugin's answers, on the
// game object "TwitterManager" the plugin's native half addresses. Each
// answer becomes one of the static events below, raised on the main thread
// during the frame after the native half sent it.
//
// The manager is made by PKRestKit the first time a script subscribes to one
// of its events, so answers reach the game only once something listens. The
// home timeline has no events of its own here: its request is answered like
// any other, through RequestFinished or RequestFailed.

#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/String.h"
#include "scriptlibs/pkrestkit/ManagerBase.h"

namespace Game
{
using brisol::Ref;

class LoginSucceededHandler : public brisol::DelegateType<void>
{
    BRISOL_CLASS(LoginSucceededHandler, brisol::MulticastDelegate)
};

// The error's description, the server's answer, or "cancelled".
class LoginFailedHandler : public brisol::DelegateType<void, Ref<brisol::String>>
{
    BRISOL_CLASS(LoginFailedHandler, brisol::MulticastDelegate)
};

class PostSucceededHandler : public brisol::DelegateType<void>
{
    BRISOL_CLASS(PostSucceededHandler, brisol::MulticastDelegate)
};

// The error's description, the server's error value, or "User is not logged in".
class PostFailedHandler : public brisol::DelegateType<void, Ref<brisol::String>>
{
    BRISOL_CLASS(PostFailedHandler, brisol::MulticastDelegate)
};

// The answer decoded from JSON (a dictionary or a list), or null.
class RequestFinishedHandler : public brisol::DelegateType<void, Ref<brisol::Object>>
{
    BRISOL_CLASS(RequestFinishedHandler, brisol::MulticastDelegate)
};

// The error's description, or "User is not logged in".
class RequestFailedHandler : public brisol::DelegateType<void, Ref<brisol::String>>
{
    BRISOL_CLASS(RequestFailedHandler, brisol::MulticastDelegate)
};

// True when the tweet was sent.
class TweetSheetCompletedHandler : public brisol::DelegateType<void, bool>
{
    BRISOL_CLASS(TweetSheetCompletedHandler, brisol::MulticastDelegate)
};

class TwitterManager : public ScriptLibs::ManagerBase
{
    BRISOL_CLASS(TwitterManager, ScriptLibs::ManagerBase)

public:
    // Adding makes the manager first; removing takes out the last equal
    // handler and makes nothing.
    static void add_LoginSucceeded(Ref<LoginSucceededHandler> handler);
    static void remove_LoginSucceeded(Ref<LoginSucceededHandler> handler) { LoginSucceeded.Remove(handler); }
    static void add_LoginFailed(Ref<LoginFailedHandler> handler);
    static void remove_LoginFailed(Ref<LoginFailedHandler> handler) { LoginFailed.Remove(handler); }
    static void add_PostSucceeded(Ref<PostSucceededHandler> handler);
    static void remove_PostSucceeded(Ref<PostSucceededHandler> handler) { PostSucceeded.Remove(handler); }
    static void add_PostFailed(Ref<PostFailedHandler> handler);
    static void remove_PostFailed(Ref<PostFailedHandler> handler) { PostFailed.Remove(handler); }
    static void add_RequestFinished(Ref<RequestFinishedHandler> handler);
    static void remove_RequestFinished(Ref<RequestFinishedHandler> handler) { RequestFinished.Remove(handler); }
    static void add_RequestFailed(Ref<RequestFailedHandler> handler);
    static void remove_RequestFailed(Ref<RequestFailedHandler> handler) { RequestFailed.Remove(handler); }
    static void add_TweetSheetCompleted(Ref<TweetSheetCompletedHandler> handler);
    static void remove_TweetSheetCompleted(Ref<TweetSheetCompletedHandler> handler)
    {
        TweetSheetCompleted.Remove(handler);
    }

    // The native half's messages, one text each.
    void twitterLoginSucceeded(Ref<brisol::String> empty);
    void twitterLoginDidFail(Ref<brisol::String> error);
    void twitterPostSucceeded(Ref<brisol::String> empty);
    void twitterPostDidFail(Ref<brisol::String> error);
    void twitterRequestDidFinish(Ref<brisol::String> response);
    void twitterRequestDidFail(Ref<brisol::String> error);
    // "1" when the tweet was sent; any other text when it was not.
    void tweetSheetCompleted(Ref<brisol::String> sent);

    static inline brisol::StaticEvent<LoginSucceededHandler> LoginSucceeded;
    static inline brisol::StaticEvent<LoginFailedHandler> LoginFailed;
    static inline brisol::StaticEvent<PostSucceededHandler> PostSucceeded;
    static inline brisol::StaticEvent<PostFailedHandler> PostFailed;
    static inline brisol::StaticEvent<RequestFinishedHandler> RequestFinished;
    static inline brisol::StaticEvent<RequestFailedHandler> RequestFailed;
    static inline brisol::StaticEvent<TweetSheetCompletedHandler> TweetSheetCompleted;

private:
    static void StaticConstructor();
    static void EnsureManager();
};
} // namespace Game
