// The languages replay (content/replays/languages.input): a new player's
// launch to the title on the replay's phone set to each language its list
// (languages.labels) names, the welcome popup and the title marked; every
// row of the list shows its language's text.
#include "tests/content/LabelReplay.h"

#include <gtest/gtest.h>

namespace
{
TEST(LanguagesReplay, EveryLabelOfItsListShowsItsLanguagesText)
{
    const std::string labelsPath = kReplays + "/languages.labels";
    TemporaryFolder shots;
    const auto runs = PlayInListLanguages(kReplays + "/languages.input", labelsPath, shots.Path());
    ASSERT_FALSE(runs.empty());
    for (const auto& run : runs)
        ASSERT_EQ(run->run.status, 0) << run->language << ":\n" << run->run.output;
    const ToolRun check = CheckReplayLabels(labelsPath, shots.Path());
    EXPECT_EQ(check.status, 0) << check.errors;
}
} // namespace
