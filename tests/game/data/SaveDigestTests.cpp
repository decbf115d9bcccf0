/*
 * Checks the envelope that guards saved data: a digest text beside the data it was computed from.
 * Tests wrap sample data, pass it through JSON text as a stored file would, damage the text or the
 * members, and count the warnings Verify gives. The last test compares the digest with the
 * system's md5sum command, so it needs that command on the path.
 */
#include "game/common/GameNames.h"
#include "game/common/SaveDigestSuffix.h"
#include "game/data/JsonText.h"
#include "game/data/SaveDigest.h"
#include "tests/game/data/GameDataFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
using brisol::Ref;
using Game::JsonText;
using Game::SaveDigest;

class SaveDigestTest : public GameDataTest
{
protected:
    Ref<Game::JsonObject> Parse(const std::string& text)
    {
        return Game::AsJsonObject(JsonText::Deserialize(Text(text).Get()));
    }
    std::string Stored(const Ref<Game::JsonObject>& envelope)
    {
        return brisol::StringToUTF8(JsonText::Serialize(Ref<brisol::Object>(envelope.Get())).Get());
    }
    // Verify writes the parsed data out again and hashes that text, so each value must give the
    // same text after a round trip.
    Ref<Game::JsonObject> SampleData()
    {
        Ref<Game::JsonObject> data = Game::NewJsonObject();
        data->Add(Text("name"), Text("runner"));
        data->Add(Text("coins"), brisol::Box(int64_t(1250)));
        // Below 2^24 and therefore exact in a float, but eight digits long: a format that kept
        // fewer digits would change the text and with it the digest.
        data->Add(Text("speed"), brisol::Box(12345678.0f));
        return data;
    }
};

TEST_F(SaveDigestTest, AWrittenEnvelopeVerifiesAndAnyChangedCharacterFailsWithOneWarning)
{
    const std::string text = Stored(SaveDigest::Wrap(Ref<brisol::Object>(SampleData().Get())));
    EXPECT_TRUE(SaveDigest::Verify(Parse(text)));
    EXPECT_TRUE(Warnings().empty());

    for (const char* from : {"runner", "1250"})
    {
        std::string changed = text;
        const size_t at = changed.find(from);
        // "runner" becomes "Runner" and "1250" becomes "2250". Both still parse, so the digest is
        // the only thing that can notice the change.
        changed[at] = changed[at] == '1' ? '2' : 'R';
        EXPECT_FALSE(SaveDigest::Verify(Parse(changed))) << from;
        const std::vector<std::string> warnings = Warnings();
        ASSERT_EQ(warnings.size(), 1u) << from;
        // The computed digest first, then the stored one.
        const std::string stored = text.substr(text.find(':') + 2, 32);
        // The computed digest covers the changed data, written out again, plus the suffix. The
        // stored one is the 32 characters after the first colon and its opening quote, which
        // relies on the digest being the envelope's first member.
        EXPECT_LT(warnings[0].find(SaveDigest::ComputeDigestUTF8(
                      Game::JsonCodec::SerializeUTF8(Parse(changed)->get_Item(Text(Game::kDigestDataKey))) +
                      Game::kSaveDigestSuffix)),
                  warnings[0].find(stored));
    }
}

TEST_F(SaveDigestTest, AnUpperCaseDigestFailsAndExtraMembersDoNotMatter)
{
    Ref<Game::JsonObject> envelope = SaveDigest::Wrap(Ref<brisol::Object>(SampleData().Get()));
    // The digest covers the data member only, so a further member beside it changes nothing.
    envelope->Add(Text("note"), Text("extra"));
    EXPECT_TRUE(SaveDigest::Verify(Parse(Stored(envelope))));
    std::string digest =
        brisol::StringToUTF8(Game::AsJsonString(envelope->get_Item(Text(Game::kDigestKey))).Get());
    // The digests are compared character by character, so the same value in capitals does not
    // match. The inner cast is needed because toupper is undefined for negative character values.
    for (char& character : digest)
        character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    envelope->set_Item(Text(Game::kDigestKey), Text(digest));
    EXPECT_FALSE(SaveDigest::Verify(Parse(Stored(envelope))));
}

TEST_F(SaveDigestTest, MissingPartsGiveOneWarningEachAndNullOne)
{
    const Ref<brisol::Object> data(SampleData().Get());
    struct Case
    {
        bool withDigest;
        bool withData;
        size_t warnings;
    };
    // Each missing member gives its own warning, so an envelope without both gives 2.
    for (const Case item : {Case{false, true, 1}, Case{true, false, 1}, Case{false, false, 2}})
    {
        Ref<Game::JsonObject> envelope = Game::NewJsonObject();
        // This digest belongs to some other text, but without data nothing is compared: the one
        // warning is for the missing member, with none for a mismatch.
        if (item.withDigest)
            envelope->Add(Text(Game::kDigestKey), Text(SaveDigest::ComputeDigestUTF8("x")));
        if (item.withData)
            envelope->Add(Text(Game::kDigestDataKey), data);
        EXPECT_FALSE(SaveDigest::Verify(envelope));
        EXPECT_EQ(Warnings().size(), item.warnings);
    }
    EXPECT_FALSE(SaveDigest::Verify(nullptr));
    EXPECT_EQ(Warnings().size(), 1u);
    // Wrapped null is a data member that is present and holds null, unlike the case above where
    // the member is absent, so it verifies.
    EXPECT_TRUE(SaveDigest::Verify(Parse(Stored(SaveDigest::Wrap(nullptr)))));
}

// A digest written as a number, a flag, a list or an object is one more
// damaged envelope: false with a warning, never an error for the reader.
TEST_F(SaveDigestTest, ADigestThatIsNoTextFailsWithOneWarning)
{
    for (const char* digest : {"5", "true", "[\"00\"]", "{\"a\": 1}", "1.5"})
    {
        const std::string text = std::string("{\"digest\": ") + digest + ", \"data\": {}}";
        // The inner expectation sits within the outer one so that a raise counts as a failure of
        // this text and the loop goes on to the next.
        EXPECT_NO_THROW(EXPECT_FALSE(SaveDigest::Verify(Parse(text))) << text);
        EXPECT_EQ(Warnings().size(), 1u) << text;
    }
}

TEST_F(SaveDigestTest, TheDigestIsTheMd5SumOfTextAndSuffix)
{
    // The doubled backslash keeps the accented letter as a six-character escape in the hashed
    // text, not as its UTF-8 bytes.
    const std::string text = "{\"a\":[1,2,\"\\u00e9\"]}";
    const std::string path = ::testing::TempDir() + "digest-input";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const std::string hashed = text + Game::kSaveDigestSuffix;
    std::fwrite(hashed.data(), 1, hashed.size(), file);
    std::fclose(file);
    FILE* sum = ::popen(("md5sum '" + path + "'").c_str(), "r");
    ASSERT_NE(sum, nullptr);
    char line[128] = {};
    // md5sum prints the 32 hex digits first and the file name after them, so a long path cut off
    // by the buffer does no harm to the digest.
    ASSERT_NE(std::fgets(line, sizeof line, sum), nullptr);
    ::pclose(sum);
    // ComputeDigest hashes just what it is given; adding the suffix is the caller's part.
    const std::string digest = SaveDigest::ComputeDigest(Text(hashed).Get());
    EXPECT_EQ(digest, std::string(line, 32));
    EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
}
} // namespace
