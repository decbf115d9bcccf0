// The game-centre script classes over the engine's layer and the service
// stand-in, answers arriving on the player loop's frames.
#include "tests/support/FrameFixture.h"

#include "Runtime/GameCenter/GameCenterPlatform.h"
#include "Runtime/Textures/TextureClasses.h"
#include "Runtime/Textures/TextureInternalCallList.h"
#include "Runtime/Textures/Texture2D.h"
#include "platform/brisol/Closure.h"
#include "platform/brisol/New.h"
#include "platform/foundation/RunLoop.h"
#include "platform/sdk/gamecentre/GameCenterPlugin.h"
#include "scriptapi/GameCenterPlatform.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Texture2D.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
using brisol::Ref;
namespace gc = OrvexEngine::SocialPlatforms::GameCenter;
namespace social = OrvexEngine::SocialPlatforms;

// A function-local static, so the script callbacks, which capture nothing, and the test bodies
// share one list. It outlives each test, which is why SetUp empties it.
std::vector<std::string>& Heard()
{
    static std::vector<std::string> heard;
    return heard;
}

// A null script string becomes the word "null", so a missing name shows up in a failed comparison
// instead of being dereferenced.
std::string Text(const Ref<brisol::String>& text)
{
    return text ? brisol::StringToUTF8(text.Get()) : "null";
}

// Goes from the script wrapper to the native texture and reads the size of its data, for example
// "16x16". A wrapper with no native texture behind it gives "none".
std::string ImageSize(const Ref<OrvexEngine::Texture2D>& image)
{
    auto* texture = static_cast<::Texture2D*>(ScriptingObjectGetNativePtr(image.Get()));
    return texture == nullptr ? "none"
                              : std::to_string(texture->GetDataWidth()) + "x" + std::to_string(texture->GetDataHeight());
}

class GameCenterFromScripts : public FrameFixture
{
protected:
    void SetUp() override
    {
        // Both registrations come before the base SetUp, which builds the class derivation matrix
        // and runs the class init callbacks. Texture classes registered after that point would be
        // missing from both.
        OrvexEngine::RegisterScriptAPIClasses();
        // Profiles make their default images: the textures the player registers.
        RegisterTextureClasses();
        FrameFixture::SetUp();
        RegisterTextureInternalCalls();
        gamecentre::ResetStandIn();
        ResetGameCenterState();
        Heard().clear();
        // Each line is split at its first space into a command and its arguments: "score bilm.best
        // G:2 3000000000" becomes "score" and "bilm.best G:2 3000000000". A line without a space
        // would not split, so every command here carries an argument.
        for (const char* line : {"available 1", "player G:2 0 Ann", "player G:3 1 Bob", "leaderboard bilm.best Best",
                                 "score bilm.best G:2 3000000000", "authenticate Runner G:1"})
        {
            const std::string text = line;
            const size_t space = text.find(' ');
            ASSERT_TRUE(gamecentre::Control(text.substr(0, space), text.substr(space + 1))) << line;
        }
    }

    void TearDown() override
    {
        // Answers still under way are delivered while the scripting runtime exists. The base
        // TearDown shuts the runtime down, so it has to come last.
        Settle();
        ResetGameCenterState();
        gamecentre::ResetStandIn();
        FrameFixture::TearDown();
    }

    // The service's completions run and a few frames deliver what they queued.
    void Settle()
    {
        // Each of the five rounds empties the main run loop first and then steps a frame, so work
        // that a frame queues is picked up by the next round.
        for (int frame = 0; frame < 5; ++frame)
        {
            foundation::RunLoop& loop = foundation::RunLoop::Main();
            // The limit of 50 turns keeps work that queues itself again from hanging the test.
            for (int turn = 0; turn < 50 && loop.HasQueuedWork(); ++turn)
                loop.RunTurn();
            Frame(1.0 / 60.0);
        }
    }

