#include "game/common/HomeFiles.h"
#include "game/common/PromptNames.h"
#include "tests/support/TemporaryHome.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
using Game::FindFilesNamed;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kMarker = Game::PromptNames::kInterruptedDownloadMarker;

// A home whose own path holds the marker, as one named after the game
// would: its saves must never count as the marker's files.
class HomeFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Home = m_Parent.Path() + "/home" + kMarker;
        std::filesystem::create_directories(m_Home);
        Write("save-a.dat");
        Write("prefs.txt");
    }

    void Write(const std::string& name) { std::ofstream(m_Home + "/" + name) << "data"; }

    TemporaryFolder m_Parent;
    std::string m_Home;
};

TEST_F(HomeFilesTest, AHomeNamedWithTheMarkerHoldsNoMarkerFileOfItsOwn)
{
    EXPECT_THAT(FindFilesNamed(m_Home, kMarker), IsEmpty());
}

TEST_F(HomeFilesTest, OnlyRegularFilesNamedWithTheTextCount)
{
    // Neither a folder nor a link is the marker's file.
    std::filesystem::create_directories(m_Home + "/folder" + kMarker);
    std::filesystem::create_symlink(m_Home + "/save-a.dat", m_Home + "/link" + kMarker);
    EXPECT_THAT(FindFilesNamed(m_Home, kMarker), IsEmpty());

    Write(std::string("environment-harbour") + kMarker);

    EXPECT_THAT(FindFilesNamed(m_Home, kMarker),
                ElementsAre(std::filesystem::path(m_Home + "/environment-harbour" + kMarker)));
}

TEST_F(HomeFilesTest, AnEmptyTextOrAMissingFolderNamesNothing)
{
    EXPECT_THAT(FindFilesNamed(m_Home, ""), IsEmpty());
    EXPECT_THAT(FindFilesNamed(m_Home + "/gone", "save"), IsEmpty());
    EXPECT_THAT(FindFilesNamed("", "save"), IsEmpty());
}
} // namespace
