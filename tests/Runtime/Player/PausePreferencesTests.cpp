#include "Runtime/PlatformEntry/PlayerPrefs.h"
#include "Runtime/Player/PlayerEntryPoints.h"

#include "platform/foundation/UserDefaults.h"
#include "tests/support/ProgramHome.h"

#include <gtest/gtest.h>

namespace
{
// Pausing and resuming both write the preferences: the application may be
// killed in the background, or crash after it came back.
TEST(PausePreferences, PausingAndResumingWriteThePreferencesToDisk)
{
    const std::string path = foundation::UserDefaults::Standard().GetPath();
    ASSERT_EQ(path.rfind(ProgramHome(), 0), 0u);

    PlayerPrefs::SetInt("highScore", 900);
    SetPlayerPaused(true);
    EXPECT_EQ(foundation::UserDefaults(path).ObjectForKey("highScore"),
              foundation::Value(foundation::Number::Integer(900, foundation::NumberType::SInt32)));

    PlayerPrefs::SetString("lastRun", "forest");
    SetPlayerPaused(false);
    EXPECT_EQ(foundation::UserDefaults(path).GetString("lastRun", ""), "forest");
    PlayerPrefs::DeleteKey("highScore");
    PlayerPrefs::DeleteKey("lastRun");
}
} // namespace
