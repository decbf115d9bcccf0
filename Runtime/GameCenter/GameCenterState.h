#pragma once
// What the game-centre layer's parts share: the framework's classes, the
// process's state (created on first use) and the images it hands to scripts.

#include "Runtime/Mono/ScriptingAPI.h"
#include "platform/sdk/gamecentre/SocialKit.h"

#include <map>
#include <mutex>
#include <string>

struct GameCenterState
{
    ScriptingObjectRef userImage;
    // Set while the service's sign-in view is up.
    bool signInShowing = false;
    // Copied into every achievement a progress report sends.
    bool completionBanner = false;
    bool haveAchievementCache = false;
    std::map<std::string, gamecentre::kit::AchievementRef> achievementCache;
};

// The state, under its lock.
class GameCenterStateLock
{
public:
    GameCenterStateLock();
    GameCenterState* operator->() { return &m_State; }
    GameCenterState& operator*() { return m_State; }

private:
    std::lock_guard<std::recursive_mutex> m_Lock;
    GameCenterState& m_State;
};

// Whether the loaded framework has the class (the framework is loaded on
// first ask, once per process).
bool GameCenterHasClass(const char* name);

// The photo texture of an image (0 x 0 for none).
ScriptingObjectRef CreateTextureFromImage(const gamecentre::kit::ImageRef& image);
// The texture of a photo load: the photo when one came, else a default image.
ScriptingObjectRef MakePlayerImage(const gamecentre::kit::ImageRef& photo, const gamecentre::kit::Error& error);

// Tells the player it lost (false) or got back (true) focus to a view of the service.
void SetGameCenterViewFocus(bool focused);
