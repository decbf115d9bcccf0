/*
 * Counts the requests made when the results panel commits a run, with and without a remote model,
 * and checks the best score the model then holds. Requests are numbered as they are made, so a
 * probe request before and after Finish shows how many came between. The signing key has to be
 * loaded before any request is made, which the setup does for all the tests.
 */
#include "game/common/GameNames.h"
#include "game/data/ConfigModel.h"
#include "game/data/GameConfig.h"
#include "game/data/RemoteInitManager.h"
#include "game/data/WebRequest.h"
#include "tests/game/screens/EndOfRunFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Game::RemoteInitManager;

// The end of a run with the remote initialisation present and the requests
// signed.
class RunResultsUploadTest : public EndOfRunTest
{
protected:
    void SetUp() override
    {
        EndOfRunTest::SetUp();
        Game::GameConfig::Sources sources;
        sources.baseText = std::string(Game::kRequestSigningKey) + " = shared\n";
        sources.jsonAssetText = "{}";
        Game::GameConfig::LoadFrom(sources);
        m_Remote = Make("Remote")->AddComponent<RemoteInitManager>();
        m_Log.Take();
    }

    // Every request made takes the next number: the difference of two probes
    // counts the requests made between them, plus the first probe.
    static int32_t NextRequestNumber() { return brisol::New<Game::WebRequest>(Text("probe"))->Sequence; }

    Ref<RemoteInitManager> m_Remote;
};

TEST_F(RunResultsUploadTest, ARunsEndWithALiveModelUploadsOnceWithTheBestScoreAfterTheRun)
{
    struct Case
    {
        int32_t recordBest;
        int32_t runScore;
        int32_t uploadedBest;
    };
    for (const Case& c : {Case{50, 900, 900}, Case{2000, 900, 2000}})
    {
        m_Remote->Model = brisol::New<Game::ConfigModel>(Ref<Game::JsonObject>());
        // Lower than either expected result, so the value checked below must have been written at
        // the run's end.
        m_Remote->Model->BestScore = 10;
        m_Record->BestScore = c.recordBest;
        EndRun(120.0f, c.runScore);
        const int32_t before = NextRequestNumber();
        m_Summary->Finish();
        // If the first probe is number n, the upload takes n + 1 and the second probe n + 2.
        EXPECT_EQ(NextRequestNumber(), before + 2) << "one upload for the run scoring " << c.runScore;
        // The higher of the two counts: 900 replaces 50, while a best of 2000 outlasts a run of
        // 900.
        EXPECT_EQ(m_Remote->Model->BestScore, c.uploadedBest);
        const std::string json = m_Remote->Model->ToJson()->ToUTF8();
        EXPECT_NE(json.find("\"bestScore\":" + std::to_string(c.uploadedBest)), std::string::npos) << json;
    }
}

TEST_F(RunResultsUploadTest, WithoutALiveModelARunsEndUploadsNothing)
{
    EndRun(120.0f, 900);
    const int32_t before = NextRequestNumber();
    m_Summary->Finish();
    // The second probe directly follows the first, so nothing was sent between them.
    EXPECT_EQ(NextRequestNumber(), before + 1);
    // The run is still committed to the player's own record.
    EXPECT_EQ(m_Record->BestScore, 900);
}
} // namespace
