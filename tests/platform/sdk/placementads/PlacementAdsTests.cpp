// The content network's stand-in SDK: sends answered a turn later by the
// catalogue, presentations only with content, and placements let go.

#include "platform/foundation/RunLoop.h"
#include "platform/sdk/placementads/PlacementAds.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;
using testing::ElementsAreArray;

// Each callback becomes one line in the order it arrives, so a test that compares the whole list
// also catches an extra, missing or swapped call.
class Heard : public placementads::PlacementDelegate
{
public:
    void SendCompleted(placementads::Placement& p, bool available) override
    {
        heard.push_back(p.Name() + (available ? " has content" : " has none"));
    }
    void ContentIsReady(placementads::Placement& p, int) override { heard.push_back(p.Name() + " ready"); }
    void SendFailed(placementads::Placement& p, const placementads::Error& error) override
    {
        heard.push_back(p.Name() + " failed " + std::to_string(error.code));
    }
    void ContentWillAppear(placementads::Placement&) override { heard.push_back("willAppear"); }
    void ContentDidAppear(placementads::Placement&) override { heard.push_back("didAppear"); }
    void ContentWillDisappear(placementads::Placement&) override { heard.push_back("willDisappear"); }
    void ContentDidDisappear(placementads::Placement&) override { heard.push_back("didDisappear"); }
    std::vector<std::string> heard;
};

class PlacementAdsTest : public ::testing::Test
{
protected:
    PlacementAdsTest()
    {
        placementads::Reset();
        EXPECT_TRUE(placementads::LoadCatalogue(std::string(ORVEX_TEST_FIXTURES) +
                                                "/adnexa/placement-ads-catalogue.txt"));
    }
    ~PlacementAdsTest() override { placementads::Reset(); }
    static void NextTurn() { foundation::RunLoop::Main().RunTurn(); }

    // Shared with the placements through MakePlacement; the fixture keeps its own reference, so
    // the list can still be read once a placement is gone.
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
};

TEST_F(PlacementAdsTest, ASendAnswersATurnLaterByTheCatalogue)
{
    const struct
    {
        const char* name;
        std::vector<std::string> heard;
        bool available;
    } cases[] = {
        {"level-end", {"level-end has content", "level-end ready"}, true},
        {"shop", {"shop has none"}, false},
        {"nowhere", {"nowhere failed 404"}, false},
    };
    // A name with content gets two calls, the answer and then ready; "shop" is answered without
    // content, and a name such as "nowhere" fails with 404. Just the first leaves content
    // available.
    for (const auto& c : cases)
    {
        // One recorder serves all the cases, so the lines of the last one must go first.
        heard->heard.clear();
        const auto placement = placementads::MakePlacement(c.name, heard);
        placement->Send();
        EXPECT_TRUE(heard->heard.empty()) << c.name;
        NextTurn();
        EXPECT_THAT(heard->heard, ElementsAreArray(c.heard)) << c.name;
        EXPECT_EQ(placement->ContentAvailable(), c.available) << c.name;
    }
}

TEST_F(PlacementAdsTest, ContentPresentsOnceAndIsSpentByItsDismissal)
{
    const auto placement = placementads::MakePlacement("level-end", heard);
    // Nothing has been sent yet, so this call must leave no trace: the list below starts with the
    // answer to Send, and the count ends at 1.
    placement->PresentContent();
    placement->Send();
    NextTurn();
    placement->PresentContent();
    NextTurn();
    placement->DismissContent();
    // The dismissal used up the content, so without another Send this adds neither a callback nor
    // a second presentation.
    placement->PresentContent();
    NextTurn();
    EXPECT_EQ(placement->Presentations(), 1);
    EXPECT_THAT(heard->heard, ElementsAre("level-end has content", "level-end ready", "willAppear",
                                          "didAppear", "willDisappear", "didDisappear"));
}

TEST_F(PlacementAdsTest, APlacementGoneBeforeItsAnswerHearsNothing)
{
    // The returned pointer is a temporary that dies at the end of this statement, so the placement
    // is gone before the turn that would bring its answer.
    placementads::MakePlacement("level-end", heard)->Send();
    NextTurn();
    EXPECT_TRUE(heard->heard.empty());
}
} // namespace
