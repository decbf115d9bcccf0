/*
 * Writes serialized files with the engine's own writer, runs the dump tool on them as a separate
 * program and checks what it prints. WriteSample produces a file with a game object, its transform
 * and a DumpProbe, a class the test process registers but the tool does not know. The tests then
 * vary the form of the file, the tool's options or single bytes of the file. JsonChecker confirms
 * that JSON output stays one well-formed document, even after an error in the data.
 */
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/MapWriteTarget.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/ToolRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;

namespace
{
using Result = ToolRun;

Result RunTool(const std::vector<std::string>& arguments, const std::string& errorsPath)
{
    return RunToolProgram(ORVEX_DUMP_TOOL, arguments, errorsPath);
}

// A minimal check that text is one well-formed JSON value.
class JsonChecker
{
public:
    // Keeps a reference, so the text must outlive the checker.
    explicit JsonChecker(const std::string& text) : m_Text(text) {}
    // Good for one call, since the position is not reset. Anything but blanks after the first
    // value makes the text invalid.
    bool Valid()
    {
        Space();
        if (!Value())
            return false;
        Space();
        return m_At == m_Text.size();
    }

private:
    // Looks at the first character to choose the kind of value, and calls itself through Sequence
    // for nested ones. The position is left just after the value.
    bool Value()
    {
        Space();
        if (m_At >= m_Text.size())
            return false;
        const char c = m_Text[m_At];
        if (c == '{')
            return Sequence('}', true);
        if (c == '[')
            return Sequence(']', false);
        if (c == '"')
            return String();
        const size_t start = m_At;
        // Numbers and the words true, false and null share one rule: a run of these characters, at
        // least one long. Their grammar is not checked.
        while (m_At < m_Text.size() &&
               std::string("+-.eE0123456789truefalsn").find(m_Text[m_At]) != std::string::npos)
            ++m_At;
        return m_At > start;
    }
    // Reads an object or an array, starting on its opening bracket. With `keyed` set, a string and
    // a colon must come before each value.
    bool Sequence(char close, bool keyed)
    {
        ++m_At;
        Space();
        // An empty object or array ends here. The loop below demands a value on each round, so a
        // comma right before the closing bracket fails.
        if (m_At < m_Text.size() && m_Text[m_At] == close)
            return ++m_At, true;
        for (;;)
        {
            if (keyed)
            {
                Space();
                if (!String())
                    return false;
                Space();
                // The length test comes first, so the character is read and stepped over only when
                // there is one.
                if (m_At >= m_Text.size() || m_Text[m_At++] != ':')
                    return false;
            }
            if (!Value())
                return false;
            Space();
            if (m_At >= m_Text.size())
                return false;
            const char c = m_Text[m_At++];
            if (c == close)
                return true;
            if (c != ',')
                return false;
        }
    }
    bool String()
    {
        if (m_At >= m_Text.size() || m_Text[m_At] != '"')
            return false;
        for (++m_At; m_At < m_Text.size(); ++m_At)
        {
            const unsigned char c = static_cast<unsigned char>(m_Text[m_At]);
            // JSON allows control characters only in escaped form, so a raw newline inside a
            // string is an error.
            if (c < 0x20)
                return false;
            if (c == '\\')
                ++m_At;
            else if (c == '"')
                return ++m_At, true;
        }
        return false;
    }
    void Space()
    {
        // The cast matters: isspace is undefined for negative values, which a plain char can hold.
        while (m_At < m_Text.size() && std::isspace(static_cast<unsigned char>(m_Text[m_At])))
            ++m_At;
    }

