#pragma once

// GameCenterManager turns the game centre's answers into static events any
// script can listen to without holding the component.

#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/String.h"

namespace Game
{
class PlayerAuthenticatedHandler : public brisol::DelegateType<void>
{
    BRISOL_CLASS(PlayerAuthenticatedHandler, brisol::MulticastDelegate)
};

class PlayerAuthenticationFailedHandler : public brisol::DelegateType<void, brisol::Ref<brisol::String>>
{
    BRISOL_CLASS(PlayerAuthenticationFailedHandler, brisol::MulticastDelegate)
};

// The game centre's answers to a sign-in: authenticated, or failed with the
// error's text.
class GameCenterManager
{
public:
    static void add_PlayerAuthenticated(brisol::Ref<PlayerAuthenticatedHandler> handler)
    {
        PlayerAuthenticated.Add(handler);
    }
    static void remove_PlayerAuthenticated(brisol::Ref<PlayerAuthenticatedHandler> handler)
    {
        PlayerAuthenticated.Remove(handler);
    }
    static void add_PlayerAuthenticationFailed(brisol::Ref<PlayerAuthenticationFailedHandler> handler)
    {
        PlayerAuthenticationFailed.Add(handler);
    }
    static void remove_PlayerAuthenticationFailed(brisol::Ref<PlayerAuthenticationFailedHandler> handler)
    {
        PlayerAuthenticationFailed.Remove(handler);
    }

    static inline brisol::StaticEvent<PlayerAuthenticatedHandler> PlayerAuthenticated;
    static inline brisol::StaticEvent<PlayerAuthenticationFailedHandler> PlayerAuthenticationFailed;
};
} // namespace Game
