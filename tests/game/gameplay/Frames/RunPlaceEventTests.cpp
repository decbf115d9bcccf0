#include "tests/game/gameplay/Frames/RunRecordsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class RunPlaceEventTest : public RunRecordsFrameTest
{
protected:
    // The run's end and the suspension after it: the events that name the
    // place of the run.
    std::vector<std::string> PlaceEventsOfARun()
    {
        StartRunning();
        m_Log.Take();
        DieAndEndTheRun();
        controller->OnApplicationPause(true);
        controller->OnApplicationPause(false);
        std::vector<std::string> events;
        for (const std::string& message : MessagesOfType(kLogTypeLog))
            if (message.rfind("Analytics event RunPlace", 0) == 0 ||
                message.rfind("Analytics event RunsCounted", 0) == 0)
                events.push_back(message);
        return events;
    }
};

// An environment's or a character's name with a comma in it would split
// the place into pairs of its own; it stays the one value of its key.
TEST_F(RunPlaceEventTest, ThePlaceStaysOneValueWhateverItsNamesHold)
{
    struct Case
    {
        std::string key;
        std::string place;
    };
    const Case cases[] = {
        {"harbour,night/runner", "harbour;night/runner"},
        {",/,", ";/;"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        FakeRecords records;
        records.environmentCharacterKey = c.key;
        controller->links.records = &records;
        EXPECT_EQ(PlaceEventsOfARun(), (std::vector<std::string>{"Analytics event RunPlace place=" + c.place,
                                                                  "Analytics event RunsCounted runs=1 place=" +
                                                                      c.place}));
        controller->ReturnToMenu();
    }
}
} // namespace
