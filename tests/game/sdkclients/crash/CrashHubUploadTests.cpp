/*
 * Puts crash files into the log folder before a hub is made, as an earlier start would have left
 * them, and checks what reaches a loopback server and which files remain. Uploads advance as
 * frames are stepped while the server answers on its own threads, so the waiting loops pair each
 * frame with a short sleep and give up after 3000 rounds. The size limit is checked without a
 * server, by calling LogBytes directly.
 */
#include "platform/foundation/DeviceProfile.h"
#include "tests/game/sdkclients/crash/CrashHubFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>

namespace
{
using brisol::Ref;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Adds a wait for a file's deletion. Only an accepted log is deleted, so the wait suits a file
// whose request is answered with success; a refused one would run into the limit of 3000 frames.
class CrashHubUploadTest : public CrashHubTest
{
protected:
    std::string Log(const std::string& name) { return LogFolder() + "/" + name; }

    // Steps until `path` is gone (the upload that took it has ended).
    void WaitUntilDeleted(const std::string& path)
    {
        for (int frame = 0; frame < 3000 && std::filesystem::exists(path); ++frame)
        {
            Frame(0.02);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(std::filesystem::exists(path));
    }
};

// One form a file, in the files' order; a later request begins only once the
// one before has ended, so the first two outcomes are settled when the third
// file is gone.
TEST_F(CrashHubUploadTest, EachLogGoesAsOneFormAtTheNextStartAndOnlyAnAcceptedOneIsDeleted)
{
    WriteFile(Log("crash-20260101-000000.log"), "first log\n");
    WriteFile(Log("crash-20260102-000000.log"), "second log\n");
    WriteFile(Log("crash-20260103-000000.log"), "third log\n");
    // Not a log, so it must be gone from the folder at the end and must not show up as a fourth
    // request.
    WriteFile(Log("stale.tmp"), "x");
    std::atomic<int> answered{0};
    LoopbackHttpServer server(
        [&answered](const LoopbackRequest&)
        {
            LoopbackReply reply;
            // The old value picks the reply: 0 gives an error status, 1 drops the connection and
            // later ones succeed. Neither failure may stop the files behind it from being sent.
            switch (answered++)
            {
            case 0:
                reply.status = 500;
                reply.reason = "Internal Server Error";
                break;
            case 1:
                reply.dropConnection = true;
                break;
            default:
                reply.body = "stored";
            }
            return reply;
        });
    MakeHub(server.Url("/crash"));
    WaitUntilDeleted(Log("crash-20260103-000000.log"));
    EXPECT_THAT(LogFiles(), ElementsAre(Log("crash-20260101-000000.log"), Log("crash-20260102-000000.log")));

    const std::vector<LoopbackRequest> requests = server.Requests();
    // One request a file: neither the refused log nor the dropped one was tried again during this
    // start.
    ASSERT_EQ(requests.size(), 3u);
    const char* bodies[] = {"first log\n", "second log\n", "third log\n"};
    for (size_t index = 0; index < requests.size(); ++index)
    {
        const LoopbackRequest& request = requests[index];
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.Path(), "/crash/apps/app-7/crashlogs");
        ASSERT_NE(request.Header("X-Crash-Client"), nullptr);
        EXPECT_EQ(*request.Header("X-Crash-Client"), "bilm");
        ASSERT_NE(request.Header("Content-Type"), nullptr);
        EXPECT_THAT(*request.Header("Content-Type"), StartsWith("multipart/form-data; boundary="));
        EXPECT_THAT(*request.Header("Content-Type"), ::testing::Not(HasSubstr("\"")));
        const std::vector<LoopbackFormPart> parts = request.FormParts();
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_EQ(parts[0].name, "log");
        EXPECT_THAT(parts[0].filename, ::testing::EndsWith(".log"));
        EXPECT_EQ(parts[0].contentType, "text/plain");
        // Matching the bodies by index also shows that the oldest log was sent first.
        EXPECT_EQ(parts[0].body, bodies[index]);
    }
}

TEST_F(CrashHubUploadTest, ALogOverTheLimitGoesAsFreshHeadersTheSeparatorAndItsNewestBytes)
{
    const int64_t limit = Game::CrashHubComponent::kUploadLimit;
    Ref<Game::CrashHubComponent> hub = MakeHub("");
    // The sizes lie on both sides of the limit. A file of exactly the limit is still sent
    // unchanged; one byte more is enough to have it cut.
    for (const int64_t size : {int64_t{0}, limit - 1, limit, limit + 1, 3 * limit})
    {
        std::string bytes(static_cast<size_t>(size), '\0');
        // Repeating the alphabet makes a cut at the wrong byte visible: at limit + 1 only the
        // first 'a' is lost, so the kept part begins with 'b'.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>('a' + i % 26);
        WriteFile(Log("sized.log"), bytes);
        const Ref<brisol::Array> sent = hub->LogBytes(Text(Log("sized.log")));
        const std::string text(sent->GetData(), sent->GetLength());
        if (size <= limit)
        {
            EXPECT_EQ(text, bytes) << size;
            continue;
        }
        std::istringstream lines(text);
        std::string line;
        for (const char* label : {"Package: ", "Version: ", "OS: ", "Model: ", "Date: "})
        {
            std::getline(lines, line);
            EXPECT_THAT(line, StartsWith(label)) << size;
        }
        // After five getline calls the position is just behind the date line, so the rest must be
        // the separator and the last `limit` bytes of the file.
        const std::string rest = text.substr(static_cast<size_t>(lines.tellg()));
        EXPECT_EQ(rest, Game::CrashHubComponent::kTruncationSeparator + bytes.substr(bytes.size() - limit))
            << size;
    }
    // A character the cut splits arrives as one replacement character.
    WriteFile(Log("sized.log"), "\xC3\xA9" + std::string(static_cast<size_t>(limit - 1), 'x'));
    // The file has 2 + (limit - 1) = limit + 1 bytes, so the cut removes one byte, the first half
    // of the two-byte character. The half left over cannot be decoded and is sent as EF BF BD.
    const Ref<brisol::Array> sent = hub->LogBytes(Text(Log("sized.log")));
    EXPECT_THAT(
        std::string(sent->GetData(), sent->GetLength()),
        HasSubstr(std::string(Game::CrashHubComponent::kTruncationSeparator) + "\xEF\xBF\xBD" + "xxx"));
}

TEST_F(CrashHubUploadTest, WithoutAServerOrANetworkOrLoggingNothingIsSentAndTheLogsWait)
{
    WriteFile(Log("crash-20260101-000000.log"), "kept\n");
    LoopbackHttpServer server;
    // Each of the three hubs lacks one condition: an address, exception logging, or a network.
    MakeHub("");
    MakeHub(server.Url("/crash"), false);
    foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    const foundation::DeviceProfile saved = profile;
    profile.network = foundation::NetworkConnection::Offline;
    foundation::SetDeviceProfile(profile);
    MakeHub(server.Url("/crash"));
    // The profile is put back before any frame is stepped, so the test holds only if the hub looks
    // at the network while it is being made.
    foundation::SetDeviceProfile(saved);
    Frame(0.1);
    EXPECT_THAT(server.Requests(), IsEmpty());
    EXPECT_THAT(LogFiles(), ElementsAre(Log("crash-20260101-000000.log")));
}

TEST_F(CrashHubUploadTest, AFileGoneBeforeItsTurnEndsTheUploadAndTheRestWaitForTheNextStart)
{
    WriteFile(Log("crash-20260101-000000.log"), "first\n");
    WriteFile(Log("crash-20260102-000000.log"), "second\n");
    WriteFile(Log("crash-20260103-000000.log"), "third\n");
    LoopbackHttpServer server;
    server.Answer("/crash/apps/app-7/crashlogs", LoopbackReply{});
    // Holds back the first answer, so the second file can be removed while the upload is still
    // busy with the first.
    server.SetSilent(true);
    MakeHub(server.Url("/crash"));
    WaitForRequests(server, 1);
    std::filesystem::remove(Log("crash-20260102-000000.log"));
    // Empties the captured log, so the loop below ends on an exception raised after this point.
    m_Log.Take();
    server.SetSilent(false);
    std::vector<std::string> raised;
    for (int frame = 0; frame < 3000 && raised.empty(); ++frame)
    {
        Frame(0.02);
        raised = MessagesOfType(kLogTypeException);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The missing file surfaces as a logged exception, and that is what ends the upload.
    EXPECT_THAT(raised, ElementsAre(HasSubstr("FileNotFoundException")));
    // The first log was accepted before the failure, so it is deleted; the third was not reached
    // and stays.
    EXPECT_FALSE(std::filesystem::exists(Log("crash-20260101-000000.log")));
    EXPECT_TRUE(std::filesystem::exists(Log("crash-20260103-000000.log")));
    Frame(0.1);
    EXPECT_EQ(server.Requests().size(), 1u);
}
} // namespace