    const std::string& m_Text;
    size_t m_At = 0;
};

// A class with one field of each kind the dump has to show. The defaults are the values the tests
// look for in the output, so the two have to change together.
class DumpProbe : public EditorExtension
{
    ORVEX_DECLARE_CLASS(DumpProbe, EditorExtension, 231, false)
    ORVEX_DECLARE_SERIALIZE(DumpProbe)
public:
    DumpProbe(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

    bool flag = true;
    // Quotes and a newline make the writers escape.
    std::string label = "say \"hi\"\n";
    // Too large for 32 bits, so a truncated read would show.
    int64_t wide = -5000000000LL;
    // Exact in binary, so it prints without rounding.
    double ratio = 0.25;
    std::vector<int32_t> numbers{3, -4};
    std::vector<std::string> names{"a", "bc"};
    Vector3f position{1.5f, -2, 0};
    PPtr<Object> inside;
    PPtr<Object> outside;
    std::vector<uint8_t> blob{0xde, 0xad};
};

template <class TransferFunction>
void DumpProbe::Transfer(TransferFunction& transfer)
{
    // The fields are stored in the order of these calls, after those of the base class.
    Super::Transfer(transfer);
    TRANSFER(flag);
    // The flag takes one byte; the padding after it brings the next field back to a multiple of 4.
    transfer.Align();
    TRANSFER(label);
    TRANSFER(wide);
    TRANSFER(ratio);
    TRANSFER(numbers);
    TRANSFER(names);
    TRANSFER(position);
    TRANSFER(inside);
    TRANSFER(outside);
    TRANSFER(blob);
}

ORVEX_IMPLEMENT_SERIALIZE(DumpProbe)

class OrvexDumpToolTest : public HierarchyTest
{
protected:
    // This registers the class in the test process alone. The tool has to decode a probe from the
    // type tree stored in the file.
    void RegisterExtraClasses() override { RegisterEngineClassOf<DumpProbe>(); }
    void SetUp() override
    {
        HierarchyTest::SetUp();
        CreateFileSystem();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the file system goes first, then what the base fixture made.
        DestroyFileSystem();
        HierarchyTest::TearDown();
    }

    // A file with a probe whose references point at a game object of the
    // same file and at an object of another file, plus that game object and
    // its transform.
    std::string WriteSample(SerializedFileWriterOptions options = {})
    {
        GameObject& runner = MakeObject("Runner", Listener::kNone);
        DumpProbe& probe = Produce<DumpProbe>();
        probe.inside.SetInstanceID(runner.GetInstanceID());
        // This probe is never added to the writer. It exists to give `outside` something to point
        // at.
        DumpProbe& elsewhere = Produce<DumpProbe>();
        probe.outside.SetInstanceID(elsewhere.GetInstanceID());

        MapWriteTarget target;
        // Places the other probe at local id 77 of another file, so the reference is written as
        // file 1, path 77.
        target.Place(elsewhere.GetInstanceID(), "library/shared.asset", 77);
        SerializedFileWriter writer(target, options);
        // The local ids 1, 2 and 3 are what the tests pass to --object and expect as paths.
        writer.AddObject(1, runner);
        writer.AddObject(2, runner.GetTransform());
        writer.AddObject(3, probe);
        // Each call writes to the same path, so a test has to run the tool on one sample before it
        // writes the next.
        const std::string path = m_Folder / "sample.asset";
        EXPECT_TRUE(writer.WriteToFile(path.c_str()));
        return path;
    }

    Result Run(const std::vector<std::string>& arguments)
    {
        return RunTool(arguments, m_Folder / "errors.txt");
    }

