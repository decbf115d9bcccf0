/*
 * Compiles small Metal sources through the test device and checks the library and the Error that
 * come back. The scanner's findings are seen in two ways: as functions looked up by name and kind,
 * and as diagnostics with a line and a column. Warnings fill the error's description yet leave the
 * library usable, while errors withhold it.
 */
#include "platform/metal/Library.h"
#include "tests/platform/metal/MetalKitTest.h"

using namespace metalkit;

using LibraryTest = MetalKitTest;

TEST_F(LibraryTest, FindsEntryPointsByNameAndKind)
{
    const std::string source = R"(#include <metal_stdlib>
using namespace metal;
struct VOut { float4 pos [[position]]; };
// fragment half4 commented(
vertex VOut xlatMtlMain(uint id [[vertex_id]], constant float4* v [[buffer(1)]]) { VOut o; o.pos = v[id]; return o; }
fragment half4 fshader(VOut in [[stage_in]], texture2d<half> tex [[texture(0)]]) { return half4(")(", 0, 0, 1); }
kernel void compute_main(uint gid [[thread_position_in_grid]]) {}
)";
    Error error{"untouched", ""};
    // The error starts with a marker text, so the check below can tell an untouched object from
    // one reset to empty.
    auto library = device->newLibraryWithSourceoptionserror(source, nullptr, &error);
    ASSERT_TRUE(library);
    EXPECT_EQ(error.localizedDescription, "untouched") << "no diagnostics";
    // Names come back sorted, not in source order, which here is xlatMtlMain, fshader,
    // compute_main.
    EXPECT_EQ(library->functionNames(), (std::vector<std::string>{"compute_main", "fshader", "xlatMtlMain"}));
    EXPECT_EQ(library->newFunctionWithName("xlatMtlMain")->functionType(), FunctionType::Vertex);
    EXPECT_EQ(library->newFunctionWithName("fshader")->functionType(), FunctionType::Fragment);
    EXPECT_EQ(library->newFunctionWithName("commented"), nullptr);
    EXPECT_EQ(library->newFunctionWithName("VOut"), nullptr);
}

TEST_F(LibraryTest, DiagnosticsDecideWhetherALibraryComesBack)
{
    struct Case
    {
        const char* name;
        const char* source;
        bool library;
        const char* diagnostic;  // in the error's description, "" for no error
    };
    const Case cases[] = {
        {"a warning keeps the library", "#warning check the precision\nvertex float4 v() { return 0; }", true,
         "program_source:1:2: warning: check the precision"},
        {"an error refuses it", "vertex float4 v() { return 0; }\n  #error no such feature\n", false,
         "program_source:2:4: error: no such feature"},
        {"an unclosed brace", "vertex float4 v() {\n return 0;\n", false, "program_source:1:19: error: '{' is never closed"},
        {"a stray parenthesis", "vertex float4 v() { return 0; })", false, "unmatched ')'"},
        {"crossed brackets", "vertex float4 v(float a[2)] { return 0; }", false, "unmatched ')'"},
        {"brackets in comments and strings", "/* { */ vertex float4 v() { return 0; } // (\nconstant char* s = \"[\";",
         true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Error error;
        auto library = device->newLibraryWithSourceoptionserror(c.source, nullptr, &error);
        EXPECT_EQ(library != nullptr, c.library);
        if (*c.diagnostic)
            EXPECT_NE(error.localizedDescription.find(c.diagnostic), std::string::npos) << error.localizedDescription;
        else
            EXPECT_EQ(error.localizedDescription, "");
        // The failure reason is set when the library is refused; a warning leaves it empty
        // although the description is filled.
        EXPECT_EQ(error.localizedFailureReason, c.library ? "" : "Compilation failed");
    }
}

TEST_F(LibraryTest, ALongSourceScansWithoutRunningOutOfStack)
{
    // Megabytes of words after an entry keyword and no parenthesis.
    std::string source = "fragment half4";
    for (int i = 0; i < 200000; ++i)
        source += " word";
    source += ";\nvertex float4 v() { return 0; }\n";
    auto library = device->newLibraryWithSourceoptionserror(source, nullptr, nullptr);
    ASSERT_TRUE(library);
    // The fragment keyword finds no parenthesis before its semicolon and gives no function, and
    // the scan must still pick up v after it.
    EXPECT_EQ(library->functionNames(), (std::vector<std::string>{"v"}));
}
