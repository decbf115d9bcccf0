// The whole test program keeps its user defaults (the ad library's
// identifier among them) in a temporary home, set before any test reads the
// standard store.
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

namespace
{
class TemporaryBridgesHome : public ::testing::Environment
{
public:
    void SetUp() override { m_Home = std::make_unique<ScopedEnvironmentVariable>("ORVEX_HOME", m_Folder.Path().c_str()); }
    void TearDown() override { m_Home.reset(); }

private:
    TemporaryFolder m_Folder;
    std::unique_ptr<ScopedEnvironmentVariable> m_Home;
};

[[maybe_unused]] ::testing::Environment* const g_Home =
    ::testing::AddGlobalTestEnvironment(new TemporaryBridgesHome);
} // namespace
