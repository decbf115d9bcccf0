// LeaderboardPopulate: one board's list of 99 score rows made anew, as the
// leaderboard does whenever the player account reports. ours:
// LeaderboardList.Populate, which drops the previous rows, instantiates the
// row prefab under the grid for every entry, binds each row twice (without
// and with its labels, stripes, colours and picture) and names it, lays the
// grid out and places the pinned own row. baseline: the same rows dropped
// and instantiated under the grid, each row's three labels, colour and
// stripe written directly and the rows' positions set by a plain loop.
// Destroyed rows leave outside the measured time in both.

#include "game/common/GameClasses.h"
#include "game/data/ScoreBoard.h"
#include "game/screens/LeaderboardList.h"
#include "game/screens/PlayerEntryView.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Transform.h"
#include "tests/support/FrameFixture.h"
#include "toolkit/ToolkitClasses.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITextLabel.h"
#include "toolkit/UITexture.h"
#include "tween/TweenLibrary.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using OrvexEngine::Vector3;

// Shared by the entry loop, the row check in the first benchmark and both loops of the second, so
// the two sides work through the same number of rows.
constexpr int kRows = 99;
// Serves as the grid's cell height and as the spacing of the baseline's position loop, which keeps
// both layouts at the same pitch.
constexpr float kRowHeight = 104.0f;

// Used as a plain local object by each benchmark instead of being run as a test. The constructor
// therefore calls SetUp and the destructor TearDown, and TestBody is left empty.
class BoardList : public FrameFixture
{
public:
    BoardList()
    {
        // The classes are registered before SetUp and before the first object or component is made
        // from them.
        OrvexEngine::RegisterScriptAPIClasses();
        Toolkit::RegisterToolkitClasses();
        Tween::RegisterTweenClasses();
        Game::RegisterGameClasses();
        SetUp();
        rowPrefab = MakeRowPrefab();
        const Ref<OrvexEngine::GameObject> listObject = New("List");
        // The grid takes its name from the list component's own constant. It is already parented
        // and laid out when that component is added below.
        grid = New(Game::LeaderboardList::kGridChild);
        grid->get_transform()->set_parent(listObject->get_transform());
        const Ref<Toolkit::UIGrid> layout = grid->AddComponent<Toolkit::UIGrid>();
        layout->arrangement = Toolkit::GridArrangement::Vertical;
        layout->cellHeight = kRowHeight;
        list = listObject->AddComponent<Game::LeaderboardList>();
        list->board = 2;
        list->rowPrefab = rowPrefab;
        entries = brisol::New<Game::ScoreBoard::EntryList>();
        // Scores fall by 100 while ranks rise from 1: i = 0 gives friend0 with 100000 at rank 1, i
        // = 98 gives friend98 with 90200 at rank 99. The A and B fields are equal, so either pair
        // shows the same numbers. Only i = 40, rank 41, is the player.
        for (int i = 0; i < kRows; ++i)
        {
            auto entry = brisol::New<Game::PlayerEntry>();
            entry->name = brisol::NewStringFromUTF8(("friend" + std::to_string(i)).c_str());
            entry->scoreA = entry->scoreB = 100000 - 100 * i;
            entry->rankA = entry->rankB = i + 1;
            entry->isPlayer = i == 40;
            entries->Add(entry);
        }
        Frame(0.02);
    }
    // The references are dropped here because member destructors run only after this body, which
    // would be after TearDown.
    ~BoardList() override
    {
        list = nullptr;
        entries = nullptr;
        rowPrefab = nullptr;
        grid = nullptr;
        brisol::ResetClassStatics();
        TearDown();
    }

    void TestBody() override {}

    static Ref<OrvexEngine::GameObject> New(const char* name)
    {
        return brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8(name));
    }

    // Returns the child, so a component can be added to it within the same expression.
    static Ref<OrvexEngine::GameObject> Under(const Ref<OrvexEngine::GameObject>& parent, const char* name)
    {
        const Ref<OrvexEngine::GameObject> child = New(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }

    // Builds an ordinary object that serves as the prefab. The baseline reaches the parts of every
    // copy through the copy's view, so the view's fields must be filled before anything is
    // instantiated. One stripe is added because the baseline reads stripe 0.
    static Ref<OrvexEngine::GameObject> MakeRowPrefab()
    {
        const Ref<OrvexEngine::GameObject> row = New("RowPrefab");
        const Ref<Game::PlayerEntryView> view = row->AddComponent<Game::PlayerEntryView>();
        view->rankLabel = Under(row, "Rank")->AddComponent<Toolkit::UITextLabel>();
        view->nameLabel = Under(row, "Name")->AddComponent<Toolkit::UITextLabel>();
        view->scoreLabel = Under(row, "Score")->AddComponent<Toolkit::UITextLabel>();
        view->picture = Under(row, "Picture")->AddComponent<Toolkit::UITexture>();
        view->indicatorA = Under(row, "Up")->AddComponent<Toolkit::UISprite>();
        view->indicatorB = Under(row, "Down")->AddComponent<Toolkit::UISprite>();
        view->stripes->Add(Under(row, "Stripe")->AddComponent<Toolkit::UISprite>());
        return row;
    }

    // Lets the destroyed rows go, outside the measured time.
    void Settle(benchmark::State& state)
    {
        // Destroyed rows are released when a frame runs. Without this frame they would pile up
        // from one iteration to the next and slow the later ones.
        state.PauseTiming();
        Frame(0.02);
        state.ResumeTiming();
    }

    Ref<OrvexEngine::GameObject> rowPrefab;
    Ref<OrvexEngine::GameObject> grid;
    Ref<Game::LeaderboardList> list;
    Ref<Game::ScoreBoard::EntryList> entries;
};

