/*
 * Puts packages of a hundred thousand graphs or outputs through the reader, the engine and the
 * push-and-link path, a size at which comparing each new name with all earlier ones would mean
 * billions of comparisons. The texts are generated in memory, then either parsed directly or
 * handed to the engine held by the fixture. Expected error lines are computed from the shape of
 * the generated text, so a change to that shape moves them.
 */
#include "tests/platform/texkit/KitFixture.h"

#include "platform/texkit/KitPackage.h"

#include <string>

using namespace texkit;

namespace
{
constexpr int kMany = 100000;

// `count` graphs of one output each, every output selected unless it is a
// package to push; `last`, when given, is one more graph line at the very end.
std::string ManyGraphs(int count, const std::string& last = {}, bool selected = true)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text +=
            "graph g" + std::to_string(i) + "\noutput " + std::to_string(i + 1) + " o\nfill 1 1 1 1\nend\n";
    text += last;
    for (int i = 0; selected && i < count; ++i)
        text += "select " + std::to_string(i + 1) + "\n";
    return text;
}

class TexkitManyGraphs : public KitFixture
{
};
} // namespace

TEST_F(TexkitManyGraphs, AHundredThousandGraphsReadAndTheirLastDuplicateIsStillFound)
{
    Package package;
    PackageError error;
    ASSERT_TRUE(ParsePackage(ManyGraphs(kMany), package, error)) << error.line << ": " << error.text;
    EXPECT_EQ(package.graphs.size(), size_t(kMany));

    EXPECT_FALSE(ParsePackage(ManyGraphs(kMany, "graph g0\n"), package, error));
    // Four lines for each graph put the extra line at 4 * 100000 + 1 = 400001, ahead of the select
    // lines.
    EXPECT_EQ(error.line, 4 * kMany + 1);
    EXPECT_EQ(error.text, "graph \"g0\" defined twice");
}

TEST_F(TexkitManyGraphs, AGraphOfAHundredThousandOutputsReadsAndItsLastDuplicateIsStillFound)
{
    std::string text = "graph g\n";
    for (int i = 0; i < kMany; ++i)
        text += "output " + std::to_string(i + 1) + " o" + std::to_string(i) + "\nfill 1 1 1 1\n";
    Package package;
    PackageError error;
    ASSERT_TRUE(ParsePackage(text + "end\n", package, error)) << error.line << ": " << error.text;
    EXPECT_EQ(package.graphs[0].outputs.size(), size_t(kMany));

    // The identifier is a fresh one, so the clash can come only from the name o7, which the eighth
    // output already took.
    EXPECT_FALSE(ParsePackage(text + "output " + std::to_string(kMany + 1) + " o7\n", package, error));
    // One graph line, two lines for each output and then the duplicate give 1 + 200000 + 1 =
    // 200002.
    EXPECT_EQ(error.line, 2 * kMany + 2);
    EXPECT_EQ(error.text, "output \"o7\" defined twice");
}

TEST_F(TexkitManyGraphs, AHundredThousandSelectedOutputsMakeAnEngineThatComputesTheLast)
{
    const std::string text = ManyGraphs(kMany);
    ASSERT_EQ(EngineHandleInit(m_EngineContext, text.data(), text.size(), &m_Engine), kKitOk);
    // Output identifiers start at 1, so the last one equals the count itself.
    const uint32_t last = kMany;
    ASSERT_EQ(EngineHandlePushOutputs(m_Engine, kOutputsByIdentifier, &last, 1, 0), kKitOk);
    ASSERT_EQ(EngineHandleStart(m_Engine, 0), kKitOk);
    ASSERT_EQ(m_Outputs.size(), 1u);
    EXPECT_EQ(m_Outputs[0].result.output, last);
}

TEST_F(TexkitManyGraphs, AHundredThousandPushedGraphsLinkWholeWithAPushedCopyKeptApart)
{
    ASSERT_EQ(Push(ManyGraphs(kMany, {}, false)), kKitOk);
    ASSERT_EQ(Push("graph g0\noutput 1 o\nfill 1 1 1 1\nend\n"), kKitOk);
    // Identifier 1 already belongs to g0 of the first push, so the second push has to give its
    // output a new one.
    ASSERT_EQ(s_Renumberings.size(), 1u);
    const uint32_t copy = s_Renumberings[0].renumbered;
    LinkAndInit();
    Package linked;
    PackageError error;
    ASSERT_TRUE(ParsePackage(m_Linked, linked, error)) << error.line << ": " << error.text;
    EXPECT_EQ(linked.graphs.size(), size_t(kMany + 1));
    // The pushed texts carry no select lines, so these selections come from linking.
    EXPECT_EQ(linked.selected.size(), size_t(kMany + 1));
    ASSERT_NE(FindGraph(linked, "g0~2"), nullptr);
    EXPECT_EQ(FindGraph(linked, "g0~2")->outputs[0].id, copy);
    EXPECT_EQ(Compute(copy), kKitOk);
}
