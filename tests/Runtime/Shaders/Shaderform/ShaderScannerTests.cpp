/*
 * Feeds short texts to the scanner without the grammar and writes the tokens out as one string, so
 * a whole sequence is compared at once. Scan starts the scanner, pulls tokens until it gets 0 and
 * stops it again. The scanner reports through a global parse context, which SetUp fills with an
 * error list and a string allocator and TearDown empties. The tests cover words whose token
 * depends on what came before, line counting, directives and texts that end too early.
 */
#include "Runtime/Allocator/StackAllocator.h"
#include "Runtime/Shaders/Shaderform/ShaderGrammar.hpp"
#include "Runtime/Shaders/Shaderform/ShaderParseContext.h"
#include "Runtime/Shaders/Shaderform/ShaderScanner.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

using namespace Shaderform;

namespace
{
// Scans a text on its own and writes each token as NAME, NAME:value or the
// character itself, with "@line" after names when asked.
class ShaderScannerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ShaderParseContext& context = GetShaderParseContext();
        // Starts from a default context so that a failed flag or pointer from an earlier test
        // cannot affect this one.
        context = ShaderParseContext();
        context.errors = &m_Errors;
        // Holds the text of identifier, bracket and string tokens until Scan frees it.
        context.tokenStrings =
            std::make_unique<StackAllocator>(0x8000, kMemTempOverflow, "ALLOC_TEMP_STRINGS");
    }
    void TearDown() override
    {
        StopShaderScanner();
        // The context points at m_Errors, a member of this fixture, so it is emptied before that
        // list is destroyed.
        GetShaderParseContext() = ShaderParseContext();
    }

    std::string Scan(const std::string& text, bool withLines = false)
    {
        // Names the kinds that print as words. A kind missing here is printed as a single
        // character, which is right for punctuation such as { but gives an unreadable result for a
        // named token, so a test using a new token kind needs an entry here.
        static const std::map<int, const char*> kNames = {{TK_SHADER, "SHADER"},
                                                          {TK_IDENT, "IDENT"},
                                                          {TK_BRACKETNAME, "BRACKET"},
                                                          {TK_STRING, "STRING"},
                                                          {TK_NUMBER, "NUM"},
                                                          {TK_COLORMASKCMD, "COLORMASKCMD"},
                                                          {TK_COLORMASK, "COLORMASK"},
                                                          {TK_ZTEST, "ZTEST"},
                                                          {TK_CMPFUNC, "CMP"},
                                                          {TK_SETTEXTURE, "SETTEXTURE"},
                                                          {TK_COMBINE, "COMBINE"},
                                                          {TK_COMBSRC, "SRC"},
                                                          {TK_FOG, "FOG"},
                                                          {TK_MODE, "MODE"},
                                                          {TK_FOGMODE, "FOGMODE"},
                                                          {TK_STENCIL, "STENCIL"},
                                                          {TK_STENCILPASS, "STENCILPASS"},
                                                          {TK_STENCILOP, "STENCILOP"},
                                                          {TK_BIND, "BIND"},
                                                          {TK_BINDCHANNEL, "CHANNEL"},
                                                          {TK_COLORMATERIAL, "COLORMATERIAL"},
                                                          {TK_COLORMATERIALMODE, "CMMODE"},
                                                          {TK_BLENDFACTOR, "FACTOR"},
                                                          {TK_ONE, "ONE"},
                                                          {TK_TEXDIM, "TEXDIM"},
                                                          {TK_PASS, "PASS"},
                                                          {TK_BLENDOP, "BLENDOP"},
                                                          {TK_OFF, "OFF"},
                                                          {TK_COLOR, "COLOR"}};
        StartShaderScanner(text.data(), text.size());
        std::ostringstream out;
        const char* separator = "";
        // A kind of 0 marks the end of the text, or a scan that was ended early by an error.
        for (int kind = ShaderTextLex(); kind != 0; kind = ShaderTextLex())
        {
            out << separator;
            separator = " ";
            auto name = kNames.find(kind);
            if (name == kNames.end())
            {
                out << static_cast<char>(kind);
                continue;
            }
            out << name->second;
            if (kind == TK_IDENT || kind == TK_BRACKETNAME || kind == TK_STRING)
            {
                out << ':' << shadertextlval.str;
                // The string is freed only after it has been written out, and before the next
                // token is read.
                FreeTokenString(shadertextlval.str);
            }
            else if (kind == TK_NUMBER)
                out << ':' << shadertextlval.real;
            else if (kind == TK_COLORMASK || kind == TK_CMPFUNC || kind == TK_COMBSRC || kind == TK_FOGMODE ||
                     kind == TK_STENCILOP || kind == TK_BINDCHANNEL || kind == TK_COLORMATERIALMODE ||
                     kind == TK_BLENDFACTOR || kind == TK_TEXDIM || kind == TK_BLENDOP)
                out << ':' << shadertextlval.number;
            if (withLines)
                out << '@' << GetShaderScannerLine();
        }
        StopShaderScanner();
        return out.str();
    }

    ShaderErrorList m_Errors;
};

