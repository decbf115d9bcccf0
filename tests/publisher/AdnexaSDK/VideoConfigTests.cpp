/*
 * Builds MPVideoConfig objects from small VAST documents, taken from a fixture file or put
 * together as strings, and compares the URLs and viewability values they expose with literal
 * expectations. Each document is parsed on its own; a wrapper chain is made by setting
 * wrappedVASTResponse on a parsed wrapper before the configuration is built from the outermost
 * response. The generated documents put the name of their level in the tracker URLs, so an
 * expected list shows which levels contributed and in what order.
 */
#include "publisher/AdnexaSDK/Internal/MPVideoConfig.h"
#include "publisher/AdnexaSDK/Internal/MPXMLParser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
using adnexa::MPVASTResponse;
using adnexa::MPVideoConfig;
using ::testing::ElementsAre;

// A failed parse is recorded as a non-fatal failure together with the XML, and the caller still
// gets a non-null response, built over nullptr. Success is judged by the root element alone; the
// error value is not looked at.
std::shared_ptr<MPVASTResponse> Response(const std::string& xml)
{
    std::optional<adnexa::ErrorValue> error;
    const adnexa::MPXMLElementRef root = adnexa::MPXMLParser::dictionaryWithData(xml, error);
    EXPECT_TRUE(root) << xml;
    return root ? std::make_shared<MPVASTResponse>(root) : std::make_shared<MPVASTResponse>(nullptr);
}

