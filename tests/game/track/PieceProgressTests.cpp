/*
 * Checks which static progress events a piece raises when its index is set, and in which order.
 * Listeners write "label:index" into one shared list, so a test can compare the whole sequence at
 * once. The special events come before the general one, and the quiet setter raises none.
 */
#include "game/track/PieceProgress.h"
#include "platform/brisol/Closure.h"
#include "tests/game/track/PieceChainFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Game::PieceProgressEvents;
using Game::PieceProgressHandler;
using Game::TrackPiece;

class PieceProgressTest : public PieceChainTest
{
protected:
    // The closure is bound to the address of heard, so all listeners add to the same list and
    // their order across events is kept.
    void Listen(brisol::StaticEvent<PieceProgressHandler>& event, const char* name)
    {
        event.Add(brisol::MakeClosure<PieceProgressHandler>(
            [](std::vector<std::string>* seen, const char* label, brisol::Ref<TrackPiece>, int32_t index)
            { seen->push_back(std::string(label) + ":" + std::to_string(index)); },
            &heard, name));
    }

    std::vector<std::string> heard;
};

TEST_F(PieceProgressTest, TurnsAndTheScriptedPieceRaiseTheirEventsBeforeTheChange)
{
    BuildWithModels(0);
    Listen(PieceProgressEvents::ProgressChanged, "changed");
    Listen(PieceProgressEvents::TurnEntered, "turn");
    Listen(PieceProgressEvents::ScriptedProgress33, "s33");
    Listen(PieceProgressEvents::ScriptedProgress2, "s2");
    // Looked up by their flags in the definitions, so no fixed ids are needed; the chain has to be
    // built first.
    const int32_t straight = FindId([](const Game::PieceDefinition& d)
                                    { return d.Id < 200 && !Game::TrackGenerator::IsTurnOrFork(&d); });
    const int32_t turn = FindId([](const Game::PieceDefinition& d) { return d.TurnLeft || d.TurnRight; });
    struct Case
    {
        brisol::Ref<TrackPiece> piece;
        int32_t index;
        std::vector<std::string> expected;
    };
    brisol::Ref<TrackPiece> scripted = NewPiece(8);
    scripted->IsScriptedPiece = true;
    // A turn raises its own event at index 1 but not at 2. Both scripted cases share one piece,
    // going from 33 back to 2, so a falling index raises events too.
    const Case cases[] = {
        {NewPiece(straight), 1, {"changed:1"}}, {NewPiece(turn), 1, {"turn:1", "changed:1"}},
        {NewPiece(turn), 2, {"changed:2"}},     {scripted, 33, {"s33:33", "changed:33"}},
        {scripted, 2, {"s2:2", "changed:2"}},
    };
    for (const Case& c : cases)
    {
        heard.clear();
        c.piece->SetProgress(c.index);
        EXPECT_EQ(heard, c.expected) << c.piece->PieceId << "/" << c.index;
        // Emptied again, so that what the first setter raised can't hide an event from the quiet
        // one.
        heard.clear();
        c.piece->SetProgressQuiet(c.index);
        EXPECT_TRUE(heard.empty());
        EXPECT_EQ(c.piece->get_ProgressIndex(), c.index);
    }
}

} // namespace
