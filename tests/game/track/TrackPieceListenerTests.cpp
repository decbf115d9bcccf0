/*
 * Checks which hooks a listener hears when the runner changes piece, which depends on where the
 * listener's own piece stands in the linked chain relative to the new one. A recorder appends a
 * word per hook to the running test's list, reached through a global pointer that SetUp sets and
 * TearDown clears. Some tests call HandlePieceChanged directly to try one position at a time; the
 * last goes through the runner's SetCurrentPiece and so also covers subscription.
 */
#include "game/track/TrackPieceListener.h"
#include "tests/game/track/TrackFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string>* g_Heard = nullptr;

class HookRecorder : public Game::TrackPieceListener
{
    BRISOL_CLASS(HookRecorder, Game::TrackPieceListener)

public:
    void OnPieceEntered() override { g_Heard->push_back("entered"); }
    void OnPieceIsNext() override { g_Heard->push_back("next"); }
    void OnPieceIsSecondNext() override { g_Heard->push_back("second next"); }
    void OnPieceLeft() override { g_Heard->push_back("left"); }
    void OnPieceIsSecondBehind() override { g_Heard->push_back("second behind"); }
    void OnPieceAhead(int32_t steps) override { g_Heard->push_back("ahead " + std::to_string(steps)); }
};
} // namespace

BRISOL_REGISTER_NAMED(HookRecorder, "Bilm", "Game", "HookRecorder")
void HookRecorder::Bind(brisol::ClassBuilder<HookRecorder>&) {}

namespace
{
class TrackPieceListenerTest : public TrackTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<HookRecorder>();
        TrackTest::SetUp();
        g_Heard = &m_Heard;
        // Five pieces give the move from 1 to 2 two neighbours on either side of the new piece,
        // enough for both "second next" and "second behind".
        for (int i = 0; i < 5; ++i)
            m_Chain.push_back(NewPiece(0));
        for (size_t i = 0; i + 1 < m_Chain.size(); ++i)
        {
            m_Chain[i]->Next = m_Chain[i + 1];
            m_Chain[i + 1]->Previous = m_Chain[i];
        }
    }
    void TearDown() override
    {
        g_Heard = nullptr;
        m_Chain.clear();
        TrackTest::TearDown();
    }

    // A listener on a prop under piece `at` of the chain.
    brisol::Ref<HookRecorder> ListenerOn(size_t at, int32_t lookAhead)
    {
        brisol::Ref<OrvexEngine::GameObject> prop = brisol::New<OrvexEngine::GameObject>(Text("Prop"));
        prop->get_transform()->set_parent(m_Chain[at]->get_transform());
        brisol::Ref<HookRecorder> listener = prop->AddComponent<HookRecorder>();
        // The look-ahead is the largest step count for which OnPieceAhead is wanted: 0 covers just
        // the piece being entered, and -1 turns the hook off.
        listener->LookAhead = lookAhead;
        return listener;
    }

    std::vector<std::string> m_Heard;
    std::vector<brisol::Ref<Game::TrackPiece>> m_Chain;
};

// The runner moves from piece 1 to piece 2 of a five-piece chain.
TEST_F(TrackPieceListenerTest, HooksFollowWhereTheListenersPieceStands)
{
    struct Case
    {
        size_t at;
        int32_t lookAhead;
        std::vector<std::string> expected;
    };
    // The position hooks do not depend on the look-ahead. Piece 4 is two steps past piece 2, so a
    // look-ahead of 1 yields "second next" alone, while 5 adds "ahead 2". Pieces behind the runner
    // get no ahead call, whatever their look-ahead: piece 1 with 3 hears just "left".
    const Case cases[] = {
        {2, -1, {"entered"}},      {2, 0, {"entered", "ahead 0"}},     {3, 1, {"next", "ahead 1"}},
        {4, 1, {"second next"}},   {4, 5, {"second next", "ahead 2"}}, {1, 3, {"left"}},
        {0, 0, {"second behind"}},
    };
    for (const Case& test : cases)
    {
        m_Heard.clear();
        brisol::Ref<HookRecorder> listener = ListenerOn(test.at, test.lookAhead);
        listener->HandlePieceChanged(m_Chain[1], m_Chain[2]);
        EXPECT_EQ(m_Heard, test.expected)
            << "listener on piece " << test.at << ", look-ahead " << test.lookAhead;
        // Removes this case's listener, so that the next case again has a single one on the chain.
        OrvexEngine::Object::DestroyImmediate(listener->get_gameObject());
    }
}

TEST_F(TrackPieceListenerTest, TheFirstChangeOfARunOnlyWarns)
{
    // On the entered piece with a look-ahead of 3, this listener would hear "entered" and "ahead
    // 0" if the change had a previous piece; the empty list is thus due to the null alone.
    brisol::Ref<HookRecorder> listener = ListenerOn(0, 3);
    m_Log.Take();
    listener->HandlePieceChanged(nullptr, m_Chain[0]);
    EXPECT_TRUE(m_Heard.empty());
    EXPECT_EQ(Warnings().size(), 1u);
}

} // namespace

namespace
{
// The runner's own piece change reaches the enabled listeners through the
// runner's event: not while disabled, and a listener destroyed while it
// followed leaves at the next change. Teardown without a runner is a scene
// fault.
TEST_F(TrackPieceListenerTest, ListenersFollowTheRunnersPieceChangesWhileEnabled)
{
    brisol::Ref<HookRecorder> listener = ListenerOn(2, -1);
    ASSERT_TRUE(listener->IsSubscribed());
    Game::PlayerCharacter& runner = *m_Runner;
    // The runner has no previous piece yet, so this placing brings no hook, although the
    // listener's piece 2 is next in line. That is why the list below holds "entered" and no
    // "next".
    runner.PlayerCharacter::SetCurrentPiece(&m_Chain[1]->RunnerLink);
    runner.PlayerCharacter::SetCurrentPiece(&m_Chain[2]->RunnerLink);
    EXPECT_EQ(m_Heard, std::vector<std::string>({"entered"}));

    m_Heard.clear();
    // Disabling unsubscribes at once, so the move from 2 to 3, which would have brought "left",
    // goes unheard.
    listener->set_enabled(false);
    EXPECT_FALSE(listener->IsSubscribed());
    runner.PlayerCharacter::SetCurrentPiece(&m_Chain[3]->RunnerLink);
    EXPECT_TRUE(m_Heard.empty());
    listener->set_enabled(true);
    runner.PlayerCharacter::SetCurrentPiece(&m_Chain[4]->RunnerLink);
    // The missed "left" is not made up after enabling again: the hook follows from the present
    // change alone, and with the runner on 4, piece 2 is two behind.
    EXPECT_EQ(m_Heard, std::vector<std::string>({"second behind"}));

    m_Heard.clear();
    OrvexEngine::Object::DestroyImmediate(listener->get_gameObject());
    runner.PlayerCharacter::SetCurrentPiece(&m_Chain[3]->RunnerLink);
    EXPECT_TRUE(m_Heard.empty());

    // Made while the runner still exists, so that its absence is first met in Teardown, which then
    // throws instead of passing over it.
    brisol::Ref<HookRecorder> orphan = ListenerOn(1, -1);
    OrvexEngine::Object::DestroyImmediate(m_Runner);
    EXPECT_THROW(orphan->Teardown(), brisol::ScriptException);
}
} // namespace
