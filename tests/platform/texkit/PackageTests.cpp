/*
 * Reads small package texts into graphs, checks the parsed fields, and writes the package out to
 * be read again. Refused texts are listed in a table that pins both the message and the line where
 * the reader gives up. Round trips compare one written text with the next, not with the source,
 * since comments and indentation may differ.
 */
#include "platform/texkit/KitPackage.h"

#include <gtest/gtest.h>

using namespace texkit;

namespace
{
// The gradient mixes a whole input, single components of it and plain numbers, so one layer covers
// the three operand forms. Its direction word comes first and is not counted among the operands.
const char* const kTwoGraphs = "# tiles\n"
                               "graph Checks\n"
                               "  input 1 $outputsize int2 3 2\n"
                               "  input 2 tint float4 1 0.5 0.25 1\n"
                               "  output 10 diffuse\n"
                               "    checker 4 1 1 1 1 0 0 0 1\n"
                               "    gradient vertical @tint @tint.1 @tint.2 1 1 1 1 1\n"
                               "end\n"
                               "graph Speckle\n"
                               "  input 3 $randomseed int 7\n"
                               "  output 11 grain\n"
                               "    noise 8 0 0 0 1 1 1 1 1\n"
                               "end\n";
} // namespace

TEST(TexkitPackage, ReadsGraphsInputsAndLayersAndWritesThemBackTheSame)
{
    Package package;
    PackageError error;
    ASSERT_TRUE(ParsePackage(kTwoGraphs, package, error)) << error.line << ": " << error.text;
    ASSERT_EQ(package.graphs.size(), 2u);
    const Graph* checks = FindGraph(package, "Checks");
    ASSERT_NE(checks, nullptr);
    ASSERT_EQ(checks->inputs.size(), 2u);
    EXPECT_EQ(checks->inputs[0].type, kInputInt2);
    // Index 2 is the third of 1 0.5 0.25 1. The value has an exact binary form, so comparing
    // floats for equality works here.
    EXPECT_EQ(checks->inputs[1].value[2], 0.25f);
    const Layer& gradient = checks->outputs[0].layers[1];
    EXPECT_EQ(gradient.kind, LayerKind::Gradient);
    EXPECT_TRUE(gradient.vertical);
    // Operand 1 is @tint.1, the second after the direction word: the reference is split into the
    // input's name and its component.
    EXPECT_EQ(gradient.operands[1].input, "tint");
    EXPECT_EQ(gradient.operands[1].component, 1);
    EXPECT_EQ(FindGraph(package, "Speckle")->outputs[0].id, 11u);

    const std::string written = WritePackage(package);
    Package again;
    ASSERT_TRUE(ParsePackage(written, again, error)) << error.line << ": " << error.text << "\n" << written;
    // A second writing that equals the first shows that reading loses nothing the writer puts out.
    EXPECT_EQ(WritePackage(again), written);
}

