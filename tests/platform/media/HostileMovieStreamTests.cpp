// Movies an ad server may stream that no player could ever play: headers
// that claim more frames or pixels than any fetch may bring. They fail as
// soon as the header says so, while the transfer still runs, rather than
// make the asset hold every byte that arrives in the hope of a frame table.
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
} // namespace
