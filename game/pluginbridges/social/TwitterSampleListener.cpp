/*
 * Writes log lines for the events that TwitterManager raises. Enabling and disabling run the same
 * template, which hands the manager one delegate per event, each bound to a handler of this
 * component. A raised event then calls its handler, which builds a line of text and passes it to
 * Log. The component keeps no record of its subscriptions: they exist only in the manager's static
 * events, so an enable has to be followed by a disable to undo it.
 */
#include "game/pluginbridges/social/TwitterSampleListener.h"

#include "scriptapi/Debug.h"
#include "scriptlibs/pkrestkit/PKRestKit.h"

#include <string>

namespace Game
{
namespace
{
void Log(const std::string& line)
{
    OrvexEngine::Debug::Log(brisol::NewStringFromUTF8(line.c_str()));
}

// Turns a script string into one that can be joined to a literal with +, as the failure handlers
// do.
std::string Utf8(const Ref<brisol::String>& text)
{
    return brisol::StringToUTF8(text.Get());
}

// Attaching and detaching walk the same table, so the two can never drift.
template <bool attach>
void Subscribe(const Ref<TwitterSampleListener>& self)
{
    using L = TwitterSampleListener;
    using M = TwitterManager;
    // A row names both accessors of its event, and the template argument picks one at compile
    // time, so a new event needs a single row here.
    auto on = [](auto add, auto remove, auto handler)
    {
        if constexpr (attach)
            add(handler);
        else
            remove(handler);
    };
    // MakeDelegate runs again on the detaching pass and nothing keeps the delegate that was added,
    // so removal has to find it by target and handler, not by identity.
    on(&M::add_LoginSucceeded, &M::remove_LoginSucceeded,
       brisol::MakeDelegate<LoginSucceededHandler, &L::OnLoginSucceeded>(self));
    on(&M::add_LoginFailed, &M::remove_LoginFailed,
       brisol::MakeDelegate<LoginFailedHandler, &L::OnLoginFailed>(self));
    on(&M::add_PostSucceeded, &M::remove_PostSucceeded,
       brisol::MakeDelegate<PostSucceededHandler, &L::OnPostSucceeded>(self));
    on(&M::add_PostFailed, &M::remove_PostFailed,
       brisol::MakeDelegate<PostFailedHandler, &L::OnPostFailed>(self));
    on(&M::add_RequestFinished, &M::remove_RequestFinished,
       brisol::MakeDelegate<RequestFinishedHandler, &L::OnRequestFinished>(self));
    on(&M::add_RequestFailed, &M::remove_RequestFailed,
       brisol::MakeDelegate<RequestFailedHandler, &L::OnRequestFailed>(self));
    on(&M::add_TweetSheetCompleted, &M::remove_TweetSheetCompleted,
       brisol::MakeDelegate<TweetSheetCompletedHandler, &L::OnTweetSheetCompleted>(self));
}
} // namespace

BRISOL_REGISTER(TwitterSampleListener, "Bilm", "Game")
void TwitterSampleListener::Bind(brisol::ClassBuilder<TwitterSampleListener>& c)
{
    // Each method is registered under its C++ name as a string. A rename has to change both,
    // because the compiler does not compare them.
    c.Method<&TwitterSampleListener::OnEnable>("OnEnable");
    c.Method<&TwitterSampleListener::OnDisable>("OnDisable");
    c.Method<&TwitterSampleListener::OnLoginSucceeded>("OnLoginSucceeded");
    c.Method<&TwitterSampleListener::OnLoginFailed>("OnLoginFailed");
    c.Method<&TwitterSampleListener::OnPostSucceeded>("OnPostSucceeded");
    c.Method<&TwitterSampleListener::OnPostFailed>("OnPostFailed");
    c.Method<&TwitterSampleListener::OnRequestFinished>("OnRequestFinished");
    c.Method<&TwitterSampleListener::OnRequestFailed>("OnRequestFailed");
    c.Method<&TwitterSampleListener::OnTweetSheetCompleted>("OnTweetSheetCompleted");
}

void TwitterSampleListener::OnEnable()
{
    Subscribe<true>(Ref<TwitterSampleListener>(this));
}

// Without this pass the manager's events would still hold delegates to this component after it was
// disabled.
void TwitterSampleListener::OnDisable()
{
    Subscribe<false>(Ref<TwitterSampleListener>(this));
}

void TwitterSampleListener::OnLoginSucceeded()
{
    Log("twitter login succeeded");
}

void TwitterSampleListener::OnLoginFailed(Ref<brisol::String> error)
{
    Log("twitter login failed: " + Utf8(error));
}

void TwitterSampleListener::OnPostSucceeded()
{
    Log("twitter post succeeded");
}

void TwitterSampleListener::OnPostFailed(Ref<brisol::String> error)
{
    Log("twitter post failed: " + Utf8(error));
}

void TwitterSampleListener::OnRequestFinished(Ref<brisol::Object> result)
{
    // Null has to be ruled out before GetClass is called on the result below.
    if (result.IsNull())
    {
        Log("twitter request finished");
        return;
    }
    // The type goes on a line of its own, and the contents follow through LogObject.
    Log("twitter request finished with a " + result->GetClass()->GetFullName());
    ScriptLibs::PKRestKit::LogObject(result);
}

void TwitterSampleListener::OnRequestFailed(Ref<brisol::String> error)
{
    Log("twitter request failed: " + Utf8(error));
}

void TwitterSampleListener::OnTweetSheetCompleted(bool sent)
{
    // The std::string is needed because two plain literals cannot be joined with +. The brackets
    // keep the choice apart from the joining: sent = true gives "tweet sheet completed: True".
    Log(std::string("tweet sheet completed: ") + (sent ? "True" : "False"));
}
} // namespace Game
