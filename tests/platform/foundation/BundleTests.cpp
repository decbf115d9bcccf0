/*
 * Sets the process arguments and checks which folder GetMainBundlePath derives from them: the one
 * given with --bundle, or else the executable's own. The arguments are process-wide, so TearDown
 * resets them to a bare program name.
 */
#include "platform/foundation/Bundle.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
class BundleArguments : public ::testing::Test
{
protected:
    void TearDown() override { Use({}); }

    static void Use(std::vector<const char*> arguments)
    {
        // Puts a program name in front, as in a real argv, so the cases list only the options.
        arguments.insert(arguments.begin(), "bilm");
        foundation::SetProcessArguments(static_cast<int>(arguments.size()), arguments.data());
    }

    static std::string CurrentDirectory()
    {
        char buffer[PATH_MAX];
        return getcwd(buffer, sizeof(buffer)) != nullptr ? buffer : "";
    }
};

TEST_F(BundleArguments, BundleOptionNamesTheRoot)
{
    const std::string cwd = CurrentDirectory();
    // Both spellings of the option work, a trailing slash is dropped, the last of several options
    // wins, and a relative path is resolved against the current directory.
    const struct
    {
        std::vector<const char*> arguments;
        std::string expected;
    } cases[] = {
        {{"--bundle", "/games/bilm"}, "/games/bilm"},
        {{"--bundle=/games/bilm/"}, "/games/bilm"},
        {{"--headless", "--bundle", "/a", "--frames", "3"}, "/a"},
        {{"--bundle", "/first", "--bundle", "/second"}, "/second"},
        {{"--bundle", "content/demo"}, cwd + "/content/demo"},
    };
    for (const auto& c : cases)
    {
        Use(c.arguments);
        EXPECT_EQ(foundation::GetMainBundlePath(), c.expected) << c.arguments.front();
    }
}

TEST_F(BundleArguments, WithoutTheOptionTheRootIsBesideTheExecutable)
{
    const std::string executableFolder = foundation::GetExecutableFolder();
    ASSERT_FALSE(executableFolder.empty());
    ASSERT_EQ(executableFolder[0], '/');
    EXPECT_EQ(access((executableFolder + "/test_platform_foundation").c_str(), X_OK), 0);

    // Near misses: the option without a value, a longer option that merely starts the same, and an
    // equals sign with nothing after it.
    const std::vector<std::vector<const char*>> withoutRoot = {
        {}, {"--bundle"}, {"--bundles", "/x"}, {"--bundle="}};
    for (const auto& arguments : withoutRoot)
    {
        // A root is set first, so the test also fails if an old root survives new arguments.
        Use({"--bundle", "/somewhere"});
        Use(arguments);
        EXPECT_EQ(foundation::GetMainBundlePath(), executableFolder);
    }
}
} // namespace
