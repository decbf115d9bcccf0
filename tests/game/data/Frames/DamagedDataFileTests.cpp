#include "game/common/ServerNames.h"
#include "game/data/ChallengeCache.h"
#include "game/data/ShopOfferCache.h"
#include "game/services/PlayerAccount.h"
#include "platform/brisol/Exception.h"
#include "tests/game/data/Frames/DownloadFrameFixture.h"
#include "tests/game/data/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using brisol::Ref;

// The files of the data folder a reader meets after a crash, a full disk or
// an edit by hand. Whatever the file holds, its reader leaves it (with a
// warning where it took a part of it) and the game goes on.
class DamagedDataFileTest : public DownloadFrameTest
{
protected:
    struct Reader
    {
        const char* file;
        std::function<void()> read;
    };

    std::vector<Reader> Readers()
    {
        Ref<Game::PlayerAccount> account = Make("Account")->AddComponent<Game::PlayerAccount>();
        Ref<Game::ChallengeCache> challenges = Make("Content")->AddComponent<Game::ChallengeCache>();
        Ref<Game::ShopOfferCache> offers = Make("Offers")->AddComponent<Game::ShopOfferCache>();
        return {
            {Game::kAccountIndexFileName, [account] { account->LoadIndex(); }},
            {Game::kChallengeFileName, [challenges] { challenges->Load(); }},
            {Game::kOfferFileName, [offers] { offers->LoadFromDisk(); }},
        };
    }
};

TEST_F(DamagedDataFileTest, EveryReaderOfTheDataFolderTakesADamagedFileWithoutRaising)
{
    const std::string damaged[] = {
        // Digests that are no text.
        R"({"digest": 5, "data": {}})",
        R"({"digest": ["0123456789abcdef0123456789abcdef"], "data": {}})",
        // Valid envelopes around data the readers cannot take.
        brisol::StringToUTF8(WrappedTable("[1]").Get()),
        brisol::StringToUTF8(WrappedTable(R"({"newDay": 5, "main": [5], "offers": [5]})").Get()),
        brisol::StringToUTF8(WrappedTable(R"({"newDay": "yesterday"})").Get()),
        // Text ending inside an escape.
        R"({"digest": "\u12)",
    };
    for (const Reader& reader : Readers())
    {
        for (const std::string& text : damaged)
        {
            SCOPED_TRACE(std::string(reader.file) + ": " + text);
            WriteFile(InData(reader.file), text);
            EXPECT_NO_THROW(reader.read());
        }
    }
}
} // namespace
