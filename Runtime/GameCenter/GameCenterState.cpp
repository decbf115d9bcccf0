/*
 * Holds the process-wide game-centre state and answers which framework classes exist. Both are
 * built on first use: the class table once, read-only afterwards, and the state behind one
 * recursive mutex that GameCenterStateLock holds for its lifetime. The image functions turn a
 * photo, or the lack of one, into a script-visible texture and do not touch the shared state.
 */
#include "Runtime/GameCenter/GameCenterState.h"

#include "Runtime/GameCenter/GameCenterCallbacks.h"
#include "Runtime/GameCenter/GameCenterPlatform.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Textures/Builtin/BuiltinTextures.h"
#include "Runtime/Textures/ImageLoad.h"
#include "Runtime/Textures/Texture2D.h"
#include "platform/foundation/EngineHooks.h"

#include <array>

namespace
{
constexpr int kDefaultImageSide = 76;
constexpr int32_t kImageFormat = 5;

// GameCenterHasClass answers false for a name not listed here, so a check for another class needs
// an entry, and the array size has to grow with it.
constexpr std::array<const char*, 9> kClassNames = {
    "GKLeaderboardViewController", "GKScore", "GKAchievement", "GKAchievementDescription", "GKLeaderboard",
    "GKPlayer", "GKAchievementViewController", "GKGameCenterViewController", "GKLocalPlayer"};

struct LoadedClasses
{
    // Entry i belongs to kClassNames[i]; all start false.
    std::array<bool, kClassNames.size()> present = {};
};

// Resolved once per process; a framework that does not load leaves every
// class missing.
const LoadedClasses& Classes()
{
    // A function-local static is initialised once even when several threads ask first at the same
    // time.
    static const LoadedClasses classes = [] {
        LoadedClasses loaded;
        if (gamecentre::kit::FrameworkLoads())
            for (size_t i = 0; i < kClassNames.size(); ++i)
                loaded.present[i] = gamecentre::kit::HasClass(kClassNames[i]);
        return loaded;
    }();
    return classes;
}

// Recursive, so a thread that already holds a GameCenterStateLock can take another without
// deadlock.
std::recursive_mutex& StateMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

GameCenterState& TheState()
{
    // Never destroyed: its script references must not be released after the
    // scripting runtime has gone at exit.
    static GameCenterState* state = new GameCenterState();
    return *state;
}

Texture2D* NewTexture(int width, int height)
{
    Texture2D* texture = CreateTexture2DObject(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    texture->InitTexture(width, height, kImageFormat, 0, 1);
    return texture;
}
} // namespace

// Members are initialised in declaration order, so the mutex is held before the state is first
// created or touched.
GameCenterStateLock::GameCenterStateLock() : m_Lock(StateMutex()), m_State(TheState()) {}

bool GameCenterHasClass(const char* name)
{
    // Compares the text, not the pointers, so callers may pass their own literals.
    for (size_t i = 0; i < kClassNames.size(); ++i)
        if (std::string_view(kClassNames[i]) == name)
            return Classes().present[i];
    return false;
}

bool GameCenterAvailable()
{
    return GameCenterHasClass("GKLocalPlayer");
}

ScriptingObjectRef CreateDefaultUserImage()
{
    return ScriptingWrapperFor(NewTexture(kDefaultImageSide, kDefaultImageSide));
}

ScriptingObjectRef CreateTextureFromImage(const gamecentre::kit::ImageRef& image)
{
    const int width = image ? image->width : 0;
    const int height = image ? image->height : 0;
    Texture2D* texture = CreateTexture2DObject(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    // With no image, or when the texture cannot be set up, nothing is decoded; the caller still
    // gets a texture object.
    if (texture->InitTexture(width, height, kImageFormat, 0, 1) && image)
        LoadImageIntoTexture(*texture, image->png.data(), image->png.size(), false, false);
    return ScriptingWrapperFor(texture);
}

ScriptingObjectRef MakePlayerImage(const gamecentre::kit::ImageRef& photo, const gamecentre::kit::Error& error)
{
    // A photo wins even if an error came with it. Neither photo nor error gives a 0 x 0 texture;
    // only an error without a photo gives the 76 x 76 default.
    if (!error || photo)
        return CreateTextureFromImage(photo);
    return CreateDefaultUserImage();
}

void SetGameCenterViewFocus(bool focused)
{
    if (focused)
        foundation::EndModalPause();
    else
        foundation::BeginModalPause();
}

void ResetGameCenterState()
{
    // The temporary lock below lasts to the end of its statement, so the whole replacement happens
    // under the mutex.
    ClearGameCenterCallbacks();
    *GameCenterStateLock() = GameCenterState();
}
