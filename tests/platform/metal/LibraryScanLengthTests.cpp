/*
 * Runs generated sources of a hundred thousand repeated items through ScanLibrarySource and
 * compares how many errors and functions come back. A scan that recursed per item would show up as
 * a stack overflow, not as a failed expectation.
 */
#include "tests/platform/metal/MetalKitTest.h"
#include "platform/metal/Library.h"

#include <string>

using namespace metalkit;

// Outside sources of a hundred thousand items of one kind: each scan must
// stay linear and must not recurse per item.
TEST(LibraryScanLengthTest, SourcesOfOneItemRepeatedScanWhole)
{
    struct Case
    {
        const char* name;
        std::string source;
        // Counts, not texts: a hundred thousand unclosed braces must give one error, not one per
        // brace.
        std::size_t errors;
        std::size_t functions;
    };
    std::string keywords;
    for (int i = 0; i < 100000; ++i)
        keywords += "vertex ";
    // The name and its parenthesis come once, so the repeated keyword must yield one function.
    keywords += "float4 v() {}\n";
    const Case cases[] = {
        {"nested brackets", std::string(100000, '(') + std::string(100000, ')'), 0, 0},
        {"nested brackets never closed", std::string(100000, '{'), 1, 0},
        {"one long line", "fragment half4 f() { " + std::string(100000, 'x') + "; }", 0, 1},
        {"a long line of directives", "#warning " + std::string(100000, '#'), 0, 0},
        {"entry keywords one after the other", keywords, 0, 1},
        {"an unterminated comment", "/*" + std::string(100000, '*'), 0, 0},
    };
    for (const Case& c : cases)
    {
        const CompiledSource compiled = ScanLibrarySource(c.source);
        EXPECT_EQ(compiled.errors.size(), c.errors) << c.name;
        EXPECT_EQ(compiled.functions.size(), c.functions) << c.name;
    }
}
