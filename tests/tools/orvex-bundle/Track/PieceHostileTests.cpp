// ".pieces" texts whose short lines stand for far more: a long template
// used again and again, or a long value filled in many times over. The
// expansion stops at its bound with one error instead of growing with the
// product of the two.
#include "tools/orvex-bundle/PieceGenerator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using ::testing::HasSubstr;
using ::testing::SizeIs;

std::string Repeated(const std::string& piece, size_t times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

size_t ObjectCount(const ContentDescription& content)
{
    size_t count = 0;
    for (const FileDescription& file : content.files)
        count += file.objects.size();
    return count;
}

TEST(PieceHostileTest, ExpansionFarBeyondTheInputStopsWithOneError)
{
    struct Case
    {
        const char* what;
        std::string text;
    };
    const std::string header = "into \"resources.assets\" ids 1\n";
    // 4 KiB of template used 10,000 times: 40 MiB from 40 KiB.
    const std::string longTemplate = header + "template t\nobject GameObject ~0\n  m_Name: \"" +
                                     std::string(4096, 'x') + "\"\nend\n" + Repeated("t\n", 10000);
    // A 64 KiB value filled in 1,000 times by one line of the template.
    const std::string manyFills = header + "template t\nobject GameObject ~0\n  m_Name: \"" +
                                  Repeated("$v", 1000) + "\"\nend\nt v=" + std::string(65536, 'y') + "\n";
    const Case cases[] = {{"a long template used often", longTemplate}, {"a long value filled often", manyFills}};
    for (const Case& c : cases)
    {
        ContentDescription content;
        BuildMessages messages;
        ExpandPieceText(c.text, "hostile.pieces", content, messages);
        EXPECT_THAT(messages.errors, SizeIs(1)) << c.what;
        if (!messages.errors.empty())
        {
            EXPECT_THAT(messages.errors[0], HasSubstr("hostile.pieces:")) << c.what;
        }
        EXPECT_THAT(messages.errors, testing::Contains(HasSubstr("expand past"))) << c.what;
        EXPECT_LT(ObjectCount(content), 10000u) << c.what;
    }
}
} // namespace