struct ScanCase
{
    const char* text;
    const char* tokens;
};

// Many words change meaning with their surroundings. Off after Fog's Mode is a fog mode, but after
// the closing brace it is a plain OFF; Pass inside Stencil is a stencil setting; One inside
// SetTexture is ONE and afterwards a blend factor. Some contexts end after one value, so the
// second Always in the ZTest case is an ordinary identifier, while a bracketed property before the
// value does not end them.
TEST_F(ShaderScannerTest, CutsTextIntoTokens)
{
    const ScanCase cases[] = {
        {"shader SHADER Shader Shaders", "SHADER SHADER SHADER IDENT:Shaders"},
        {"[_MainTex] [_Color (RGB)]", "BRACKET:_MainTex BRACKET:_Color (RGB)"},
        {"[ a]", "[ IDENT:a ]"},
        {"1.5 1e5 +1 -.5", "NUM:1.5 NUM:1 IDENT:e5 + NUM:1 NUM:-0.5"},
        {"\"a\\\" b", "STRING:a\\ IDENT:b"},
        {"/* a /* b */ c */ x // rest\ny", "IDENT:x IDENT:y"},
        {"ColorMask RGBA ColorMask a ColorMask 0",
         "COLORMASKCMD COLORMASK:15 COLORMASKCMD COLORMASK:1 COLORMASKCMD COLORMASK:0"},
        {"ColorMask [_Mask] rg", "COLORMASKCMD BRACKET:_Mask COLORMASK:12"},
        {"ZTest [_ZTest] Always Always", "ZTEST BRACKET:_ZTest CMP:8 IDENT:Always"},
        {"SetTexture [_T] { Combine Texture Alpha * Texture  Alpha }",
         "SETTEXTURE BRACKET:_T { COMBINE SRC:5 * SRC:1 IDENT:Alpha }"},
        {"SetTexture [_T] One } One", "SETTEXTURE BRACKET:_T ONE } FACTOR:1"},
        {"Fog { Mode Off } Off", "FOG { MODE FOGMODE:0 } OFF"},
        {"Stencil { Pass Zero } Pass", "STENCIL { STENCILPASS STENCILOP:1 } PASS"},
        {"Bind \"x\", TexCoord3 Bind \"y\", Attr15 Color",
         "BIND STRING:x , CHANNEL:7 BIND STRING:y , CHANNEL:27 COLOR"},
        {"ColorMaterial ( \n x ) AmbientAndDiffuse", "COLORMATERIAL CMMODE:2"},
        {"2D Cube } HSLLuminosity", "TEXDIM:2 TEXDIM:4 } BLENDOP:35"},
    };
    for (const ScanCase& c : cases)
        EXPECT_EQ(Scan(c.text), c.tokens) << c.text;
    // Checked once for the whole table, since none of these texts may add an error.
    EXPECT_FALSE(m_Errors.HasErrors());
}

