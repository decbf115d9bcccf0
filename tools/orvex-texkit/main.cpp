// orvex-texkit: a front over the procedural-texture kit.
//   orvex-texkit check FILE...
//   orvex-texkit render FILE GRAPH [--output NAME] [--set NAME=V[,V...]]... [--size N] -o OUT.png
// Faults are printed as "file:line: text" (or "file: text") and end with
// status 1; a wrong command line ends with status 2.
#include "platform/foundation/ImageCodec.h"
#include "platform/texkit/KitPackage.h"
#include "platform/texkit/KitRender.h"
#include "tools/orvex-texkit/GraphRender.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Returns the status for a wrong command line, so callers can end with `return Usage()`.
int Usage()
{
    std::fprintf(stderr, "usage: orvex-texkit check FILE...\n"
                         "       orvex-texkit render FILE GRAPH [--output NAME] [--set NAME=V[,V...]]... "
                         "[--size N] -o OUT.png\n");
    return 2;
}

// Nothing for a file that cannot be opened; an empty file gives an empty string, which callers
// treat as read.
std::optional<std::string> ReadFile(const char* path)
{
    std::ifstream input(path, std::ios::binary);
    if (!input)
        return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
}

// Goes on after a fault, so each file named is tried and one bad file is enough for status 1.
int Check(int argc, char** argv)
{
    bool ok = true;
    for (int i = 2; i < argc; ++i)
    {
        const std::optional<std::string> text = ReadFile(argv[i]);
        texkit::Package package;
        texkit::PackageError error;
        // Has to come before the parse, which dereferences `text`.
        if (!text)
        {
            std::fprintf(stderr, "%s: cannot read\n", argv[i]);
            ok = false;
        }
        else if (!texkit::ParsePackage(*text, package, error))
        {
            std::fprintf(stderr, "%s:%d: %s\n", argv[i], error.line, error.text.c_str());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}

// Reads "0.5,1" as 0.5 and 1. An empty word fails, so "", "1," and "1,,2" are all refused; values
// read before the failure stay in `values`, so a caller must drop them on false.
bool ParseValues(std::string_view text, std::vector<float>& values)
{
    while (true)
    {
        const size_t comma = text.find(',');
        const std::string_view word = text.substr(0, comma);
        float value = 0;
        const auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), value);
        // from_chars stops at the first character it cannot use; comparing `end` with the word's
        // end refuses "1x".
        if (word.empty() || failure != std::errc() || end != word.data() + word.size())
            return false;
        values.push_back(value);
        if (comma == std::string_view::npos)
            return true;
        text = text.substr(comma + 1);
    }
}

// The side in pixels as a base-2 logarithm, or -1 for anything else.
int SizeLog2(const char* text)
{
    int size = 0;
    const char* end = text + std::strlen(text);
    const auto [next, failure] = std::from_chars(text, end, size);
    // A power of two shares no bit with the number below it: 256 & 255 is 0, while 300 & 299 is
    // 296 and is refused.
    if (failure != std::errc() || next != end || size < 1 || (size & (size - 1)) != 0)
        return -1;
    int log2 = 0;
    // Ends without overflow, as the largest power of two an int holds is 1 << 30. 256 gives 8.
    while ((1 << log2) < size)
        ++log2;
    return log2 <= texkit::kMaximumSizeLog2 ? log2 : -1;
}

// Reads the whole command line before it touches a file, so a wrong option ends with status 2 even
// if the package is unreadable.
int Render(int argc, char** argv)
{
    if (argc < 4)
        return Usage();
    const char* path = argv[2];
    texkit::GraphRenderRequest request;
    request.graph = argv[3];
    std::string outPath;
    for (int i = 4; i < argc; ++i)
    {
        const std::string option = argv[i];
        // Options come in pairs with a value, so one at the very end is an error. A repeated
        // option keeps its last value.
        if (i + 1 >= argc)
            return Usage();
        const char* value = argv[++i];
        if (option == "-o")
            outPath = value;
        else if (option == "--output")
            request.output = value;
        else if (option == "--size")
        {
            request.sizeLog2 = SizeLog2(value);
            if (request.sizeLog2 < 0)
                return Usage();
        }
        else if (option == "--set")
        {
            const char* equals = std::strchr(value, '=');
            std::vector<float> values;
            // Needs a name before the '=' and good numbers after it. Only the first '=' splits, so
            // a second one fails as a number.
            if (equals == nullptr || equals == value || !ParseValues(equals + 1, values))
                return Usage();
            // The text from `value` up to the '=' is the input's name; RenderGraph checks that the
            // graph has it.
            request.inputs[std::string(value, equals)] = values;
        }
        else
            return Usage();
    }
    if (outPath.empty())
        return Usage();

    const std::optional<std::string> text = ReadFile(path);
    if (!text)
    {
        std::fprintf(stderr, "%s: cannot read\n", path);
        return 1;
    }
    texkit::GraphRenderResult result;
    std::string error;
    if (!texkit::RenderGraph(*text, request, result, error))
    {
        // Package faults start with their line number.
        const bool lined = !error.empty() && error[0] >= '0' && error[0] <= '9';
        // The error already holds "12: text" for a package fault, so a bare colon makes "file:12:
        // text"; others get a colon and a blank.
        std::fprintf(stderr, "%s%s%s\n", path, lined ? ":" : ": ", error.c_str());
        return 1;
    }
    // PNG rows run from the top.
    const size_t rowBytes = static_cast<size_t>(result.width) * 4;
    std::vector<uint8_t> topDown(rowBytes * static_cast<size_t>(result.height));
    // Row y goes to height - 1 - y: with 4 rows, row 0 lands in row 3. Only level 0 is copied,
    // which the pixels start with.
    for (int y = 0; y < result.height; ++y)
        std::memcpy(&topDown[static_cast<size_t>(result.height - 1 - y) * rowBytes],
                    &result.pixels[static_cast<size_t>(y) * rowBytes], rowBytes);
    std::vector<uint8_t> png;
    if (!foundation::EncodePng(topDown.data(), result.width, result.height, png, &error))
    {
        std::fprintf(stderr, "%s: %s\n", outPath.c_str(), error.c_str());
        return 1;
    }
    std::ofstream output(outPath, std::ios::binary);
    output.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Also catches a file that could not be opened, since the write then leaves the stream failed.
    if (!output)
    {
        std::fprintf(stderr, "%s: cannot write\n", outPath.c_str());
        return 1;
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // Both commands need an argument after their name; without this test, "check" with no file
    // would end with status 0.
    if (argc < 3)
        return Usage();
    const std::string command = argv[1];
    if (command == "check")
        return Check(argc, argv);
    if (command == "render")
        return Render(argc, argv);
    return Usage();
}
