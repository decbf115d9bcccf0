// Listener hooks that destroy what the piece change is walking: the
// listener itself, or the pieces ahead it is about to test.
#include "game/track/TrackPieceListener.h"
#include "tests/game/track/TrackFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// State shared between a test and the listeners it places: `heard` lists the hook calls in the
// order they came, and `onEntered`, if set, runs inside the entered hook to do the damage under
// test.
struct Hostility
{
    std::vector<std::string> heard;
    std::function<void()> onEntered;
};
// Listeners are made by AddComponent, which hands them no arguments, so they reach the running
// test through this pointer. The hooks follow it without a null check: it must be set before a
// piece change can reach a listener.
Hostility* g_Hostility = nullptr;

class HostileListener : public Game::TrackPieceListener
{
    BRISOL_CLASS(HostileListener, Game::TrackPieceListener)

public:
    void OnPieceEntered() override
    {
        // Recorded before the callback runs, because the callback may destroy this very listener;
        // the entry then still shows that the hook was reached.
        g_Hostility->heard.push_back("entered");
        if (g_Hostility->onEntered)
            g_Hostility->onEntered();
    }
    void OnPieceIsNext() override { g_Hostility->heard.push_back("next"); }
    void OnPieceLeft() override { g_Hostility->heard.push_back("left"); }
    void OnPieceAhead(int32_t steps) override { g_Hostility->heard.push_back("ahead " + std::to_string(steps)); }
};
} // namespace

BRISOL_REGISTER_NAMED(HostileListener, "Bilm", "Game", "HostileListener")
void HostileListener::Bind(brisol::ClassBuilder<HostileListener>&) {}

namespace
{
class TrackHostileTest : public TrackTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<HostileListener>();
        TrackTest::SetUp();
        g_Hostility = &m_Hostility;
        for (int i = 0; i < 4; ++i)
            m_Chain.push_back(NewPiece(0));
        // Links neighbours both ways. Writing the bound as i + 1 < size keeps the unsigned
        // arithmetic from wrapping if the chain were empty.
        for (size_t i = 0; i + 1 < m_Chain.size(); ++i)
        {
            m_Chain[i]->Next = m_Chain[i + 1];
            m_Chain[i + 1]->Previous = m_Chain[i];
        }
    }
    void TearDown() override
    {
        g_Hostility = nullptr;
        m_Chain.clear();
        TrackTest::TearDown();
    }

    // A listener on a prop of the piece `at`, wanting every piece ahead.
    brisol::Ref<HostileListener> ListenerOn(size_t at)
    {
        brisol::Ref<OrvexEngine::GameObject> prop = brisol::New<OrvexEngine::GameObject>(Text("Prop"));
        prop->get_transform()->set_parent(m_Chain[at]->get_transform());
        brisol::Ref<HostileListener> listener = prop->AddComponent<HostileListener>();
        // Three steps span the whole chain of four: from piece 0 the last piece, 3, is three steps
        // ahead.
        listener->LookAhead = 3;
        return listener;
    }

    Hostility m_Hostility;
    std::vector<brisol::Ref<Game::TrackPiece>> m_Chain;
};

TEST_F(TrackHostileTest, AListenerDestroyedByItsOwnHookHearsNothingMore)
{
    brisol::Ref<HostileListener> listener = ListenerOn(2);
    brisol::Ref<OrvexEngine::GameObject> prop = listener->get_gameObject();
    // The lambda holds its own reference to the prop. Destroying the prop takes the listener
    // component with it while that listener's hook is still on the stack.
    m_Hostility.onEntered = [prop] { OrvexEngine::Object::DestroyImmediate(prop); };
    Game::PlayerCharacter& runner = *m_Runner;
    // The qualified call runs PlayerCharacter's own code even where the recording runner overrides
    // it. This first placing has no previous piece and brings no hook; the move from 1 to 2 is the
    // one that enters the listener's piece.
    runner.PlayerCharacter::SetCurrentPiece(&m_Chain[1]->RunnerLink);
    EXPECT_NO_THROW(runner.PlayerCharacter::SetCurrentPiece(&m_Chain[2]->RunnerLink));
    // A surviving listener with this look-ahead would also hear "ahead 0" for its own piece; its
    // absence shows that the dispatch stopped after the entered hook.
    EXPECT_EQ(m_Hostility.heard, std::vector<std::string>({"entered"}));

    m_Hostility.heard.clear();
    EXPECT_NO_THROW(runner.PlayerCharacter::SetCurrentPiece(&m_Chain[3]->RunnerLink));
    EXPECT_TRUE(m_Hostility.heard.empty());
}

TEST_F(TrackHostileTest, PiecesAheadDestroyedByAHookAreNotWalked)
{
    // The listener on piece 1 also sits "ahead" of itself at step 0; its
    // entered hook destroys the pieces after it before the walk reaches them.
    brisol::Ref<HostileListener> listener = ListenerOn(1);
    std::vector<brisol::Ref<Game::TrackPiece>>& chain = m_Chain;
    m_Hostility.onEntered = [&chain]
    {
        OrvexEngine::Object::DestroyImmediate(chain[3]->get_gameObject());
        OrvexEngine::Object::DestroyImmediate(chain[2]->get_gameObject());
    };
    // Piece 0 is passed as the previous piece because a change from null only warns and would
    // never reach the entered hook.
    EXPECT_NO_THROW(listener->HandlePieceChanged(m_Chain[0], m_Chain[1]));
    // "ahead 0" still comes, since step 0 is the listener's own piece 1, which the hook leaves
    // standing.
    EXPECT_EQ(m_Hostility.heard, std::vector<std::string>({"entered", "ahead 0"}));
}
} // namespace