// A two-character line end counts once in either order, and a lone \r or \n counts as well, also
// inside comments and strings. A #line directive sets the number of the line after it, with 0 when
// no number is given, and #lines is no directive at all.
TEST_F(ShaderScannerTest, CountsLinesAcrossLineEndsDirectivesAndComments)
{
    const ScanCase cases[] = {
        {"a\r\nb\n\rc\rd\ne", "IDENT:a@1 IDENT:b@2 IDENT:c@3 IDENT:d@4 IDENT:e@5"},
        {"a\n#line 120\nb\nc", "IDENT:a@1 IDENT:b@120 IDENT:c@121"},
        {"#LINE\nb", "IDENT:b@0"},
        {"/* \r\n */ x", "IDENT:x@2"},
        {"/* \r*/ x", "IDENT:x@2"},
        {"/* \n\n */ x", "IDENT:x@3"},
        {"\"a\nb\" x", "STRING:a\nb@2 IDENT:x@2"},
        {"#lines x", "IDENT:#lines@1 IDENT:x@1"},
    };
    for (const ScanCase& c : cases)
        EXPECT_EQ(Scan(c.text, true), c.tokens) << c.text;
}

TEST_F(ShaderScannerTest, DirectivesAddMessagesOrEndTheText)
{
    // Neither directive stops the scan or marks the parse as failed, and a lone \r is enough to
    // end the message.
    EXPECT_EQ(Scan("a\n#warning look here\nb #error broken\r c"), "IDENT:a IDENT:b IDENT:c");
    EXPECT_FALSE(GetShaderParseContext().failed);
    ASSERT_EQ(m_Errors.GetRecords().size(), 2u);
    // The error comes first although the warning stands earlier in the text, so the records are
    // not in order of arrival.
    EXPECT_EQ(m_Errors.GetRecords().begin()->message, "broken");
    EXPECT_FALSE(m_Errors.GetRecords().begin()->warning);
    EXPECT_EQ(m_Errors.GetRecords().rbegin()->message, "look here");
    EXPECT_EQ(m_Errors.GetRecords().rbegin()->line, 2);
    EXPECT_TRUE(m_Errors.GetRecords().rbegin()->warning);

    // A #warning without a message counts as unterminated even with a line end after it, and so
    // does a message that runs into the end of the text. In the last case two comments are opened
    // and only one is closed.
    const ScanCase unterminated[] = {
        {"a #warning\nb", "Parse error: #warning not terminated"},
        {"a #error   ", "Parse error: #error not terminated"},
        {"a #error cut", "Parse error: #error not terminated"},
        {"a /* b /* */", "Parse error: Block comment not closed (EOF in comment)"},
    };
    for (const ScanCase& c : unterminated)
    {
        // Scan does not reset the errors or the failed flag, so both are cleared for each case.
        // Assigning to the list in place keeps the context's pointer to it valid.
        m_Errors = ShaderErrorList();
        GetShaderParseContext().failed = false;
        EXPECT_EQ(Scan(c.text), "IDENT:a") << c.text;
        ASSERT_EQ(m_Errors.GetRecords().size(), 1u) << c.text;
        EXPECT_EQ(m_Errors.GetRecords().begin()->message, c.tokens);
        EXPECT_TRUE(GetShaderParseContext().failed);
    }
}

// The last scan is the point of the test: being cut off inside a directive must not leave the
// scanner in a state that swallows the next text.
TEST_F(ShaderScannerTest, DirectiveCutOffByTheEndEndsTheTokens)
{
    EXPECT_EQ(Scan("a #line 12"), "IDENT:a");
    EXPECT_EQ(Scan("a #line "), "IDENT:a");
    EXPECT_EQ(Scan("b"), "IDENT:b");
}

// The line number stops at 2147483647, the largest 32-bit signed int. Line ends in plain text,
// comments and strings must all keep it there, because adding one more would overflow.
TEST_F(ShaderScannerTest, HugeLineNumberSaturates)
{
    EXPECT_EQ(Scan("#line 99999999999999999999999\nx", true), "IDENT:x@2147483647");
    EXPECT_EQ(Scan("#line 2147483647\n\n/*\r\n\r*/\"\n\" x", true),
              "STRING:\n@2147483647 IDENT:x@2147483647");
}
} // namespace
