/*
 * Ends the scene that the suites share when the whole test program is torn down.
 */
#include "tests/game/data/Bundles/BundleSceneFixture.h"

namespace
{
class SceneEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { BundleSceneTest::EndScene(); }
};

// The test framework takes ownership of the object and deletes it.
const ::testing::Environment* const kSceneEnvironment = ::testing::AddGlobalTestEnvironment(new SceneEnvironment);
} // namespace
