#pragma once
// Runs the analytics client against a loopback service on a virtual clock:
// the bundle names the service's host, the library's client id and secret
// and the identifier key; user defaults and backlog files start empty. The
// service answers every post with a property list of status code 1 unless a
// test says otherwise. Posts are read back as their form fields.

#include "platform/foundation/Clock.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/Connection.h"
#include "publisher/analytics/VKAAnalytics.h"
#include "publisher/analytics/VKABacklogManager.h"
#include "tests/publisher/AdnexaSDK/LibraryTestBundle.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

inline constexpr const char* kServicePath = "/pelta/bi/v1";
inline constexpr const char* kClientIdentifier = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
inline constexpr const char* kClientSecret = "00112233445566778899AABBCCDDEEFF0011223344556677";

// The form fields of a multipart body with the library's boundary.
inline std::map<std::string, std::string> FormFields(const std::string& body)
{
    std::map<std::string, std::string> fields;
    const std::string delimiter = "--KGJV-16lss364e8625n866k9g884k92g4-LLU";
    size_t at = body.find(delimiter);
    while (at != std::string::npos && body.compare(at + delimiter.size(), 2, "\r\n") == 0)
    {
        const size_t nameStart = body.find("name=\"", at) + 6;
        const size_t nameEnd = body.find('"', nameStart);
        const size_t valueStart = body.find("\r\n\r\n", nameEnd) + 4;
        const size_t next = body.find("\r\n" + delimiter, valueStart);
        fields[body.substr(nameStart, nameEnd - nameStart)] = body.substr(valueStart, next - valueStart);
        at = next + 2;
    }
    return fields;
}

inline std::string AnswerWithCode(const foundation::Value& code)
{
    foundation::Dictionary status{{"reason", "ok"}};
    if (!code.IsNull())
        status["code"] = code;
    const std::optional<foundation::Data> bytes =
        foundation::WriteBinaryPropertyList(foundation::Dictionary{{"status", status}, {"content", ""}});
    return std::string(bytes->begin(), bytes->end());
}

inline std::string InfoLines(const std::string& apiHost)
{
    return "CFBundleIdentifier = com.orvex.bilm\nCFBundleVersion = 1.0.0\nPublisherApiHost = " + apiHost +
           "\nAnalyticsClientIdentifier = " + kClientIdentifier + "\nAnalyticsClientSecret = " + kClientSecret +
           "\nAnalyticsIdentifierKey = 000102030405060708090a0b0c0d0e0f\n";
}

class AnalyticsLoopback : public ::testing::Test
{
protected:
    explicit AnalyticsLoopback(LoopbackHttpServer* tlsServer = nullptr)
        : m_Bundle(InfoLines((tlsServer != nullptr ? *tlsServer : server).Url("").substr(tlsServer ? 8 : 7)))
    {
        foundation::SetClockVirtual(true);
        LibraryTestBundle::ClearUserDefaults();
        std::error_code ignored;
        std::filesystem::remove_all(analytics::VKABacklogManager::backlogFolder(), ignored);
        Answer(foundation::Number::Integer(1));
    }
    ~AnalyticsLoopback() override
    {
        Settle();
        client.reset();
        foundation::SetClockVirtual(false);
    }

    void Answer(const foundation::Value& code)
    {
        LoopbackReply reply;
        reply.body = AnswerWithCode(code);
        server.Answer(kServicePath, reply);
    }

    // A client of its own, posting to the loopback service, without the
    // application's notifications unless asked.
    std::shared_ptr<analytics::VKAAnalytics> MakeClient(bool useNotifications = false)
    {
        client = analytics::VKAAnalytics::initWithURL(server.Url(kServicePath), "app-key", "app secret", useNotifications);
        return client;
    }

    // Until nothing has run on the network nor arrived on the main loop for
    // a few rounds in a row.
    static void Settle()
    {
        using namespace std::chrono_literals;
        foundation::RunLoop& loop = foundation::RunLoop::Main();
        for (int quietRounds = 0; quietRounds < 3;)
        {
            const bool wasIdle = net::Connection::WaitUntilNoneRunning(0ms);
            ASSERT_TRUE(net::Connection::WaitUntilNoneRunning(10s));
            for (int turn = 0; turn < 4; ++turn)
                loop.RunTurn();
            const bool quiet = wasIdle && net::Connection::WaitUntilNoneRunning(0ms) && !loop.HasQueuedWork();
            quietRounds = quiet ? quietRounds + 1 : 0;
        }
    }

    // The posts the service received, as form fields.
    std::vector<std::map<std::string, std::string>> Posts() const
    {
        std::vector<std::map<std::string, std::string>> posts;
        for (const LoopbackRequest& request : server.Requests())
        {
            if (request.method == "POST" && request.Path() == kServicePath)
                posts.push_back(FormFields(request.body));
        }
        return posts;
    }

    std::vector<std::string> PostedMethods() const
    {
        std::vector<std::string> methods;
        for (const auto& fields : Posts())
            methods.push_back(fields.count("method") ? fields.at("method") : "");
        return methods;
    }

    LoopbackHttpServer server;
    std::shared_ptr<analytics::VKAAnalytics> client;

private:
    LibraryTestBundle m_Bundle;
};