    TemporaryFolder m_Folder;
};
} // namespace

TEST_F(OrvexDumpToolTest, TextShowsTheTablesAndEveryField)
{
    const Result result = Run({WriteSample()});
    ASSERT_EQ(result.status, 0) << result.errors;
    const std::string& out = result.output;
    EXPECT_THAT(out, HasSubstr("version: 15"));
    EXPECT_THAT(out, HasSubstr("versionText: \"5.3.5d1\""));
    EXPECT_THAT(out, HasSubstr("targetPlatform: 9"));
    EXPECT_THAT(out, HasSubstr("path: \"library/shared.asset\""));
    EXPECT_THAT(out, HasSubstr("class: \"GameObject\""));
    EXPECT_THAT(out, HasSubstr("classID: 231\n    class: \"unknown\"")) << "the tool has no test classes";
    EXPECT_THAT(out, HasSubstr("m_Name (string) = \"Runner\""));
    EXPECT_THAT(out, HasSubstr("flag (bool) = true"));
    EXPECT_THAT(out, HasSubstr("label (string) = \"say \\\"hi\\\"\\x0a\""));
    EXPECT_THAT(out, HasSubstr("wide (SInt64) = -5000000000"));
    EXPECT_THAT(out, HasSubstr("ratio (double) = 0.25"));
    EXPECT_THAT(out, HasSubstr("Array (Array) [2]"));
    EXPECT_THAT(out, HasSubstr("[1] (int) = -4"));
    EXPECT_THAT(out, HasSubstr("[1] (string) = \"bc\""));
    EXPECT_THAT(out, HasSubstr("x (float) = 1.5"));
    // File 0 is the dumped file itself, and path 1 is the local id given to the game object.
    EXPECT_THAT(out, HasSubstr("inside (PPtr<Object>) = (file 0, path 1)"));
    EXPECT_THAT(out, HasSubstr("outside (PPtr<Object>) = (file 1, path 77)"));
    // The bytes 0xde and 0xad appear as one hex string, not as two numbered elements.
    EXPECT_THAT(out, HasSubstr("bytes (hex) = \"dead\""));
    // Trees are printed on request, with --trees.
    EXPECT_THAT(out, Not(HasSubstr("tree:")));
}

TEST_F(OrvexDumpToolTest, EveryFormOfTheFileDumpsAlike)
{
    // Big-endian data is decoded in its order; a file without trees is
    // decoded with each class's own layout.
    const Result little = Run({WriteSample()});
    ASSERT_EQ(little.status, 0) << little.errors;
    // Drops everything before the object list, because the tables ahead of it describe the form of
    // the file and may differ.
    auto fieldsOf = [](const std::string& out) { return out.substr(out.find("objects:")); };
    for (SerializedFileWriterOptions options : {SerializedFileWriterOptions{true, true}})
    {
        const Result other = Run({WriteSample(options)});
        ASSERT_EQ(other.status, 0) << other.errors;
        EXPECT_EQ(fieldsOf(other.output), fieldsOf(little.output));
    }
    // Asks for the transform alone. The tool knows that class's layout, whereas the probe could
    // not be decoded without a tree.
    const Result treeless = Run({WriteSample({false, false}), "--object", "2"});
    ASSERT_EQ(treeless.status, 0) << treeless.errors;
    EXPECT_THAT(treeless.output, HasSubstr("m_GameObject (PPtr<GameObject>) = (file 0, path 1)"));
}

TEST_F(OrvexDumpToolTest, JsonIsOneDocumentWithTheSameFields)
{
    const Result result = Run({WriteSample(), "--json", "--trees"});
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_TRUE(JsonChecker(result.output).Valid()) << result.output;
    EXPECT_THAT(result.output,
                HasSubstr("{\"name\":\"outside\",\"type\":\"PPtr<Object>\",\"fileID\":1,\"pathID\":77}"));
    EXPECT_THAT(result.output,
                HasSubstr("{\"name\":\"label\",\"type\":\"string\",\"value\":\"say \\\"hi\\\"\\u000a\"}"));
    EXPECT_THAT(result.output, HasSubstr("\"tree\":["));
}

TEST_F(OrvexDumpToolTest, OneObjectAndAnOffsetIntoAContainer)
{
    const std::string path = WriteSample();
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration; the empty braces
    // stand for the end of the stream.
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::string container = m_Folder / "container.bin";
    // Padding counts from the start of the container, so files sit at multiples of 4 in it.
    std::ofstream(container, std::ios::binary) << std::string(128, 'z') << bytes;

    // The offset equals the length of the filler, 128, which is a multiple of 4.
    const Result one = Run({container, "--offset", "128", "--object", "3"});
    ASSERT_EQ(one.status, 0) << one.errors;
    EXPECT_THAT(one.output, HasSubstr("localID: 3"));
    EXPECT_THAT(one.output, Not(HasSubstr("localID: 1\n")));

    // The sample holds the ids 1 to 3, so 9 cannot be found.
    const Result missing = Run({path, "--object", "9"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.errors, HasSubstr("no object with local id 9"));
}

TEST_F(OrvexDumpToolTest, BadInputNamesTheFailedCheck)
{
    const std::string path = WriteSample();
    std::ifstream in(path, std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), {});

    struct Case
    {
        const char* what;
        std::string bytes;
        const char* message;
    };
    std::string newer = good;
    // The last byte of the big-endian version number, which raises it from 15 to 16.
    newer[11] = 16;
    std::string oddOrder = good;
    // This byte selects the byte order.
    oddOrder[16] = 7;
    std::string longer = good;
    longer[7] = static_cast<char>(longer[7] + 1); // file size one past the end
    // The two truncated files fail differently. Twelve bytes do not hold a header; sixty do, but
    // that header still states the full size, so the size check refuses the file.
    const Case cases[] = {
        {"truncated header", good.substr(0, 12), "the file is shorter than a header"},
        {"newer version", newer, "the version is newer than this engine reads"},
        {"byte order", oddOrder, "the byte order is neither 0 nor 1"},
        {"file size", longer, "the file size runs past the end of the file"},
        {"truncated metadata", good.substr(0, 60), "the file size runs past the end of the file"},
    };
    for (const Case& c : cases)
    {
        const std::string bad = m_Folder / "bad.asset";
        // The cases share one file name. The old content is dropped, and the stream closes at the
        // end of the statement, before the tool opens the file.
        std::ofstream(bad, std::ios::binary | std::ios::trunc) << c.bytes;
        const Result result = Run({bad});
        EXPECT_EQ(result.status, 1) << c.what;
        EXPECT_THAT(result.errors, HasSubstr(c.message)) << c.what;
    }

    const Result absent = Run({m_Folder / "absent.asset"});
    EXPECT_EQ(absent.status, 1);
    EXPECT_THAT(absent.errors, HasSubstr("no such file"));
    // Status 2 marks a wrong command line, status 1 an input that could not be dumped.
    const Result usage = Run({path, "--offset"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_THAT(usage.errors, HasSubstr("--offset needs an integer"));
}

TEST_F(OrvexDumpToolTest, CorruptObjectDataIsReportedAndTheRestDumped)
{
    const std::string path = WriteSample();
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The probe's "numbers": count 2, then 3 and -4.
    const std::string numbers("\x02\0\0\0\x03\0\0\0\xfc\xff\xff\xff", 12);
    const size_t countAt = bytes.find(numbers);
    ASSERT_NE(countAt, std::string::npos);
    // The highest byte of the little-endian count, which turns 2 into 0x40000002, or 1073741826.
    bytes[countAt + 3] = 0x40; // two elements become about a billion
    const std::string bad = m_Folder / "corrupt.asset";
    std::ofstream(bad, std::ios::binary) << bytes;

    const Result result = Run({bad, "--json"});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.errors, HasSubstr("object 3: an array count is larger than the bytes left"));
    // The error strikes in the middle of an array, yet the brackets opened by then still have to
    // be closed.
    EXPECT_TRUE(JsonChecker(result.output).Valid()) << result.output;
    // The game object is intact and must appear in full although the probe failed.
    EXPECT_THAT(result.output, HasSubstr("\"name\":\"m_Name\",\"type\":\"string\",\"value\":\"Runner\""));
}
