#pragma once

// Joins the multiplayer layer and the scripts at start-up: arrived remote
// calls, observed script state and instantiation notices run on script
// components; script classes' remote-call names become callable on every
// network manager's peer; the scripts' view lookup and local address ask the
// loaded manager. Called once per engine start, before any script class is
// cached.
void ConnectNetworkingToScripts();