// A file that cannot be opened gives an empty string and no failure here. Binary mode keeps the
// line endings as they are on disk.
std::string ReadFixture(const std::string& name)
{
    std::ifstream file(std::string(ORVEX_TEST_FIXTURES) + "/adnexa/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> URLs(const adnexa::MPVASTTrackingEvents& events)
{
    std::vector<std::string> urls;
    for (const auto& event : events)
        urls.push_back(event->URL.value_or("<none>"));
    return urls;
}

// A wrapper level with its own impression, error, start tracker and click
// tracker, named after the level; `companionFirst` puts a creative without
// a linear ad before the linear one.
std::string Wrapper(const std::string& name, bool companionFirst = false)
{
    return "<VAST><Ad><Wrapper><VASTAdTagURI>http://w.example/" + name + "</VASTAdTagURI>" +
           "<Impression>http://t.example/" + name + "</Impression><Error>http://t.example/error/" + name +
           "</Error><Creatives>" +
           (companionFirst ? "<Creative><CompanionAds><Companion width=\"1\"/></CompanionAds></Creative>"
                           : "") +
           "<Creative><Linear><TrackingEvents><Tracking event=\"start\">http://t.example/start/" + name +
           "</Tracking></TrackingEvents><VideoClicks><ClickTracking>http://t.example/click/" + name +
           "</ClickTracking></VideoClicks></Linear></Creative></Creatives></Wrapper></Ad></VAST>";
}

// The innermost level, known as "I" in its URLs. It has a pause tracker, which the wrappers lack,
// and no ClickTracking, which they have, so a test can tell its data from theirs. The extensions
// text goes in raw after the creatives, still inside InLine.
std::string Inline(const std::string& extensions = "")
{
    return "<VAST><Ad><InLine><Impression>http://t.example/I</Impression><Error>http://t.example/error/I</"
           "Error>"
           "<Creatives><Creative><Linear><TrackingEvents><Tracking event=\"start\">http://t.example/start/I"
           "</Tracking><Tracking event=\"pause\">http://t.example/pause/I</Tracking></TrackingEvents>"
           "<VideoClicks><ClickThrough>http://advertiser.example/</ClickThrough></VideoClicks>"
           "<MediaFiles><MediaFile>http://cdn.example/v.mp4</MediaFile></MediaFiles></Linear></Creative>"
           "</Creatives>" +
           extensions + "</InLine></Ad></VAST>";
}

TEST(VideoConfigTest, TheFirstLinearCreativeWithAMediaFilePlays)
{
    // The expected values below repeat what vast-inline.xml holds, so the fixture and these
    // literals have to change together.
    const MPVideoConfig config(Response(ReadFixture("vast-inline.xml")));
    EXPECT_EQ(config.mediaURL, "http://cdn.example/video-640.mp4");
    EXPECT_EQ(config.clickThroughURL, "http://advertiser.example/landing");
    EXPECT_THAT(config.clickTrackingURLs, ElementsAre("http://tracker.example/click"));
    EXPECT_EQ(config.impressionURLs.size(), 3u);
    EXPECT_THAT(URLs(config.startTrackers),
                ElementsAre("http://tracker.example/start/a", "http://tracker.example/start/b"));
    EXPECT_THAT(URLs(config.midpointTrackers), ElementsAre("http://tracker.example/midpoint"));
    EXPECT_THAT(URLs(config.otherProgressTrackers), ElementsAre("http://tracker.example/progress/10s"));
    EXPECT_TRUE(config.completionTrackers.empty());
    // The tracker sits in the second of two Extension elements.
    EXPECT_EQ(config.viewabilityTrackingURL(), "http://tracker.example/viewable");
    EXPECT_DOUBLE_EQ(config.minimumViewabilityTimeInterval(), 2.0);
    EXPECT_DOUBLE_EQ(config.minimumFractionOfVideoVisible(), 0.5);
}

TEST(VideoConfigTest, WrapperDataFollowsTheInlineAdsInnermostWrapperFirst)
{
    const auto outer = Response(Wrapper("W1"));
    // The companion creative comes first here, so the linear one is second. Finding start/W2 and
    // click/W2 below shows that a creative without a linear ad is passed over and does not end the
    // search.
    const auto inner = Response(Wrapper("W2", true));
    // The chain becomes W1, W2, I. The second link is set through inner after outer already refers
    // to it, so the inline ad is reached only because both see the same response object.
    outer->ads[0]->wrapper->wrappedVASTResponse = inner;
    inner->ads[0]->wrapper->wrappedVASTResponse = Response(Inline());

    const MPVideoConfig config(outer);
    EXPECT_EQ(config.mediaURL, "http://cdn.example/v.mp4");
    EXPECT_EQ(config.clickThroughURL, "http://advertiser.example/");
    EXPECT_THAT(config.impressionURLs,
                ElementsAre("http://t.example/I", "http://t.example/W2", "http://t.example/W1"));
    EXPECT_THAT(config.errorURLs, ElementsAre("http://t.example/error/I", "http://t.example/error/W2",
                                              "http://t.example/error/W1"));
    EXPECT_THAT(
        URLs(config.startTrackers),
        ElementsAre("http://t.example/start/I", "http://t.example/start/W2", "http://t.example/start/W1"));
    EXPECT_THAT(URLs(config.pauseTrackers), ElementsAre("http://t.example/pause/I"));
    // The inline ad tracks no click; the wrappers' trackers are all there is.
    EXPECT_THAT(config.clickTrackingURLs,
                ElementsAre("http://t.example/click/W2", "http://t.example/click/W1"));
}

TEST(VideoConfigTest, NothingPlayableGivesAnEmptyConfiguration)
{
    // A wrapper with nothing attached, an inline ad without a media file, and a document without
    // an ad. The first two do carry an impression, so the empty lists below show that tracking
    // data is withheld when nothing can play.
    const std::string documents[] = {
        Wrapper("W1"), // never read further
        "<VAST><Ad><InLine><Impression>http://t.example/I</Impression><Creatives><Creative><Linear>"
        "<MediaFiles/></Linear></Creative><Creative><CompanionAds><Companion/></CompanionAds></Creative>"
        "</Creatives></InLine></Ad></VAST>",
        "<VAST/>",
    };
    for (const std::string& xml : documents)
    {
        const MPVideoConfig config(Response(xml));
        EXPECT_FALSE(config.mediaURL) << xml;
        EXPECT_TRUE(config.impressionURLs.empty()) << xml;
        EXPECT_TRUE(config.startTrackers.empty()) << xml;
        EXPECT_FALSE(config.viewabilityTrackingURL()) << xml;
    }
}

TEST(VideoConfigTest, AViewabilityTrackerCountsOnlyWhenAllThreeOfItsPartsRead)
{
    const struct
    {
        // Both a clock time and plain seconds are accepted: "00:00:02" reads as 2.0 and "3.5" as
        // 3.5.
        std::string playtime;
        // The fraction comes from whole percents: "50.5%" gives 0.5, not 0.505. A value above 100
        // is not clamped but rejects the tracker.
        std::string percent;
        std::string url;
        bool tracked;
        // Both numbers are 0 when the tracker is rejected, even if their own attribute was
        // readable: the "two seconds" row has a good 50% and still expects a fraction of 0.
        double seconds;
        double fraction;
    } cases[] = {
        {"00:00:02", "50%", "http://t.example/view", true, 2.0, 0.5},
        {"3.5", "50.5%", "http://t.example/view", true, 3.5, 0.5},
        {"00:00:02", "120%", "http://t.example/view", false, 0, 0},
        {"two seconds", "50%", "http://t.example/view", false, 0, 0},
        {"00:00:02", "50%", "not a url", false, 0, 0},
    };
    for (const auto& c : cases)
    {
        const MPVideoConfig config(
            Response(Inline("<Extensions><Extension><AdnexaViewabilityTracker viewablePlaytime=\"" +
                            c.playtime + "\" percentViewable=\"" + c.percent + "\">" + c.url +
                            "</AdnexaViewabilityTracker></Extension></Extensions>")));
        EXPECT_EQ(config.viewabilityTrackingURL().has_value(), c.tracked) << c.playtime << " " << c.percent;
        EXPECT_DOUBLE_EQ(config.minimumViewabilityTimeInterval(), c.seconds) << c.playtime;
        EXPECT_DOUBLE_EQ(config.minimumFractionOfVideoVisible(), c.fraction) << c.percent;
    }
}
} // namespace
