#pragma once
// What the control's verbs tell the framework stand-in (SocialKit.h), over
// their locked session.

#include "platform/sdk/gamecentre/GameCenterService.h"

namespace gamecentre::kit
{
// The sign-in ended (signed in: no error): waiting completions and the
// installed handler run. False when the framework had no sign-in going.
bool EndSignIn(Session& session, const Error& error);
// The user closed the framework's sign-in view.
bool CancelSignIn(Session& session);
// The held answers under `key` go out, in the order asked; false when none.
bool ReleaseAnswers(Session& session, const std::string& key);
// The user closed the framework's own view; false when none is up.
bool FinishView(Session& session);
} // namespace gamecentre::kit
