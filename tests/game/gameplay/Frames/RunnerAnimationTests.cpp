#include "tests/game/gameplay/Frames/RunnerFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace
{
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class RunnerAnimationTest : public RunnerFrameTest
{
};

// Each group holds its own clips: two for the jump, slide start and slide
// loop, one for the others, none for the unused ids.
TEST_F(RunnerAnimationTest, GroupsHoldTheirClips)
{
    const std::vector<std::pair<int, size_t>> counts{{0, 1},  {1, 2},  {2, 2},  {3, 2},  {11, 1}, {12, 1}, {13, 1},
                                                     {14, 1}, {17, 1}, {21, 1}, {29, 1}, {31, 1}, {35, 1}};
    for (const auto& [group, count] : counts)
    {
        const std::vector<std::string>* clips = runner->GroupClips(group);
        ASSERT_NE(clips, nullptr) << group;
        EXPECT_EQ(clips->size(), count) << group;
    }
    for (const int empty : {4, 5, 6, 7, 8, 9, 10, 20, 22, 23})
        EXPECT_EQ(runner->GroupClips(empty), nullptr) << empty;
    std::set<std::string> names;
    for (int group = 0; group <= 35; ++group)
        if (const std::vector<std::string>* clips = runner->GroupClips(group))
            names.insert(clips->begin(), clips->end());
    EXPECT_EQ(names.size(), 29u) << "every clip name is its own";
}

// An empty group warns with its number; a group past the last is ignored
// without a word.
TEST_F(RunnerAnimationTest, EmptyAndUnknownGroupsPlayNothing)
{
    m_Log.Take();
    runner->PlayAnimationGroup(5, false, true, 0.2f, true, OrvexEngine::PlayMode::AllLayers);
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), ElementsAre(HasSubstr("group 5")));
    runner->PlayAnimationGroup(36, false, true, 0.2f, true, OrvexEngine::PlayMode::AllLayers);
    EXPECT_THAT(m_Log.Take(), IsEmpty());
}

// An index outside the group plays nothing and gives the index back.
TEST_F(RunnerAnimationTest, AnIndexOutsideTheGroupIsRefused)
{
    m_Log.Take();
    EXPECT_EQ(runner->PlayGroupClip(1, 2, false, false, 0.0f, false, OrvexEngine::PlayMode::AllLayers), 2);
    EXPECT_THAT(m_Log.Take(), IsEmpty());
}
} // namespace
