#pragma once

// The leaderboard screen under the menus' UI manager, built as its prefab
// is: two tab buttons, a connected page per tab holding a list (board 2 on
// tab 0, board 1 on tab 1) with its grid, clipping panel and own-row holder
// (layout, OwnEntryRow and its pinned row), and the connect view. Rows come
// from a row prefab made here; the registry's services and a score board
// are running, the player's stored ranks unset.

#include "Runtime/Physics/PhysicsInternalCallList.h"
#include "game/data/SaveDataStore.h"
#include "game/data/ScoreBoard.h"
#include "game/data/ServiceRegistry.h"
#include "game/screens/BoardListLayout.h"
#include "game/screens/LeaderboardList.h"
#include "game/screens/OwnEntryRow.h"
#include "game/screens/PlayerEntryView.h"
#include "platform/foundation/UserDefaults.h"
#include "scriptapi/Collider.h"
#include "tests/game/screens/MenuScreensFixture.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITextLabel.h"
#include "toolkit/UITexture.h"

#include <string>
#include <vector>

class LeaderboardTest : public MenuScreensTest
{
protected:
    struct Page
    {
        Ref<Game::LeaderboardList> list;
        Ref<OrvexEngine::GameObject> holder;
        Ref<Game::BoardListLayout> layout;
        Ref<Game::OwnEntryRow> ownRow;
    };

    void SetUp() override
    {
        ClearPreferences();
        MenuScreensTest::SetUp();
        // The own rows found no row prefab among the resources as they woke:
        // each gets the test's row, as the resources would give it.
        for (Page& page : m_Pages)
        {
            const Ref<OrvexEngine::GameObject> pinned = OrvexEngine::Object::Instantiate(m_RowPrefab);
            pinned->get_transform()->set_parent(page.ownRow->get_transform());
            page.ownRow->Entry = pinned->GetComponent<Game::PlayerEntryView>();
        }
        m_Services = Make("GameRoot");
        m_Services->AddComponent<Game::ServiceRegistry>();
        m_Board = Make("Board")->AddComponent<Game::ScoreBoard>();
        Frame(0.02);
        m_Store = Game::ServiceRegistry::Get<Game::SaveDataStore>();
        m_Record = Game::StateRegistry::Instance()->GetPlayerRecord();
        m_Record->BoardRankA = -1;
        m_Record->BoardRankB = -1;
        m_Log.Take();
    }

    void TearDown() override
    {
        MenuScreensTest::TearDown();
        ClearPreferences();
    }

    static void ClearPreferences()
    {
        foundation::UserDefaults& store = foundation::UserDefaults::Standard();
        for (const auto& [key, value] : store.GetDictionaryRepresentation())
            store.RemoveObject(key);
    }