    // The name is bound into the closure as its first argument, so one captureless lambda serves
    // every caller. Record("report") answered with true adds "report true" to Heard.
    static Ref<gc::BoolCallback> Record(const char* name)
    {
        return brisol::MakeClosure<gc::BoolCallback>(
            [](Ref<brisol::String> label, bool result) {
                Heard().push_back(Text(label) + (result ? " true" : " false"));
            },
            brisol::NewStringFromUTF8(name));
    }

    Ref<gc::GameCenterPlatform> platform = brisol::New<gc::GameCenterPlatform>();
};

TEST_F(GameCenterFromScripts, ASignedInPlayerLoadsUsersWithTheirPhotos)
{
    platform->Authenticate(platform->get_localUser(), Record("authenticate"));
    // There is no Settle before this check, so it passes only if the callback ran inside
    // Authenticate.
    EXPECT_THAT(Heard(), testing::ElementsAre("authenticate true")) << "answered before the call returns";
    Ref<social::SocialLocalUser> user = platform->get_localUser();
    EXPECT_EQ(Text(user->get_userName()), "Runner");
    EXPECT_EQ(Text(user->get_id()), "G:1");

    Ref<brisol::Array> ids = brisol::NewArray(brisol::ClassOf<brisol::String>(), 2);
    ids->SetObject(0, brisol::NewStringFromUTF8("G:2").Get());
    ids->SetObject(1, brisol::NewStringFromUTF8("G:3").Get());
    // The friend mark follows the flag in the set-up lines: "G:3 1 Bob" reads as "Bob friend
    // 16x16", while "G:2 0 Ann" has no mark. The size comes from the profile's default image.
    platform->LoadUsers(ids, brisol::MakeClosure<gc::ProfilesCallback>([](Ref<brisol::ArrayOf<social::SocialUserProfile>> users) {
        for (size_t i = 0; i < users->GetLength(); ++i)
        {
            auto profile = brisol::RefCast<social::SocialUserProfile>(users->GetObject(i));
            Heard().push_back(Text(profile->get_userName()) + " " + (profile->get_isFriend() ? "friend " : "") +
                              ImageSize(profile->get_image()));
        }
    }));
    Settle();
    EXPECT_THAT(Heard(), testing::ElementsAre("authenticate true", "Ann 16x16", "Bob friend 16x16"));
}

TEST_F(GameCenterFromScripts, AScoreReportedAndLoadedBackKeepsAllSixtyFourBits)
{
    platform->get_localUser();
    // 8589934597 is 2 * 2^32 + 5, so a path that kept only the low 32 bits would bring back 5.
    platform->ReportScore(8589934597, brisol::NewStringFromUTF8("bilm.best"), Record("report"));
    Settle();
    Ref<social::SocialLeaderboard> board = platform->NewLeaderboard();
    board->set_id(brisol::NewStringFromUTF8("bilm.best"));
    platform->LoadScores(board, Record("board"));
    // LoadScores only starts the request. The board counts as loading until Settle delivers the
    // answer, and the same question is then answered with false.
    EXPECT_TRUE(platform->IsLeaderboardLoading(board));
    Settle();
    EXPECT_THAT(Heard(), testing::ElementsAre("report true", "board true"));
    EXPECT_FALSE(platform->IsLeaderboardLoading(board));
    // The two entries are the score just reported and the one set up for G:2, with the higher
    // value first. This is an ASSERT because the lines below index both entries.
    ASSERT_EQ(board->get_scores()->GetLength(), 2u);
    auto first = brisol::RefCast<social::SocialScore>(board->get_scores()->GetObject(0));
    auto second = brisol::RefCast<social::SocialScore>(board->get_scores()->GetObject(1));
    EXPECT_EQ(first->get_value(), 8589934597);
    // 3000000000 is above 2147483647, the largest signed 32-bit value. Sign-extending its low word
    // would give -1294967296.
    EXPECT_EQ(second->get_value(), 3000000000) << "the low word read unsigned";
    EXPECT_EQ(board->get_localUserScore()->get_value(), 8589934597);
    EXPECT_EQ(board->get_maxRange(), 2u);
    EXPECT_EQ(Text(board->get_title()), "Best");
}
} // namespace
