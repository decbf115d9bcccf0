#pragma once

// TwitterBinding: the game's calls into the social posting service. The
// service behind the sign-in buttons is not reachable here: nobody is signed
// in to it unless a test says so, a sign-out clears that, and a request for
// its sign-in dialog is only counted (its answer, one of TwitterManager's
// events, comes when a test raises it).

#include "platform/brisol/ClassStatics.h"

#include <cstdint>

namespace Game
{
class TwitterBinding
{
public:
    static bool IsLoggedIn() { return *loggedIn; }
    static void Logout() { loggedIn = false; }
    static void ShowOauthLoginDialog() { loginDialogRequests = *loginDialogRequests + 1; }

    static inline brisol::ClassStatic<bool> loggedIn{false};
    static inline brisol::ClassStatic<int32_t> loginDialogRequests{0};
};
} // namespace Game
