#pragma once

// TwitterManager: the social posting service's answers, raised as static
// events.

#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/String.h"

namespace Game
{
class LoginSucceededHandler : public brisol::DelegateType<void>
{
    BRISOL_CLASS(LoginSucceededHandler, brisol::MulticastDelegate)
};

class LoginFailedHandler : public brisol::DelegateType<void, brisol::Ref<brisol::String>>
{
    BRISOL_CLASS(LoginFailedHandler, brisol::MulticastDelegate)
};

// The social service's answers to its sign-in dialog: signed in, or failed
// with the error's text.
class TwitterManager
{
public:
    static void add_LoginSucceeded(brisol::Ref<LoginSucceededHandler> handler) { LoginSucceeded.Add(handler); }
    static void remove_LoginSucceeded(brisol::Ref<LoginSucceededHandler> handler) { LoginSucceeded.Remove(handler); }
    static void add_LoginFailed(brisol::Ref<LoginFailedHandler> handler) { LoginFailed.Add(handler); }
    static void remove_LoginFailed(brisol::Ref<LoginFailedHandler> handler) { LoginFailed.Remove(handler); }

    static inline brisol::StaticEvent<LoginSucceededHandler> LoginSucceeded;
    static inline brisol::StaticEvent<LoginFailedHandler> LoginFailed;
};
} // namespace Game
