// SeenBadges: one frame of 100 seen badges on the cards of a clipped list,
// half of them inside the clip area. ours: the behaviour manager's update,
// each badge testing its sprite's two edges against the list's panel and
// switching the sprite's atlas. baseline: the same two clip tests per card
// over plain records in one loop.

#include "Runtime/GameCode/BehaviourManager.h"
#include "game/common/GameClasses.h"
#include "game/hud/SeenBadge.h"
#include "game/screens/UIManager.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Transform.h"
#include "tests/support/FrameFixture.h"
#include "toolkit/ToolkitClasses.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "tween/TweenLibrary.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using brisol::Ref;
using OrvexEngine::Vector3;

// Must stay even, since the first benchmark expects exactly half of the cards to be seen. The clip
// area is fitted to this count and to the card spacing.
constexpr int kCards = 100;

// Builds the tree list, Grid, Card, sprite, with one badge on each card. Each benchmark makes its
// own, so the constructor and destructor stand in for the test runner's calls to SetUp and
// TearDown.
class ClippedList : public FrameFixture
{
public:
    ClippedList()
    {
        OrvexEngine::RegisterScriptAPIClasses();
        Toolkit::RegisterToolkitClasses();
        Tween::RegisterTweenClasses();
        Game::RegisterGameClasses();
        SetUp();
        // The two atlases come from the UI manager.
        const Ref<Game::UIManager> manager = New("UI")->AddComponent<Game::UIManager>();
        // Set before the first frame runs, as this scene has only the two atlases and none of the
        // manager's other parts.
        manager->findPartsOnStart = false;
        Game::UIManager::Instance = manager;
        manager->unseenBadgeAtlas = New("Unseen")->AddComponent<Toolkit::UIAtlas>();
        seenAtlas = New("Seen")->AddComponent<Toolkit::UIAtlas>();
        manager->seenBadgeAtlas = seenAtlas;
        const Ref<OrvexEngine::GameObject> list = New(Game::SeenBadge::kContainerNames[2]);
        panel = list->AddComponent<Toolkit::UIPanel>();
        panel->set_clipMode(Toolkit::ClipMode::ClipA);
        // Cards stand at y = 0, 20, up to 1980, and the area is 2000 high around 0, so its upper
        // border is at 1000. Card 49 at 980 is inside, while card 50 at 1000 sits on the border
        // and is not wholly in. That leaves 50 seen.
        panel->set_clipArea(OrvexEngine::Vector4(0.0f, 0.0f, 400.0f, 2000.0f));
        const Ref<OrvexEngine::GameObject> grid = New("Grid");
        grid->get_transform()->set_parent(list->get_transform());
        for (int i = 0; i < kCards; ++i)
        {
            const Ref<OrvexEngine::GameObject> card = New("Card");
            card->get_transform()->set_parent(grid->get_transform());
            card->get_transform()->set_localPosition(Vector3(0.0f, 20.0f * static_cast<float>(i), 0.0f));
            const Ref<OrvexEngine::GameObject> sprite = New(Game::SeenBadge::kSpriteChild);
            sprite->get_transform()->set_parent(card->get_transform());
            sprite->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
            sprite->get_transform()->set_localScale(Vector3(10.0f, 10.0f, 1.0f));
            sprite->AddComponent<Toolkit::UISprite>();
            // The badge is added last, when its sprite child and the panel above it are already in
            // place.
            badges.push_back(card->AddComponent<Game::SeenBadge>());
        }
        // The badges choose their atlas while updating, so a frame has to run before the atlases
        // are counted.
        Frame(0.02);
        int seen = 0;
        // Compares object identity: a badge counts as seen when its sprite holds the very atlas
        // given to the manager as the seen one.
        for (const Ref<Game::SeenBadge>& badge : badges)
            seen += badge->sprite->get_atlas().Get() == seenAtlas.Get() ? 1 : 0;
        visibleCount = seen;
    }
    ~ClippedList() override
    {
        badges.clear();
        panel = nullptr;
        brisol::ResetClassStatics();
        TearDown();
    }

    void TestBody() override {}

    static Ref<OrvexEngine::GameObject> New(const char* name)
    {
        return brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8(name));
    }

    Ref<Toolkit::UIAtlas> seenAtlas;
    Ref<Toolkit::UIPanel> panel;
    std::vector<Ref<Game::SeenBadge>> badges;
    int visibleCount = 0;
};

void SeenBadgesOurs(benchmark::State& state)
{
    ClippedList list;
    // An error raised before the loop keeps the loop from running, so a wrongly built scene yields
    // no timing.
    if (list.visibleCount != kCards / 2)
        state.SkipWithError("the list does not show half of its cards");
    // Runs the update alone, not a whole frame. Nothing moves between ticks, so each badge reaches
    // the same answer every time.
    for (auto _ : state)
        GetBehaviourManager().Tick();
}

// What one card needs for the test: the transform to read, the offset from its position to an
// edge, and the result.
struct BadgeRecord
{
    Ref<OrvexEngine::Transform> sprite;
    Vector3 edge;
    bool seen;
};

void SeenBadgesBaseline(benchmark::State& state)
{
    ClippedList list;
    std::vector<BadgeRecord> records;
    // Edge offsets are copied once, after the list's constructor has run its frame. The badges
    // stay in the scene but are not ticked in the measured loop.
    for (const Ref<Game::SeenBadge>& badge : list.badges)
        records.push_back({badge->sprite->get_transform(), badge->edgeOffset, false});
    for (auto _ : state)
    {
        for (BadgeRecord& record : records)
        {
            const Vector3 position = record.sprite->get_position();
            // Both edge points must be inside. When the first is outside the second test is
            // skipped, so such a card costs one test instead of two.
            record.seen = list.panel->ShowsPoint(position - record.edge) && list.panel->ShowsPoint(position + record.edge);
        }
        // Exposes the array to the optimizer. The seen flags are read nowhere, so their writes
        // could otherwise be removed.
        benchmark::DoNotOptimize(records.data());
    }
}
} // namespace

BENCHMARK(SeenBadgesOurs)->Name("SeenBadges/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(SeenBadgesBaseline)->Name("SeenBadges/baseline")->Unit(benchmark::kMicrosecond);
