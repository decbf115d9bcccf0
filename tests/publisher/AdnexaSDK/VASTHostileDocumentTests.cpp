// VAST documents written to hurt the reader: declarations that multiply a
// few bytes into megabytes, wrappers that point back at themselves several
// times over, and media files the player would read from the device or
// fetch in protocols other than http.
#include "platform/foundation/RunLoop.h"
#include "platform/net/Connection.h"
#include "publisher/AdnexaSDK/Internal/MPBackgroundQueue.h"
#include "publisher/AdnexaSDK/Internal/MPVASTManager.h"
#include "publisher/AdnexaSDK/Internal/MPVideoConfig.h"
#include "publisher/AdnexaSDK/Internal/MPXMLParser.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{
using namespace std::chrono_literals;

// Every name and text the tree holds, counted in bytes.
size_t BytesHeld(const adnexa::MPXMLValue& value);

size_t BytesHeld(const adnexa::MPXMLElement& element)
{
    size_t bytes = 0;
    for (const auto& [name, value] : element.entries)
        bytes += name.size() + BytesHeld(value);
    return bytes;
}

size_t BytesHeld(const adnexa::MPXMLValue& value)
{
    if (const std::string* text = value.text())
        return text->size();
    if (const adnexa::MPXMLElementRef* element = value.element())
        return BytesHeld(**element);
    size_t bytes = 0;
    if (const auto* members = value.list())
        for (const adnexa::MPXMLValue& member : *members)
            bytes += BytesHeld(member);
    return bytes;
}

std::string Repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(VASTHostileDocumentTest, WhatADocumentHoldsNeverOutgrowsItsBytes)
{
    // Each level names the one below ten times: six levels stand for a
    // million copies of "lol", a few megabytes from a few hundred bytes.
    std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE VAST [<!ENTITY l0 \"lol\">";
    for (int level = 1; level <= 6; ++level)
        laughs += "<!ENTITY l" + std::to_string(level) + " \"" +
                  Repeated("&l" + std::to_string(level - 1) + ";", 10) + "\">";
    laughs += "]><VAST><Ad>&l6;</Ad></VAST>";

    // A declared default lands on every element that leaves it out.
    const std::string defaults = "<?xml version=\"1.0\"?><!DOCTYPE VAST [<!ATTLIST a filler CDATA \"" +
                                 std::string(4000, 'x') + "\">]><VAST>" + Repeated("<a/>", 2000) + "</VAST>";

    for (const std::string& xml : {laughs, defaults})
    {
        std::optional<adnexa::ErrorValue> error;
        const adnexa::MPXMLElementRef root = adnexa::MPXMLParser::dictionaryWithData(xml, error);
        if (root)
            EXPECT_LE(BytesHeld(*root), xml.size()) << xml.substr(0, 80);
    }
}

class VASTWrapperFanOutTest : public ::testing::Test
{
protected:
    LoopbackHttpServer server;
};

TEST_F(VASTWrapperFanOutTest, ADocumentWhoseWrappersAllLeadBackToItFetchesABoundedNumberOfDocuments)
{
    // Two wrappers, each naming this same document: followed blindly, the
    // ten levels ask for two thousand documents (and ten wrappers for ten
    // billion).
    std::string looping = "<VAST>";
    for (int i = 0; i < 2; ++i)
        looping += "<Ad><Wrapper><VASTAdTagURI>" + server.Url("/loop") + "</VASTAdTagURI></Wrapper></Ad>";
    looping += "</VAST>";
    server.Answer("/loop", {.body = looping});

    struct Outcome
    {
        std::shared_ptr<adnexa::MPVASTResponse> response;
        std::optional<adnexa::ErrorValue> error;
    };
    auto outcomes = std::make_shared<std::vector<Outcome>>();
    adnexa::MPVASTManager::fetchVASTWithData(looping,
                                             [outcomes](std::shared_ptr<adnexa::MPVASTResponse> response,
                                                        std::optional<adnexa::ErrorValue> error) {
                                                 outcomes->push_back({std::move(response), std::move(error)});
                                             });

    // Run until every transfer, reading and hand-over has come to rest.
    const auto limit = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < limit)
    {
        const bool transfersEnded = net::Connection::WaitUntilNoneRunning(10s);
        adnexa::MPBackgroundQueue().WaitUntilAllOperationsAreFinished();
        if (!outcomes->empty() && transfersEnded && !foundation::RunLoop::Main().HasQueuedWork() &&
            adnexa::MPBackgroundQueue().GetOperationCount() == 0)
            break;
        foundation::RunLoop::Main().RunTurn();
    }

    ASSERT_EQ(outcomes->size(), 1u);
    EXPECT_FALSE((*outcomes)[0].response);
    ASSERT_TRUE((*outcomes)[0].error);
    EXPECT_EQ((*outcomes)[0].error->code, adnexa::MPVASTErrorExceededMaximumWrapperDepth);
    EXPECT_LE(server.Requests().size(), static_cast<size_t>(adnexa::kMPVASTMaximumWrapperDocuments));
}
TEST(VASTHostileDocumentTest, OnlyAnHttpOrHttpsMediaFileIsPlayed)
{
    const struct
    {
        std::string url;
        bool played;
    } cases[] = {
        {"http://cdn.example/v.oxmv", true},      {"HTTPS://cdn.example/v.oxmv", true},
        {"file:///data/local/movie.oxmv", false}, {"gopher://127.0.0.1:70/1movie", false},
        {"ftp://cdn.example/v.oxmv", false},
    };
    for (const auto& c : cases)
    {
        std::optional<adnexa::ErrorValue> error;
        const adnexa::MPXMLElementRef root = adnexa::MPXMLParser::dictionaryWithData(
            "<VAST><Ad><InLine><Creatives><Creative><Linear><MediaFiles><MediaFile><![CDATA[" + c.url +
                "]]></MediaFile></MediaFiles></Linear></Creative></Creatives></InLine></Ad></VAST>",
            error);
        ASSERT_TRUE(root) << c.url;
        const adnexa::MPVideoConfig config(std::make_shared<adnexa::MPVASTResponse>(root));
        EXPECT_EQ(config.mediaURL.has_value(), c.played) << c.url;
    }
}
} // namespace