    Ref<OrvexEngine::GameObject> Under(const Ref<OrvexEngine::GameObject>& parent, const char* name)
    {
        const Ref<OrvexEngine::GameObject> child = Make(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }

    // The row prefab: labels, picture, the two arrows and one stripe.
    Ref<OrvexEngine::GameObject> MakeRowPrefab()
    {
        const Ref<OrvexEngine::GameObject> row = Make("RowPrefab");
        const Ref<Game::PlayerEntryView> view = row->AddComponent<Game::PlayerEntryView>();
        view->rankLabel = Under(row, "Rank")->AddComponent<Toolkit::UITextLabel>();
        view->nameLabel = Under(row, "Name")->AddComponent<Toolkit::UITextLabel>();
        view->scoreLabel = Under(row, "Score")->AddComponent<Toolkit::UITextLabel>();
        view->picture = Under(row, "Picture")->AddComponent<Toolkit::UITexture>();
        view->indicatorA = Under(row, "Up")->AddComponent<Toolkit::UISprite>();
        view->indicatorB = Under(row, "Down")->AddComponent<Toolkit::UISprite>();
        view->stripes->Add(Under(row, "Stripe")->AddComponent<Toolkit::UISprite>());
        view->HideIndicators();
        return row;
    }

    Page MakePage(const Ref<OrvexEngine::GameObject>& screen, int32_t board)
    {
        Page page;
        const Ref<OrvexEngine::GameObject> object = Under(screen, "Page");
        page.holder = Under(object, "ListHolder");
        const Ref<OrvexEngine::GameObject> listObject = Under(page.holder, "List");
        const Ref<Toolkit::UIPanel> panel = listObject->AddComponent<Toolkit::UIPanel>();
        panel->set_clipArea(OrvexEngine::Vector4(0.0f, 0.0f, 600.0f, 520.0f));
        Under(listObject, Game::LeaderboardList::kGridChild)->AddComponent<Toolkit::UIGrid>();
        const Ref<OrvexEngine::GameObject> ownRow = Under(object, "OwnRow");
        page.layout = ownRow->AddComponent<Game::BoardListLayout>();
        page.ownRow = ownRow->AddComponent<Game::OwnEntryRow>();
        page.list = listObject->AddComponent<Game::LeaderboardList>();
        page.list->board = board;
        page.list->ownRow = page.layout;
        page.list->rowPrefab = m_RowPrefab;
        m_Leaderboard->connectedPages->Add(object);
        m_Leaderboard->lists->Add(page.list);
        return page;
    }

    void BeforeWake() override
    {
        // The tab buttons' colliders.
        RegisterPhysicsInternalCalls();
        m_RowPrefab = MakeRowPrefab();
        const Ref<OrvexEngine::GameObject> screen = m_Leaderboard->get_gameObject();
        for (const char* name : {"TabSound", "TabGame"})
        {
            const Ref<OrvexEngine::GameObject> button = Under(screen, name);
            button->AddComponent<OrvexEngine::BoxCollider>();
            Under(button, "Label");
            m_Leaderboard->tabButtons->Add(button);
        }
        m_Pages.push_back(MakePage(screen, 2));
        m_Pages.push_back(MakePage(screen, 1));
        m_Leaderboard->connectView = Under(screen, "Connect")->AddComponent<Toolkit::UITextLabel>();
    }

    // Fills the board: the player's score on both boards among friends
    // scoring 100, 200, ... on both (friends need a platform identity).
    void FillWithPlayerAt(int32_t playerScore, int32_t friendCount)
    {
        m_Board->entries = brisol::New<Game::ScoreBoard::EntryList>();
        auto player = brisol::New<Game::PlayerEntry>();
        player->isPlayer = true;
        player->name = Text("me");
        player->scoreA = player->scoreB = playerScore;
        m_Board->entries->Add(player);
        for (int32_t index = 0; index < friendCount; ++index)
        {
            auto friendEntry = brisol::New<Game::PlayerEntry>();
            friendEntry->name = Text("friend" + std::to_string(index));
            friendEntry->scoreA = friendEntry->scoreB = 100 * (index + 1);
            friendEntry->pictureId = Text("id-" + std::to_string(index));
            m_Board->entries->Add(friendEntry);
        }
    }

    // Which rows show an arrow: (row index, up) per shown arrow, the pinned row as -1.
    static std::vector<std::pair<int32_t, bool>> Arrows(const Page& page)
    {
        std::vector<std::pair<int32_t, bool>> shown;
        auto look = [&](int32_t index, const Ref<Game::PlayerEntryView>& row) {
            if (row->indicatorA->get_enabled())
                shown.emplace_back(index, true);
            if (row->indicatorB->get_enabled())
                shown.emplace_back(index, false);
        };
        for (int32_t index = 0; index < page.list->rows->get_Count(); ++index)
            look(index, page.list->rows->get_Item(index));
        look(-1, page.ownRow->Entry);
        return shown;
    }

    std::vector<Page> m_Pages;
    Ref<OrvexEngine::GameObject> m_RowPrefab;
    Ref<OrvexEngine::GameObject> m_Services;
    Ref<Game::ScoreBoard> m_Board;
    Ref<Game::SaveDataStore> m_Store;
    Ref<Game::StateRecord> m_Record;
};
