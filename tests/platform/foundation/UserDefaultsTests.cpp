/*
 * Writes preference stores to temporary folders and reads them back through new UserDefaults
 * objects, so that what is checked comes from the file and not from memory. Beyond the plain round
 * trip, the tests kill a writer in mid-write, let two stores write one path at once, and start a
 * store on damaged bytes. The last two tests go below the store and call DecodeValue directly with
 * mutated and very deeply nested input. EveryKind supplies the sample for both the round trip and
 * the mutations.
 */
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/ValueCoding.h"

#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
using namespace foundation;

// One dictionary with values at the edges of their types: the smallest 32-bit and largest 64-bit
// integer, empty string and data, text beyond ASCII, a date with a fraction, and data holding 0,
// 10 and 13, which text handling could cut or change.
Value EveryKind()
{
    Dictionary nested{{"inner", Value(Array{Value(Number::Integer(-3, NumberType::SInt8)), Value("x")})}};
    return Dictionary{
        {"bool", Number::Bool(true)},
        {"int32", Number::Integer(-2147483648LL, NumberType::SInt32)},
        {"int64", Number::Integer(INT64_MAX, NumberType::LongLong)},
        {"float", Number::Real(0.1f, NumberType::Float32)},
        {"double", Number::Real(-1.5e300, NumberType::Double)},
        {"string", Value("Grüße, \xF0\x9F\x98\x80")},
        {"empty", Value("")},
        {"data", Value(Data{0, 255, 10, 13})},
        {"date", Value(Date{1.7e9 + 0.25})},
        {"array", Value(Array{Value(Number::Integer(1)), Value(Date{0}), Value(Data{})})},
        {"dictionary", Value(nested)},
    };
}

// A file that can't be opened reads as an empty string, not as an error.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Replaces what the file held. The stream is a temporary, so it is flushed and closed by the end
// of the statement and a store may open the path right after the call.
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(UserDefaults, EveryTypeSurvivesARestartWithItsTypeCode)
{
    TemporaryFolder home;
    const std::string path = home / "Library/Preferences/test.defaults";
    // The dictionary is copied out here because the Value it lies in is a temporary that ends with
    // this statement.
    const Dictionary values = *EveryKind().As<Dictionary>();
    {
        UserDefaults defaults(path);
        for (const auto& [key, value] : values)
            ASSERT_TRUE(defaults.SetObject(key, value));
        ASSERT_TRUE(defaults.Synchronize());
    }
    UserDefaults restarted(path);
    EXPECT_EQ(restarted.GetDictionaryRepresentation(), values);
    // The type is read by itself, so the check holds however the comparison above treats numbers
    // of equal value.
    EXPECT_EQ(restarted.ObjectForKey("int32")->As<Number>()->type, NumberType::SInt32);
    EXPECT_EQ(restarted.GetString("string", "?"), "Grüße, \xF0\x9F\x98\x80");
    // A number is not turned into text; a key of another type gives the fallback.
    EXPECT_EQ(restarted.GetString("int32", "fallback"), "fallback");
}

TEST(UserDefaults, AValueTooDeepForTheFileIsRefusedAndTheStoreStaysWritable)
{
    TemporaryFolder home;
    UserDefaults defaults(home / "d.defaults");
    Value deep("leaf");
    // Wraps the leaf in one array more than kMaxValueDepth.
    for (int i = 0; i < kMaxValueDepth + 1; ++i)
        deep = Array{deep};
    // The refusal has to come here, not at the write: a value kept in memory would be part of what
    // the Synchronize below must save.
    EXPECT_FALSE(defaults.SetObject("deep", deep));
    EXPECT_FALSE(defaults.ObjectForKey("deep"));
    EXPECT_TRUE(defaults.SetObject("ok", Value("yes")));
    EXPECT_TRUE(defaults.Synchronize());
}

TEST(UserDefaults, AWriteKilledBeforeTheRenameLeavesTheOldFile)
{
    TemporaryFolder home;
    const std::string path = home / "kill.defaults";
    {
        UserDefaults defaults(path);
        defaults.SetString("generation", "old");
        ASSERT_TRUE(defaults.Synchronize());
    }
    const std::string oldBytes = ReadFile(path);
    // Children write a large new generation over and over and are killed at
    // different moments of a write; the file is always one whole generation.
    for (int attempt = 0; attempt < 8; ++attempt)
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves this block, so it can't run on into the rest of the test; the
        // kill below is its one way out.
        if (child == 0)
        {
            UserDefaults defaults(path);
            for (int round = 0;; ++round)
            {
                // 4 MiB in each round makes a write long enough for a kill to land inside it.
                defaults.SetObject("payload", Value(Data(4 << 20, static_cast<uint8_t>(round))));
                defaults.SetString("generation", "new");
                defaults.Synchronize();
            }
        }
        // The delay grows from 2 ms in the first attempt to 23 ms in the eighth.
        usleep(2000 + attempt * 3000);
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so nothing writes to the file while it is read,
        // and no zombie process stays behind.
        waitpid(child, &status, 0);
        UserDefaults reread(path);
        const std::string generation = reread.GetString("generation", "garbled");
        EXPECT_TRUE(generation == "old" || generation == "new") << generation;
        // Once a child has completed a write, later attempts start from "new", so the byte
        // comparison applies just until then.
        if (generation == "old")
        {
            EXPECT_EQ(ReadFile(path), oldBytes);
        }
    }
}

