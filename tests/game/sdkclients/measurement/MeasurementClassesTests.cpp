// Every class of the measurement client is found by name once the game's
// classes are registered, as content and messages find them.

#include "game/common/GameClasses.h"
#include "platform/brisol/Class.h"

#include <gtest/gtest.h>

namespace
{
TEST(MeasurementClasses, EveryClassIsFoundByNameAfterTheGamesRegistration)
{
    Game::RegisterGameClasses();
    for (const char* name :
         {"SdkLogger", "EventParam", "EventParamList", "AnalyticsRequestConfig", "HttpTaskRequest",
          "HttpTaskResponse", "AdIdInfo", "IdentityHash", "AnalyticsUrlBuilder", "AnalyticsResultCallback",
          "TaskComponent", "HttpTask", "AdIdFetcher", "QueueFileSection", "AnalyticsEventStore",
          "AnalyticsCompletionCallback", "AnalyticsClient"})
        EXPECT_NE(brisol::FindClassInAnyImage("Game", name), nullptr) << name;
}
} // namespace
