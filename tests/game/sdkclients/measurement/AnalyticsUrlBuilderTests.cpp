// The measurement address: base, path, the items and what is left out.

#include "tests/game/sdkclients/measurement/MeasurementFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::AnalyticsUrlBuilder;
using testing::ElementsAre;

class AnalyticsUrlBuilderTest : public MeasurementFrameTest
{
protected:
    // A null argument leaves the field null instead of setting an empty string, so the tests can
    // build addresses without a path or an identifier.
    static Ref<Game::AnalyticsRequestConfig> Config(const char* path, const char* advertisingId)
    {
        Ref<Game::AnalyticsRequestConfig> config = brisol::New<Game::AnalyticsRequestConfig>();
        config->appId = Text("app");
        config->pathSegment = path == nullptr ? nullptr : Text(path);
        config->advertisingId = advertisingId == nullptr ? nullptr : Text(advertisingId);
        return config;
    }
    // Borrows the loopback server's request type to split the query. Repeated names are kept in
    // order, so every data item shows up as its own "e".
    static std::vector<std::string> Names(const std::string& url)
    {
        LoopbackRequest request;
        request.target = url;
        std::vector<std::string> names;
        for (const auto& [name, value] : request.QueryItems())
            names.push_back(name);
        return names;
    }
};

TEST_F(AnalyticsUrlBuilderTest, AnEmptyBatchStillCarriesVersionAppIdAndTwoRandomNumbersAndNoTrailingAmpersand)
{
    // Replaces the loopback address set by the fixture. Nothing is sent here; only the text of the
    // address is checked.
    PointAt("http://measure.example");
    const Ref<AnalyticsUrlBuilder> withPath =
        brisol::New<AnalyticsUrlBuilder>(Config("p", nullptr), brisol::New<Game::EventParamList>());
    const std::string url = withPath->BuildUrl()->ToUTF8();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The text after "rnd=" is random and cannot be compared.
    EXPECT_EQ(url.rfind("http://measure.example/p?v=1&e=app_id=app&rnd=", 0), 0u) << url;
    EXPECT_NE(url.back(), '&');
    EXPECT_THAT(Names(url), ElementsAre("v", "e", "rnd", "cb"));

    const Ref<AnalyticsUrlBuilder> bare =
        brisol::New<AnalyticsUrlBuilder>(Config(nullptr, "id"), brisol::New<Game::EventParamList>());
    // The standard items are added when the builder is constructed, not by BuildUrl, so clearing
    // the list afterwards leaves the base address alone.
    bare->params->Clear();
    EXPECT_EQ(bare->BuildUrl()->ToUTF8(), "http://measure.example") << "no items: the \"?\" goes too";
}

TEST_F(AnalyticsUrlBuilderTest, APartTooLongToEscapeLeavesOnlyItsItemOutWithOneWarning)
{
    Ref<Game::EventParamList> batch = brisol::New<Game::EventParamList>();
    // One character over the longest text that can be escaped, so the item fails by the smallest
    // margin.
    batch->Add(brisol::New<Game::EventParam>(Text("long"), Text(std::string(brisol::Uri::kMaxEscapedLength + 1, 'x')), 0));
    batch->Add(brisol::New<Game::EventParam>(Text("short"), Text("y"), 0));
    // Empties the log, so the count below covers only the builder's construction.
    m_Log.Take();
    const Ref<AnalyticsUrlBuilder> builder = brisol::New<AnalyticsUrlBuilder>(Config(nullptr, nullptr), batch);
    EXPECT_EQ(MessagesOfType(kLogTypeWarning).size(), 1u);
    // The two "e" items are app_id and short; the long one would have made a third.
    EXPECT_THAT(Names(builder->BuildUrl()->ToUTF8()), ElementsAre("v", "e", "e", "rnd", "cb"));
    EXPECT_NE(builder->BuildUrl()->ToUTF8().find("e=short=y"), std::string::npos);
}

TEST_F(AnalyticsUrlBuilderTest, CustomAndHashedItemsAreDataItemsAndAnEmptyIdentityHashesToNothing)
{
    const Ref<AnalyticsUrlBuilder> builder =
        brisol::New<AnalyticsUrlBuilder>(Config(nullptr, nullptr), brisol::New<Game::EventParamList>());
    // Drops the items added by the constructor, so that the indexes below start at the first item
    // added here.
    builder->params->Clear();
    // The "&" must be escaped as %26, or "blue" would be read as a query item of its own.
    builder->AddCustomParam(Text("colour"), Text("red&blue"));
    builder->AddHashedIdentity(Text("m"), Text("s"), Text(""));
    builder->AddHashedIdentity(Text("m"), Text("s"), Text("someone"));
    // A null name adds nothing. The total is one custom item plus two for each of the two
    // identities, which makes five.
    builder->AddParam(nullptr, Text("ignored"), nullptr);
    std::vector<std::string> items;
    for (const Ref<brisol::String>& item : *builder->params)
        items.push_back(item->ToUTF8());
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0], "e=c_colour=red%26blue");
    EXPECT_EQ(items[1], "e=m=");
    EXPECT_EQ(items[2], "e=s=");
    // The digests' bytes read as text and escaped: not readable, not empty.
    EXPECT_EQ(items[3].rfind("e=m=", 0), 0u) << items[3];
    // The 4 is the length of "e=m=", so the value itself must be longer than 16 characters.
    EXPECT_GT(items[3].size(), 4u + 16u);
    EXPECT_EQ(items[4].rfind("e=s=", 0), 0u) << items[4];
    EXPECT_GT(items[4].size(), 4u + 32u);
    EXPECT_NE(items[3], items[4]) << "two digests";
}
} // namespace