TEST(UserDefaults, TwoStoresWritingOneFileAtOnceLeaveOneWholeGeneration)
{
    TemporaryFolder home;
    const std::string path = home / "shared.defaults";
    // Each store fills its payload with a single byte value, 1 or 2. A file put together from two
    // writes would show up as a mix of them, or as a wrong size.
    UserDefaults first(path);
    UserDefaults second(path);
    std::thread writer(
        [&]
        {
            for (int round = 0; round < 50; ++round)
            {
                first.SetObject("payload", Value(Data(64 << 10, 1)));
                EXPECT_TRUE(first.Synchronize());
            }
        });
    for (int round = 0; round < 50; ++round)
    {
        second.SetObject("payload", Value(Data(64 << 10, 2)));
        EXPECT_TRUE(second.Synchronize());
    }
    writer.join();
    // A third store reads the file, because the other two still hold their own payloads in memory.
    const std::optional<Value> payload = UserDefaults(path).ObjectForKey("payload");
    ASSERT_TRUE(payload);
    const Data& bytes = *payload->As<Data>();
    EXPECT_EQ(bytes.size(), 64u << 10);
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [&](uint8_t b) { return b == bytes.front(); }));
}

TEST(UserDefaults, AGarbledFileIsReportedOnceAndTheStoreStartsEmpty)
{
    TemporaryFolder home;
    const std::string path = home / "bad.defaults";
    // The lengths are given for the strings with binary parts because a plain literal would end at
    // its first zero byte, cutting off the very bytes under test.
    const std::string cases[] = {
        "",
        "OVAL",
        "OVAL\x02",
        "plain text, not defaults",
        std::string("OVAL\x01\x05\xFF\xFF\xFF\xFF", 10),     // top value no dictionary, huge count
        std::string("OVAL\x01\x06\xFF\xFF\xFF\x7F\x01", 11), // a count far beyond the bytes present
        std::string("OVAL\x01\x06\x00\x00\x00\x00junk", 14), // trailing bytes
        std::string("OVAL\x01\x06\x01\x00\x00\x00\x01\x00\x00\x00k\x01\x63", 17), // bad number type
    };
    for (const std::string& bytes : cases)
    {
        WriteFile(path, bytes);
        // Capturing starts before the store is built, since the report is made while the
        // constructor loads the file.
        testing::internal::CaptureStderr();
        UserDefaults defaults(path);
        const std::string reported = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(defaults.GetDictionaryRepresentation().empty());
        EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 1) << reported;
        // A bad file must not block the path: the next write replaces it, and a new store reads
        // the result.
        defaults.SetString("fresh", "start");
        EXPECT_TRUE(defaults.Synchronize());
        EXPECT_EQ(UserDefaults(path).GetString("fresh", ""), "start");
    }
}

TEST(ValueCoding, MutatedFilesDecodeOrFailWithinBoundedTime)
{
    std::string valid;
    ASSERT_TRUE(EncodeValue(EveryKind(), valid));
    // The fixed seed gives the same mutations in each run, so a failure can be repeated.
    std::mt19937 random(1234);
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < 20000; ++round)
    {
        std::string mutated = valid;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int edit = 0; edit < edits; ++edit)
        {
            const size_t at = random() % mutated.size();
            switch (random() % 3)
            {
            case 0:
                mutated[at] = static_cast<char>(random());
                break;
            case 1:
                // Cuts the file short at a random place; with a position of 0 nothing is left.
                mutated.resize(at);
                break;
            default:
                mutated.insert(at, 1, static_cast<char>(random()));
                break;
            }
            // Leaves the loop of edits, because the next one would take a remainder by a size of
            // zero.
            if (mutated.empty())
                break;
        }
        std::string problem;
        std::optional<Value> decoded = DecodeValue(mutated, &problem);
        // A mutation may well decode, for example when the changed byte lies inside a string, so
        // success is accepted as it is. A failure must name its problem.
        if (!decoded)
        {
            EXPECT_FALSE(problem.empty());
        }
    }
    // An average of 1.5 ms for each round, enough for small inputs but not for a decoder that
    // works through a huge damaged count.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST(ValueCoding, DeepNestingIsRefusedWithoutRecursingThroughIt)
{
    // 100,000 nested arrays: each level is a tag and a count of 1.
    std::string bytes("OVAL\x01", 5);
    for (int i = 0; i < 100000; ++i)
        bytes += std::string("\x05\x01\x00\x00\x00", 5);
    bytes += '\x00';
    std::string problem;
    EXPECT_FALSE(DecodeValue(bytes, &problem));
    // The input could also fail for other reasons; the text shows that the depth was what stopped
    // it.
    EXPECT_NE(problem.find("too deep"), std::string::npos);
}
} // namespace
