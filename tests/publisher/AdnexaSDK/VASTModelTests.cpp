/*
 * Checks the way from VAST text to the ad model: the XML parser builds a tree of elements, key
 * paths pick values out of it, MPVASTResponse turns the tree into ads, creatives and tracking
 * events, and the string utilities convert durations and percentages. The small helpers above the
 * tests chain these steps, so a test can start from raw XML and look at either the tree or the
 * finished model. Parser tests come first, then the model, then the conversions it relies on.
 */
#include "publisher/AdnexaSDK/Internal/MPLogProvider.h"
#include "publisher/AdnexaSDK/Internal/MPVASTModel.h"
#include "publisher/AdnexaSDK/Internal/MPVASTStringUtilities.h"
#include "publisher/AdnexaSDK/Internal/MPXMLParser.h"
#include "tests/publisher/AdnexaSDK/RecordedLines.h"
#include "tests/support/TemporaryHome.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
using adnexa::MPVASTDurationOffset;
using adnexa::MPVASTStringUtilities;
using adnexa::MPXMLElementRef;
using adnexa::MPXMLValue;
using ::testing::ElementsAre;

std::string ReadFixture(const std::string& name)
{
    // Binary mode keeps the fixture's line ends as they are. A file that cannot be opened yields
    // an empty string, which Parse then reports as an error.
    std::ifstream file(std::string(ORVEX_TEST_FIXTURES) + "/adnexa/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

MPXMLElementRef Parse(const std::string& xml)
{
    std::optional<adnexa::ErrorValue> error;
    MPXMLElementRef root = adnexa::MPXMLParser::dictionaryWithData(xml, error);
    // Records the failure but does not stop the test, and root may be null, so callers assert on
    // it before following it.
    EXPECT_FALSE(error.has_value()) << (error ? error->description : "");
    return root;
}

std::string TextAt(const MPXMLElementRef& root, const std::string& keyPath)
{
    const MPXMLValue value = adnexa::MPXMLValueForKeyPath(root, keyPath);
    // The marker covers a missing key and a value that is a list alike; lists have to be read
    // through MPXMLValueForKeyPath directly.
    return value.text() != nullptr ? *value.text() : "<none>";
}

std::shared_ptr<adnexa::MPVASTResponse> Response(const std::string& xml)
{
    const MPXMLElementRef root = Parse(xml);
    // Null on unreadable XML, so that a test fails on its own ASSERT instead of building a model
    // from nothing.
    return root ? std::make_shared<adnexa::MPVASTResponse>(root) : nullptr;
}

// Attributes go verbatim into the Linear tag and inside becomes its content, wrapped in the least
// structure the model needs to reach a linear ad.
std::string Linear(const std::string& attributes, const std::string& inside = "")
{
    return "<VAST><Ad><InLine><Creatives><Creative><Linear " + attributes + ">" + inside +
           "</Linear></Creative></Creatives></InLine></Ad></VAST>";
}

TEST(VASTXMLParserTest, EachElementKeepsItsOwnTextWhereverTheReaderSplitsIt)
{
    const MPXMLElementRef root = Parse("<A>x<B>y</B>z</A>");
    ASSERT_TRUE(root);
    // The text on both sides of the child is joined, and the child's own y stays out of it.
    EXPECT_EQ(TextAt(root, "A.text"), "xz");
    EXPECT_EQ(TextAt(root, "A.B.text"), "y");

    // Entities, line ends and CDATA each reach the handler as pieces of
    // their own; the element's text is all of them, trimmed at the ends.
    const MPXMLElementRef pieces = Parse("<T>\n  fish &amp; chips\n  <![CDATA[ <b>bold</b> ]]>&#x41;\n</T>");
    ASSERT_TRUE(pieces);
    // Only the outer ends are trimmed. The inner line end survives, followed by three spaces: two
    // from the indentation and one from the start of the CDATA section, whose markup stays plain
    // text.
    EXPECT_EQ(TextAt(pieces, "T.text"), "fish & chips\n   <b>bold</b> A");
}

TEST(VASTXMLParserTest, RepeatedElementsBecomeAListInDocumentOrderAndAttributesStayText)
{
    const MPXMLElementRef root =
        Parse("<VAST version=\"3.0\"><I n=\"1\">a</I><I n=\"2\">b</I><I>c</I><J>d</J></VAST>");
    ASSERT_TRUE(root);
    // The returned root is a holder whose single entry is the document element, which is why key
    // paths begin with VAST.
    EXPECT_EQ(root->entries.size(), 1u);
    EXPECT_EQ(TextAt(root, "VAST.version"), "3.0");
    const MPXMLValue texts = adnexa::MPXMLValueForKeyPath(root, "VAST.I.text");
    ASSERT_NE(texts.list(), nullptr);
    std::vector<std::string> gathered;
    for (const MPXMLValue& member : *texts.list())
        gathered.push_back(member.text() != nullptr ? *member.text() : "<not text>");
    EXPECT_THAT(gathered, ElementsAre("a", "b", "c"));
    // Members without the name contribute nothing.
    const MPXMLValue numbers = adnexa::MPXMLValueForKeyPath(root, "VAST.I.n");
    ASSERT_NE(numbers.list(), nullptr);
    // The list is shorter than the three elements, so its positions do not line up with those of
    // VAST.I.text.
    EXPECT_EQ(numbers.list()->size(), 2u);
    // An element that occurs once is a plain value, not a list of one, so TextAt can read it.
    EXPECT_EQ(TextAt(root, "VAST.J.text"), "d");
    EXPECT_TRUE(adnexa::MPXMLValueForKeyPath(root, "VAST.K.text").isNone());
}

TEST(VASTXMLParserTest, DeepNestingIsRefusedAtTheCapWithoutExhaustingTheStack)
{
    // Opens depth elements inside one another and closes them again, so the innermost one sits at
    // exactly that depth.
    auto nested = [](int depth)
    {
        std::string xml;
        for (int i = 0; i < depth; ++i)
            xml += "<a>";
        for (int i = 0; i < depth; ++i)
            xml += "</a>";
        return xml;
    };
    const struct
    {
        int depth;
        // The cap itself is still allowed and one level more is refused. The case of 100000 levels
        // shows that refusal does not depend on recursing through the whole document first.
        bool readable;
    } cases[] = {
        {adnexa::kMPXMLMaximumDepth, true}, {adnexa::kMPXMLMaximumDepth + 1, false}, {100000, false}};
    for (const auto& c : cases)
    {
        std::optional<adnexa::ErrorValue> error;
        const MPXMLElementRef root = adnexa::MPXMLParser::dictionaryWithData(nested(c.depth), error);
        EXPECT_EQ(root != nullptr, c.readable) << c.depth;
        EXPECT_EQ(error.has_value(), !c.readable) << c.depth;
    }
}

TEST(VASTXMLParserTest, BrokenOrEmptyDocumentsAreErrors)
{
    // The last entry is well formed up to its second root element, which XML does not allow.
    for (const std::string xml : {"", "<VAST>", "<VAST></Ad>", "not xml at all", "<VAST/><VAST/>"})
    {
        std::optional<adnexa::ErrorValue> error;
        // Null and a filled error belong together; a caller may test either one.
        EXPECT_EQ(adnexa::MPXMLParser::dictionaryWithData(xml, error), nullptr) << xml;
        EXPECT_TRUE(error.has_value()) << xml;
    }
}

TEST(VASTXMLParserTest, AnExternalEntityIsNeverRead)
{
    TemporaryFolder folder;
    const std::string secret = folder / "secret.txt";
    std::ofstream(secret) << "the secret text";
    std::ofstream(folder / "definitions.dtd") << "<!ENTITY leak SYSTEM \"file://" + secret + "\">";
    // Three ways to bring in the file: an entity declared in the document itself, a parameter
    // entity that pulls in a separate definitions file, and that same file named as the external
    // DTD.
    const std::string documents[] = {
        "<?xml version=\"1.0\"?><!DOCTYPE VAST [<!ENTITY leak SYSTEM \"file://" + secret +
            "\">]><VAST><Ad>&leak;</Ad></VAST>",
        "<?xml version=\"1.0\"?><!DOCTYPE VAST [<!ENTITY % defs SYSTEM \"file://" +
            (folder / "definitions.dtd") + "\"> %defs;]><VAST><Ad>&leak;</Ad></VAST>",
        "<?xml version=\"1.0\"?><!DOCTYPE VAST SYSTEM \"file://" + (folder / "definitions.dtd") +
            "\"><VAST><Ad>&leak;</Ad></VAST>",
    };
    for (const std::string& xml : documents)
    {
        std::optional<adnexa::ErrorValue> error;
        const MPXMLElementRef root = adnexa::MPXMLParser::dictionaryWithData(xml, error);
        // Refusing the document and reading it with the entity left out are both accepted; what
        // must not happen is that Ad gains text.
        if (root)
            EXPECT_EQ(TextAt(root, "VAST.Ad.text"), "<none>") << xml;
    }
}

TEST(VASTModelTest, TheInlineFixtureFillsTheModel)
{
    const auto response = Response(ReadFixture("vast-inline.xml"));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->version, "3.0");
    ASSERT_EQ(response->ads.size(), 1u);
    const adnexa::MPVASTAd& ad = *response->ads[0];
    EXPECT_EQ(ad.identifier, "inline-ad");
    ASSERT_TRUE(ad.inlineAd);
    EXPECT_FALSE(ad.wrapper);
    const adnexa::MPVASTInline& inlineAd = *ad.inlineAd;
    EXPECT_THAT(inlineAd.impressionURLs,
                ElementsAre("http://tracker.example/impression/1", "http://tracker.example/impression/2",
                            "http://tracker.example/impression/3"));
    EXPECT_THAT(inlineAd.errorURLs, ElementsAre("http://tracker.example/error?code=[ERRORCODE]"));
    ASSERT_TRUE(inlineAd.extensions);
    // Creatives keep their document order: the companion creative is at index 0 and the linear one
    // at index 1.
    ASSERT_EQ(inlineAd.creatives.size(), 2u);

    const adnexa::MPVASTCreative& companions = *inlineAd.creatives[0];
    EXPECT_FALSE(companions.linearAd);
    ASSERT_EQ(companions.companionAds.size(), 1u);
    EXPECT_EQ(companions.companionAds[0]->width, 300.0f);
    EXPECT_EQ(companions.companionAds[0]->clickThroughURL, "http://advertiser.example/");
    ASSERT_EQ(companions.companionAds[0]->staticResources.size(), 1u);
    EXPECT_EQ(companions.companionAds[0]->staticResources[0]->staticCreativeType, "image/png");

    const adnexa::MPVASTCreative& video = *inlineAd.creatives[1];
    EXPECT_EQ(video.adID, "ad-7");
    ASSERT_TRUE(video.linearAd);
    const adnexa::MPVASTLinearAd& linear = *video.linearAd;
    EXPECT_EQ(linear.duration, 30.0);
    // A null skipOffset means the ad carries none or one that does not convert, so it is checked
    // before use.
    ASSERT_TRUE(linear.skipOffset);
    EXPECT_EQ(linear.skipOffset->type, MPVASTDurationOffset::kAbsolute);
    EXPECT_EQ(linear.clickThroughURL, "http://advertiser.example/landing");
    EXPECT_THAT(linear.clickTrackingURLs, ElementsAre("http://tracker.example/click"));
    ASSERT_EQ(linear.mediaFiles.size(), 2u);
    EXPECT_EQ(linear.mediaFiles[0]->URL, "http://cdn.example/video-640.mp4");
    EXPECT_EQ(linear.mediaFiles[0]->width, 640.0f);
    EXPECT_EQ(linear.mediaFiles[0]->height, 360.0f);
    EXPECT_EQ(linear.mediaFiles[0]->bitrate, 500.0);
    EXPECT_EQ(linear.mediaFiles[0]->mimeType, "video/mp4");
    // A width written as a word stays 0; the rest of the file is read.
    EXPECT_EQ(linear.mediaFiles[1]->width, 0.0f);
    EXPECT_EQ(linear.mediaFiles[1]->height, 720.0f);

    std::vector<std::string> keys;
    for (const auto& [type, events] : linear.trackingEvents)
        keys.push_back(type);
    // ElementsAre compares in order, so this also requires the map to iterate its keys
    // alphabetically; a hash map would not promise that.
    EXPECT_THAT(keys, ElementsAre("midpoint", "progress", "start"));
    const auto& starts = linear.trackingEvents.at("start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0]->URL, "http://tracker.example/start/a");
    EXPECT_EQ(starts[1]->URL, "http://tracker.example/start/b");
    ASSERT_TRUE(linear.trackingEvents.at("progress")[0]->progressOffset);
    // The offset is asked with the ad's own duration of 30 seconds, which matters only to offsets
    // written as a percentage.
    EXPECT_EQ(linear.trackingEvents.at("progress")[0]->progressOffset->timeIntervalForVideoWithDuration(30),
              10.0);
}

TEST(VASTModelTest, ListsFollowTheDocumentAndValuesThatDoNotConvertStayEmpty)
{
    const struct
    {
        // A single Impression must still become a list of one. The entry that is no URL is skipped
        // without leaving a gap, so three elements give two URLs, and an Impression whose only
        // text sits in a child element has none of its own.
        std::string impressions;
        std::vector<std::string> urls;
    } cases[] = {
        {"", {}},
        {"<Impression>http://a.example/1</Impression>", {"http://a.example/1"}},
        {"<Impression>http://a.example/1</Impression><Impression>not a url</Impression>"
         "<Impression>http://a.example/3</Impression>",
         {"http://a.example/1", "http://a.example/3"}},
        {"<Impression><Nested>http://a.example/</Nested></Impression>", {}},
    };
    for (const auto& c : cases)
    {
        const auto response = Response("<VAST><Ad><InLine>" + c.impressions + "</InLine></Ad></VAST>");
        // The size is checked before the index, so a malformed result fails here and does not read
        // past the end.
        ASSERT_TRUE(response && response->ads.size() == 1 && response->ads[0]->inlineAd) << c.impressions;
        EXPECT_EQ(response->ads[0]->inlineAd->impressionURLs, c.urls) << c.impressions;
    }
}

TEST(VASTModelTest, AnAdWithInlineAndWrapperKeepsTheInlineAdAndWarns)
{
    // The provider is shared by the whole process, so the logger is taken off again before the
    // assertions; a failing ASSERT leaves the function and would otherwise keep it registered for
    // later tests.
    const auto lines = std::make_shared<RecordedLines>();
    adnexa::MPLogProvider::sharedLogProvider().addLogger(lines);
    const auto response =
        Response("<VAST><Ad><InLine><Impression>http://i.example/</Impression></InLine>"
                 "<Wrapper><VASTAdTagURI>http://w.example/</VASTAdTagURI></Wrapper></Ad></VAST>");
    adnexa::MPLogProvider::sharedLogProvider().removeLogger(lines);
    ASSERT_TRUE(response && response->ads.size() == 1);
    EXPECT_TRUE(response->ads[0]->inlineAd);
    EXPECT_FALSE(response->ads[0]->wrapper);
    // Counted rather than just looked for, so a warning given twice fails as well.
    EXPECT_EQ(lines->CountContaining(
                  "VAST <Ad> element is not allowed to contain both an <InLine> and a <Wrapper>. "
                  "The <Wrapper> will be ignored."),
              1u);
}

TEST(VASTModelTest, TrackingEventsGroupByTypeAndEventsWithoutATypeAreLeftOut)
{
    const auto response = Response(Linear("", "<TrackingEvents>"
                                              "<Tracking event=\"start\">http://t.example/s1</Tracking>"
                                              "<Tracking event=\"start\">http://t.example/s2</Tracking>"
                                              "<Tracking event=\"midpoint\">http://t.example/m</Tracking>"
                                              "<Tracking>http://t.example/untyped</Tracking>"
                                              "</TrackingEvents>"));
    ASSERT_TRUE(response);
    const auto& events = response->ads[0]->inlineAd->creatives[0]->linearAd->trackingEvents;
    // Two groups for four elements: both start trackers share a key, and the untyped one does not
    // appear under an empty key.
    ASSERT_EQ(events.size(), 2u);
    ASSERT_EQ(events.at("start").size(), 2u);
    EXPECT_EQ(events.at("start")[0]->URL, "http://t.example/s1");
    EXPECT_EQ(events.at("start")[1]->URL, "http://t.example/s2");
    EXPECT_EQ(events.at("midpoint").size(), 1u);
}

TEST(VASTModelTest, SkipOffsetsReadAsTimesOrShares)
{
    const struct
    {
        std::string skipoffset;
        // When false, the remaining columns are fillers that the loop never compares.
        bool present;
        uint32_t type;
        double duration;
        // A share is cut to a whole percentage first, so 12.5% of 40 seconds is 12% of 40, or 4.8
        // and not 5. An absolute time ignores the duration, and a share of a negative duration is
        // 0.
        double seconds;
    } cases[] = {
        {"00:00:05", true, MPVASTDurationOffset::kAbsolute, 30, 5},
        {"00:00:05", true, MPVASTDurationOffset::kAbsolute, 600, 5},
        {"25%", true, MPVASTDurationOffset::kPercentage, 30, 7.5},
        {"12.5%", true, MPVASTDurationOffset::kPercentage, 40, 4.8},
        {"25%", true, MPVASTDurationOffset::kPercentage, -1, 0},
        {"7.5", true, MPVASTDurationOffset::kAbsolute, 30, 7.5},
        {"5 seconds", false, 0, 0, 0},
        {"101%", false, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        const auto response = Response(Linear("skipoffset=\"" + c.skipoffset + "\""));
        ASSERT_TRUE(response);
        const auto& offset = response->ads[0]->inlineAd->creatives[0]->linearAd->skipOffset;
        ASSERT_EQ(offset != nullptr, c.present) << c.skipoffset;
        if (!offset)
            continue;
        EXPECT_EQ(offset->type, c.type) << c.skipoffset;
        // The text is kept as written, so 12.5% stays readable here even though the computed time
        // uses 12.
        EXPECT_EQ(offset->offset, c.skipoffset);
        EXPECT_DOUBLE_EQ(offset->timeIntervalForVideoWithDuration(c.duration), c.seconds) << c.skipoffset;
    }
}

TEST(VASTStringUtilitiesTest, DurationsReadAsSeconds)
{
    const struct
    {
        std::string text;
        bool duration;
        // Worked out for the second case: 1 hour, 2 minutes and 5.5 seconds make 3600 + 120 + 5.5
        // = 3725.5. Fractions in the clock form keep three digits, which turns 5.1234 into 5.123.
        double seconds;
    } cases[] = {
        {"00:01:30.250", true, 90.25},
        {"01:02:05.5", true, 3725.5},
        {"00:00:05.1234", true, 5.123},
        {"00:00:05 and more", true, 5},
        {"7.5", true, 7.5},
        {".5", true, 0.5},
        {"12", true, 12},
        {"1:30:00", false, 0},
        {"00:60:00", false, 0},
        {"5.", false, 0},
        {"-3", false, 0},
        {"", false, 0},
    };
    // Text may follow a complete clock time, but hours need two digits and minutes must stay below
    // 60. Text that is no duration converts to 0, the same as a real zero, so only the first
    // function tells the two apart.
    for (const auto& c : cases)
    {
        EXPECT_EQ(MPVASTStringUtilities::stringRepresentsNonNegativeDuration(c.text), c.duration) << c.text;
        EXPECT_DOUBLE_EQ(MPVASTStringUtilities::timeIntervalFromString(c.text), c.seconds) << c.text;
    }
}

TEST(VASTStringUtilitiesTest, PercentagesReadAsWholeNumbers)
{
    const struct
    {
        std::string text;
        bool percentage;
        // Fractions are cut off, not rounded, so 99.5% is 99. The upper limit applies before the
        // cut: 100.00% passes and 100.5% is refused, although its whole part is 100.
        long value;
    } cases[] = {
        {"0%", true, 0},     {"5%", true, 5},        {"99.5%", true, 99},  {"50.%", true, 50},
        {"100%", true, 100}, {"100.00%", true, 100}, {"100.5%", false, 0}, {"101%", false, 0},
        {"50", false, 0},    {"%", false, 0},        {"", false, 0},       {"5 %", false, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(MPVASTStringUtilities::stringRepresentsNonNegativePercentage(c.text), c.percentage)
            << c.text;
        // The 0 for unreadable text looks just like the value of 0%, so callers need the check
        // above to tell them apart.
        EXPECT_EQ(MPVASTStringUtilities::percentageFromString(c.text), c.value) << c.text;
    }
}

TEST(VASTStringUtilitiesTest, TimesWriteAsHoursMinutesAndSeconds)
{
    const struct
    {
        double seconds;
        std::string text;
    } cases[] = {{-1, "00:00:00.000"}, {0, "00:00:00.000"}, {62.5, "00:01:02.500"}, {3725.5, "01:02:05.500"}};
    // Negative times are written as zero here, so a caller for whom a negative position means
    // unknown has to test for that itself.
    for (const auto& c : cases)
        EXPECT_EQ(MPVASTStringUtilities::stringFromTimeInterval(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(MPVASTStringUtilities::doubleFromString("640"), 640.0);
    // Unreadable numbers become 0, in line with the media file whose width is a word.
    EXPECT_EQ(MPVASTStringUtilities::doubleFromString("wide"), 0.0);
}
} // namespace
