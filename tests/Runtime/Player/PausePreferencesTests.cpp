#include "Runtime/PlatformEntry/PlayerPrefs.h"
#include "Runtime/Player/PlayerEntryPoints.h"

#include "platform/foundation/UserDefaults.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The standard store is opened once per process, by whichever test pauses
// first: every test of this program keeps its preferences in one temporary home.
class TemporaryHomeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_Home = std::make_unique<TemporaryFolder>();
        m_Variable = std::make_unique<ScopedEnvironmentVariable>("ORVEX_HOME", m_Home->Path().c_str());
    }
    void TearDown() override
    {
        m_Variable.reset();
        m_Home.reset();
    }
    static std::string HomePath() { return s_Instance->m_Home->Path(); }

    static TemporaryHomeEnvironment* s_Instance;

private:
    std::unique_ptr<TemporaryFolder> m_Home;
    std::unique_ptr<ScopedEnvironmentVariable> m_Variable;
};
TemporaryHomeEnvironment* TemporaryHomeEnvironment::s_Instance =
    static_cast<TemporaryHomeEnvironment*>(::testing::AddGlobalTestEnvironment(new TemporaryHomeEnvironment));

// Pausing and resuming both write the preferences: the application may be
// killed in the background, or crash after it came back.
TEST(PausePreferences, PausingAndResumingWriteThePreferencesToDisk)
{
    const std::string path = foundation::UserDefaults::Standard().GetPath();
    ASSERT_EQ(path.rfind(TemporaryHomeEnvironment::HomePath(), 0), 0u);

    PlayerPrefs::SetInt("highScore", 900);
    SetPlayerPaused(true);
    EXPECT_EQ(foundation::UserDefaults(path).ObjectForKey("highScore"),
              foundation::Value(foundation::Number::Integer(900, foundation::NumberType::SInt32)));

    PlayerPrefs::SetString("lastRun", "forest");
    SetPlayerPaused(false);
    EXPECT_EQ(foundation::UserDefaults(path).GetString("lastRun", ""), "forest");
}
} // namespace
