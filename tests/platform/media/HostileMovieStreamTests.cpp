// Movies an ad server may stream that no player could ever play whole:
// headers that claim more frames or pixels than any fetch may bring fail as
// soon as the header says so, while the transfer still runs, rather than
// make the asset hold every byte that arrives in the hope of a frame table;
// a transfer that ends before the last frame plays what came, then fails
// instead of waiting for bytes that will never arrive.
#include "MediaFixture.h"

#include "platform/media/Asset.h"
#include "platform/media/Player.h"
#include "platform/media/PlayerItem.h"
#include "tests/support/LoopbackHttpServer.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
using media::PlayerItemStatus;

class HostileMovieStream : public SteppedMedia
{
protected:
    // A movie's fixed header with its frame count, width and height replaced.
    static std::string HeaderClaiming(uint32_t frames, uint32_t width, uint32_t height)
    {
        const std::vector<uint8_t> head = MovieHeaderBytes(MovieFileShape{});
        std::string header(head.begin(), head.begin() + long(media::kMovieFixedHeaderSize));
        std::memcpy(header.data() + 8, &width, 4);
        std::memcpy(header.data() + 12, &height, 4);
        std::memcpy(header.data() + 60, &frames, 4);
        return header;
    }
    // Turns until `done`, for at most ten real seconds: the transfer runs on
    // its own worker.
    static bool SpinUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < limit)
            foundation::RunLoop::Main().RunTurn();
        return done();
    }
};

TEST_F(HostileMovieStream, AHeaderClaimingMoreThanAFetchMayBringFailsWhileTheTransferRuns)
{
    const struct
    {
        const char* claim;
        uint32_t frames, width, height;
    } cases[] = {
        {"a frame table of sixteen gigabytes", 0x7fffffffu, 2, 2},
        {"three frames of sixteen gigabytes each", 3, 0xffffu, 0xffffu},
    };
    for (const auto& c : cases)
    {
        LoopbackReply reply;
        // The transfer stays open after the header: nothing ends it.
        reply.fed = true;
        reply.body = HeaderClaiming(c.frames, c.width, c.height) + std::string(4096, '\0');
        LoopbackHttpServer server;
        server.Answer("/claim.oxmv", reply);

        const auto asset = media::Asset::CreateWithURL(server.Url("/claim.oxmv"));
        const auto item = std::make_shared<media::PlayerItem>(asset);
        const auto player = media::Player::Create(item);
        ASSERT_TRUE(SpinUntil([&] { return item->GetStatus() != PlayerItemStatus::Unknown; })) << c.claim;
        EXPECT_EQ(item->GetStatus(), PlayerItemStatus::Failed) << c.claim;
        EXPECT_FALSE(asset->IsPlayable()) << c.claim;
    }
}
TEST_F(HostileMovieStream, ATransferEndingBeforeTheLastFramePlaysWhatCameThenFailsTheItem)
{
    // Three one-second frames, of which the server sends the first and closes.
    const MovieFileShape shape;
    const std::vector<uint8_t> whole = MovieBytes(shape);
    const size_t firstFrameEnd = MovieHeaderBytes(shape).size() + size_t(shape.width) * shape.height * 4;
    LoopbackReply reply;
    reply.body.assign(whole.begin(), whole.begin() + long(firstFrameEnd));
    reply.sendContentLength = false;
    LoopbackHttpServer server;
    server.Answer("/short.oxmv", reply);

    const auto asset = media::Asset::CreateWithURL(server.Url("/short.oxmv"));
    const auto item = std::make_shared<media::PlayerItem>(asset);
    const auto player = media::Player::Create(item);
    ASSERT_TRUE(SpinUntil([&] { return item->GetStatus() == PlayerItemStatus::ReadyToPlay; }));
    ASSERT_TRUE(SpinUntil([&] { return asset->GetBrokenOff().has_value(); })) << "the transfer ended";
    std::vector<double> failedAt;
    item->AddStatusObserver(
        this, [&] { failedAt.push_back(player->GetCurrentTime().Seconds()); }, false);
    player->Play();
    ASSERT_TRUE(SpinUntil([&] { return item->GetStatus() == PlayerItemStatus::Failed; }));
    EXPECT_EQ(failedAt, std::vector<double>{1.0}) << "once, where the first frame's bytes end";
    EXPECT_TRUE(item->GetError().has_value());
    EXPECT_EQ(player->GetRate(), 0.0f);
    EXPECT_FALSE(player->IsWaitingForBytes());
    item->RemoveStatusObserver(this);
}
} // namespace