void LeaderboardPopulateOurs(benchmark::State& state)
{
    BoardList board;
    for (auto _ : state)
    {
        board.list->Populate(board.entries);
        board.Settle(state);
    }
    // Checked once after the loop, so it looks at the rows left by the last Populate call.
    if (board.list->rows->get_Count() != kRows)
        state.SkipWithError("the list did not build a row per entry");
}

void LeaderboardPopulateBaseline(benchmark::State& state)
{
    BoardList board;
    // The baseline puts its rows under the same grid object but never calls Populate on the list.
    const Ref<OrvexEngine::Transform> parent = board.grid->get_transform();
    // Carries the rows from one iteration to the next, so the first pass has nothing to drop.
    // Being declared after the board, it releases its references before the board is torn down.
    std::vector<Ref<Game::PlayerEntryView>> rows;
    // Index 0 is for even ranks, 1 for odd ranks and 2 for the player's own row.
    const OrvexEngine::Color colours[3] = {OrvexEngine::Color(1.0f, 1.0f, 1.0f, 1.0f),
                                           OrvexEngine::Color(0.86f, 0.9f, 1.0f, 1.0f),
                                           OrvexEngine::Color(1.0f, 0.84f, 0.3f, 1.0f)};
    for (auto _ : state)
    {
        for (const Ref<Game::PlayerEntryView>& row : rows)
        {
            const Ref<OrvexEngine::GameObject> object = row->get_gameObject();
            // Destruction waits for the frame in Settle, so the old row is hidden and detached
            // now. Otherwise it would still sit under the grid beside the new rows.
            object->SetActive(false);
            object->get_transform()->set_parent(nullptr);
            OrvexEngine::Object::Destroy(object);
        }
        rows.clear();
        for (int i = 0; i < kRows; ++i)
        {
            const Ref<Game::PlayerEntry> entry = board.entries->get_Item(i);
            const Ref<OrvexEngine::GameObject> object = OrvexEngine::Object::Instantiate(board.rowPrefab);
            const Ref<OrvexEngine::Transform> transform = object->get_transform();
            transform->set_parent(parent);
            // Set after parenting, so this is the scale the row ends up with under the grid.
            transform->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
            const Ref<Game::PlayerEntryView> row = object->GetComponent<Game::PlayerEntryView>();
            row->rankLabel->set_text(brisol::NewStringFromUTF8((std::to_string(entry->rankB) + ".").c_str()));
            row->nameLabel->set_text(entry->name);
            row->scoreLabel->set_text(brisol::NewStringFromUTF8(std::to_string(entry->scoreB).c_str()));
            // The player test comes first: rank 41 is odd and would take colour 1, but as the
            // player's row it takes colour 2. Rank 1 takes colour 1 and rank 2 colour 0.
            const OrvexEngine::Color colour = colours[entry->isPlayer ? 2 : entry->rankB % 2];
            row->rankLabel->set_color(colour);
            row->nameLabel->set_color(colour);
            row->scoreLabel->set_color(colour);
            row->stripes->get_Item(0)->set_enabled(entry->rankB % 2 == 0);
            rows.push_back(row);
        }
        // Rows run downwards from zero: row 0 stays at y = 0, row 1 is at -104 and row 98 at
        // -10192.
        for (int i = 0; i < kRows; ++i)
            rows[static_cast<size_t>(i)]->get_transform()->set_localPosition(
                Vector3(0.0f, -kRowHeight * static_cast<float>(i), 0.0f));
        board.Settle(state);
    }
}
} // namespace

BENCHMARK(LeaderboardPopulateOurs)->Name("LeaderboardPopulate/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(LeaderboardPopulateBaseline)->Name("LeaderboardPopulate/baseline")->Unit(benchmark::kMillisecond);
