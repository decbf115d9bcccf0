/*
 * Prepares the process for the file tests: one temporary folder holds the paths of home and
 * bundle, which are announced through the environment and the process arguments. Both strings are
 * empty until SetUp has run.
 */
#include "FilesTestSupport.h"

#include "platform/foundation/Bundle.h"

namespace
{
TemporaryFolder* g_Home = nullptr;
std::string g_HomePath;
std::string g_BundlePath;

class FilesEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        g_Home = new TemporaryFolder();
        g_HomePath = g_Home->Path() + "/home";
        g_BundlePath = g_Home->Path() + "/Bilm.app";
        setenv("ORVEX_HOME", g_HomePath.c_str(), 1);
        const char* arguments[] = {"bilm", "--bundle", g_BundlePath.c_str()};
        foundation::SetProcessArguments(3, arguments);
    }
    void TearDown() override
    {
        delete g_Home;
        g_Home = nullptr;
    }
};

// Registered during static initialisation, before any test starts; the test framework owns and
// deletes the object.
[[maybe_unused]] ::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new FilesEnvironment);
} // namespace

const std::string& TestHome()
{
    return g_HomePath;
}

const std::string& TestBundle()
{
    return g_BundlePath;
}