TEST(TexkitPackage, RefusesMalformedTextWithItsLine)
{
    struct Case
    {
        const char* text;
        int line;
        const char* message;
    };
    // Identifiers are shared by inputs and outputs and across graphs, while a graph's name must be
    // unique in the package. Components count from 0, so a float2 has .0 and .1 and refuses .2.
    // The suffix .7 is refused before the input is looked up: that graph has no input called size,
    // yet the message is about the component.
    const Case cases[] = {
        {"graph A\n", 1, "graph \"A\" has no end"},
        {"graph A\ngraph B\n", 2, "graph inside graph \"A\""},
        {"graph A\nend\ngraph A\nend\n", 3, "graph \"A\" defined twice"},
        {"input 1 x float 0\n", 1, "input outside a graph"},
        {"graph A\n  input 1 x float 0\n  output 1 o\n  fill 1 1 1 1\nend\n", 3, "identifier 1 used twice"},
        {"graph A\n  output 1 o\n  fill 1 1 1 1\nend\ngraph B\n  output 1 o\n  fill 1 1 1 1\nend\n", 6,
         "identifier 1 used twice"},
        {"graph A\n  input 0 x float 0\nend\n", 2, "identifier \"0\" is not a number above 0"},
        {"graph A\n  input 1 x float3 0 0\nend\n", 2, "input \"x\" takes 3 values"},
        {"graph A\n  input 1 x int 0.5\nend\n", 2, "integer input \"x\" takes whole numbers"},
        {"graph A\n  input 1 x vector 0\nend\n", 2, "unknown input type \"vector\""},
        {"graph A\n  input 1 x float nan\nend\n", 2, "bad value \"nan\""},
        {"graph A\n  fill 1 1 1 1\nend\n", 2, "layer outside an output"},
        {"graph A\n  output 1 o\nend\n", 3, "output \"o\" has no layer"},
        {"graph A\n  output 1 o\n  checker 4 1 1 1 1 0 0 0\nend\n", 3, "checker takes 9 values"},
        {"graph A\n  output 1 o\n  gradient diagonal 1 1 1 1 0 0 0 1\nend\n", 3,
         "gradient takes horizontal or vertical first"},
        {"graph A\n  output 1 o\n\n  fill @size 1 1 1\nend\n", 4, "unknown input \"size\""},
        {"graph A\n  input 2 size float2 1 1\n  output 1 o\n  fill @size.2 1 1 1\nend\n", 4,
         "input \"size\" has no component 2"},
        {"graph A\n  output 1 o\n  fill @size.7 1 1 1\nend\n", 3, "bad component in \"@size.7\""},
        {"blend 1\n", 1, "unknown statement \"blend\""},
        {"graph A\n  input 2 p image\n  output 1 o\n  image 1\nend\n", 4, "image takes an image input"},
        {"graph A\n  input 2 p image\n  output 1 o\n  image @p @p\nend\n", 4, "image takes 1 values"},
        {"graph A\n  input 2 p image 0\nend\n", 2, "input \"p\" takes 0 values"},
    };
    for (const Case& c : cases)
    {
        Package package;
        PackageError error;
        // The text is printed with each failure, as the loop would otherwise not tell which case
        // broke.
        EXPECT_FALSE(ParsePackage(c.text, package, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.text, c.message) << c.text;
    }
}

TEST(TexkitPackage, AnImageInputAndItsLayerAreReadAndWrittenBack)
{
    // An image input stands without a value, unlike the number types; the table of refused texts
    // has the case where one is given.
    const char* const text = "graph Framed\n"
                             "  input 4 picture image\n"
                             "  output 12 framed\n"
                             "    image @picture\n"
                             "    fill 1 1 1 0.5\n"
                             "end\n";
    Package package;
    PackageError error;
    ASSERT_TRUE(ParsePackage(text, package, error)) << error.line << ": " << error.text;
    const Graph& graph = package.graphs.at(0);
    EXPECT_EQ(graph.inputs.at(0).type, kInputImage);
    const Layer& image = graph.outputs.at(0).layers.at(0);
    EXPECT_EQ(image.kind, LayerKind::Image);
    // Checked with an assertion that ends the test, because the next line indexes the operand.
    ASSERT_EQ(image.operands.size(), 1u);
    EXPECT_EQ(image.operands[0].input, "picture");

    const std::string written = WritePackage(package);
    Package again;
    ASSERT_TRUE(ParsePackage(written, again, error)) << error.line << ": " << error.text << "\n" << written;
    // The type and kind are checked on the second package as well, because two written texts could
    // agree with each other and still both have lost the image.
    EXPECT_EQ(again.graphs.at(0).inputs.at(0).type, kInputImage);
    EXPECT_EQ(again.graphs.at(0).outputs.at(0).layers.at(0).kind, LayerKind::Image);
    EXPECT_EQ(WritePackage(again), written);
}
