/*
 * Checks that the manager table answers an index outside its range with a logged error and an
 * empty result.
 */
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectTablesFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
using ManagerTableTest = ObjectTablesFixture;

TEST_F(ManagerTableTest, IndicesOutsideTheTableAreReportedAndGiveNothing)
{
    TagManager* manager = Make<TagManager>();
    // Fills the last valid slot, so that kManagerCount, tried below, lies directly behind a used
    // entry and an off-by-one would show.
    SetManagerInTable(kManagerCount - 1, manager);
    for (int32_t index : {-1, static_cast<int32_t>(kManagerCount), INT_MIN, INT_MAX})
    {
        SCOPED_TRACE(index);
        LogCapture log;
        SetManagerInTable(index, manager);
        EXPECT_EQ(GetManagerByIndex(index), nullptr);
        EXPECT_FALSE(IsManagerLoaded(index));
        EXPECT_STREQ(GetManagerClassName(index), "");
        const std::vector<LogCapture::Entry> entries = log.Take();
        // One entry for each of the four calls above; the first belongs to the refused store.
        ASSERT_EQ(entries.size(), 4u);
        EXPECT_EQ(entries[0].type, kLogTypeError);
        EXPECT_NE(entries[0].message.find(std::to_string(index)), std::string::npos);
    }
    // The refused stores left the table alone.
    EXPECT_EQ(GetManagerByIndex(kManagerCount - 1), manager);
    EXPECT_EQ(GetManagerByIndex(0), nullptr);
}
} // namespace
