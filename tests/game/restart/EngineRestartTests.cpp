// The game started, played, shut down and started again in one process, as a
// host that restarts the player does. Whatever the first run leaves behind
// (singletons, instances recorded by Awake, the UI manager, the service
// registry) trips the next start: an Awake that raises ends the process.

#include "Runtime/Transform/RuntimeSceneManager.h"
#include "game/data/ServiceRegistry.h"
#include "game/screens/UIManager.h"
#include "platform/foundation/Bundle.h"
#include "tests/support/GameScene.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> ErrorsOf(const std::vector<LogCapture::Entry>& entries)
{
    std::vector<std::string> errors;
    for (const LogCapture::Entry& entry : entries)
    {
        if (entry.type == kLogTypeError || entry.type == kLogTypeException || entry.type == kLogTypeAssert)
            errors.push_back(entry.message);
    }
    return errors;
}

TEST(EngineRestart, TheGameStartsAgainAfterEachShutdownAndPlaysAsTheFirstTime)
{
    const std::string bundle = ORVEX_BUILT_BUNDLE;
    const char* arguments[] = {"test", "--bundle", bundle.c_str()};
    foundation::SetProcessArguments(3, arguments);
    LogCapture log;
    std::vector<std::string> firstErrors;
    for (int start = 0; start < 3; ++start)
    {
        SCOPED_TRACE("start " + std::to_string(start + 1));
        {
            GameScene scene(bundle + "/Data");
            ASSERT_TRUE(scene.Loaded()) << scene.Failure();
            scene.Step(120);
            // The singletons are this start's own: one a shutdown destroyed
            // would read as null.
            EXPECT_TRUE(*Game::UIManager::Instance);
            EXPECT_TRUE(Game::ServiceRegistry::Instance());
            // The game scene alone: the scenes of earlier starts are gone.
            EXPECT_EQ(GetRuntimeSceneManager().GetScenes().size(), 1u);
        }
        // A start may report what the first start reported too (a fresh
        // home's missing saves), but nothing more.
        const std::vector<std::string> errors = ErrorsOf(log.Take());
        if (start == 0)
            firstErrors = errors;
        else
            EXPECT_EQ(errors, firstErrors);
    }
    const char* plain[] = {"test"};
    foundation::SetProcessArguments(1, plain);
}

} // namespace
