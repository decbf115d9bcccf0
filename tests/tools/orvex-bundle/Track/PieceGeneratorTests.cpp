/*
 * Expands templates and the piece lines that use them with ExpandPieceText, then checks the ids,
 * names, references and resource paths of the objects, or the exact place an error names. The
 * expansion adds to the ContentDescription it is given and reports through BuildMessages, so the
 * tests look at the errors before they index the objects. The last test writes the same kind of
 * text into a content folder and lets the tool's own check judge the generated objects.
 */
#include "tests/support/ContentBundle.h"
#include "tools/orvex-bundle/PieceGenerator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kRoadTemplate = R"(into "resources.assets" ids 80000
template road
object GameObject ~0 resource "Track/$name"
  m_Name: "$name"
  m_Component: [{first: @Transform, second: &~1}]
object Transform ~1
  m_GameObject: &~0
end
)";

TEST(PieceGeneratorTest, EachPieceLineBecomesItsTemplatesObjectsOnFreshIds)
{
    ContentDescription content;
    // The data file is already there under the name the template text gives, so the expansion has
    // to join it rather than add a second one.
    content.files.push_back(FileDescription{"resources.assets", "", {}, {"resources.assets.objects", 1}});
    BuildMessages messages;
    ExpandPieceText(std::string(kRoadTemplate) + "road name=Straight24\nroad name=\"Bend 90\"  # a comment\n",
                    "track.pieces", content, messages);
    ASSERT_THAT(messages.errors, ElementsAre());
    ASSERT_EQ(content.files.size(), 1u) << "the objects join the named data file";
    const std::vector<ObjectDescription>& objects = content.files[0].objects;
    ASSERT_EQ(objects.size(), 4u);
    // Each piece takes two ids: Straight24 gets 80000 and 80001, Bend 90 gets 80002 and 80003.
    EXPECT_EQ(objects[0].localID, 80000);
    EXPECT_EQ(objects[0].resourcePath, "Track/Straight24");
    EXPECT_EQ(objects[1].localID, 80001);
    // "&~0" in the Transform has become the id of its own piece's GameObject.
    EXPECT_EQ(objects[1].fields[0].value.localID, 80000);
    EXPECT_EQ(objects[2].localID, 80002);
    EXPECT_EQ(objects[2].resourcePath, "Track/Bend 90");
    // The quotes around the value only keep its blank together; they do not become part of the
    // name.
    EXPECT_EQ(objects[2].fields[0].value.text, "Bend 90");
    EXPECT_EQ(objects[3].place.line, 10) << "later errors point at the piece's line";
}

// A conditional line is written for the pieces that switch it on (or, with
// "?!", off); both kinds of piece take the template's ids.
TEST(PieceGeneratorTest, ConditionalLinesFollowTheirPiecesSwitch)
{
    ContentDescription content;
    BuildMessages messages;
    // The "?!fog" and "?fog" lines exclude each other, so a piece gets m_Component once. The
    // template uses "~0" to "~2", which reserves three ids per piece even where the third object
    // is left out.
    ExpandPieceText("into \"a\" ids 10\n"
                    "template t\n"
                    "object GameObject ~0\n"
                    "?!fog   m_Component: [{first: @Transform, second: &~1}]\n"
                    "?fog   m_Component: [{first: @Transform, second: &~1}, {first: @MonoBehaviour, second: &~2}]\n"
                    "object Transform ~1\n"
                    "  m_GameObject: &~0\n"
                    "?fog object MonoBehaviour ~2\n"
                    "?fog   m_GameObject: &~0\n"
                    "end\n"
                    "t fog=no\n"
                    "t fog=yes\n",
                    "track.pieces", content, messages);
    ASSERT_THAT(messages.errors, ElementsAre());
    ASSERT_EQ(content.files.size(), 1u);
    const std::vector<ObjectDescription>& objects = content.files[0].objects;
    // Two objects without fog and three with it. The first piece holds 10 to 12 but writes only 10
    // and 11; the second writes 13, 14 and 15.
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_EQ(objects[0].localID, 10);
    EXPECT_EQ(objects[0].fields[0].value.elements.size(), 1u) << "the piece without fog lists one component";
    EXPECT_EQ(objects[1].localID, 11);
    EXPECT_EQ(objects[2].localID, 13) << "the next piece starts past the unwritten id";
    EXPECT_EQ(objects[2].fields[0].value.elements.size(), 2u);
    EXPECT_EQ(objects[4].localID, 15);
    // The conditional MonoBehaviour points at 13, the GameObject of its own piece, and not at 10.
    EXPECT_EQ(objects[4].fields[0].value.localID, 13);
}

TEST(PieceGeneratorTest, FaultsNameTheFileAndTheLine)
{
    // Faults of the template's form, such as a lone "$" or a missing object, are reported at its
    // end line. A malformed line shows up only when a piece uses the template, so that message
    // names the piece's line first and the template's line second. A quote or backslash is refused
    // in a value because it could end the quoted text it is filled into, and the rest would then
    // read as further fields.
    const struct
    {
        std::string text;
        std::string error;
    } cases[] = {
        {"road name=x\n", "track.pieces:1: no template road"},
        {"template road\nobject GameObject ~0\nend\nroad\n", "track.pieces:4: no data file yet"},
        {std::string(kRoadTemplate) + "road\n", "track.pieces:9: road needs name="},
        {std::string(kRoadTemplate) + "road name=a colour=red\n",
         "track.pieces:9: road has no parameter colour"},
        {std::string(kRoadTemplate) + "road name=\"a\\\"\n",
         "track.pieces:9: the value of name may not hold"},
        {std::string(kRoadTemplate) + "road name=a\" m_Tag: 1\n",
         "track.pieces:9: the value of name may not hold"},
        {std::string(kRoadTemplate) + "road name=a name=b\n", "track.pieces:9: name is given twice"},
        {std::string(kRoadTemplate) + "road name=\"open\n", "track.pieces:9: unterminated quoted value"},
        {"into \"a\" ids 1\ntemplate t\nobject GameObject ~0\n  m_Name = 3\nend\nt\n",
         "track.pieces:6: template line 4: malformed line"},
        {"into \"a\" ids 1\ntemplate t\n  m_Name: \"$\"\nend\n",
         "track.pieces:4: '$' must start a parameter name"},
        {"into \"a\" ids 1\ntemplate t\nobject GameObject ~0\n  m_Name: \"$$\"\nend\nt\n",
         "track.pieces:6: template t has faults"},
        {"into \"a\" ids 1\ntemplate t\n  m_Name: \"x\"\nend\n",
         "track.pieces:4: a template needs at least one object"},
        {"into \"a\" ids 1\ntemplate t\nobject GameObject ~0\n", "track.pieces:3: a template is not closed"},
        {"into \"a\" ids 0\n", "track.pieces:1: expected: into"},
        {"into \"a\" ids 1099511627776\ntemplate t\nobject GameObject ~0\nend\nt\n",
         "track.pieces:5: the pieces run out of local ids"},
        {"into \"a\" ids 1\ntemplate t\nscene \"x\"\nobject GameObject ~0\nend\nt\n",
         "track.pieces:6: a piece cannot name a scene"},
        {"into \"a\" ids 1\ntemplate t\nobject GameObject ~0\n?fog  m_Name: \"x\"\nend\nt\n",
         "track.pieces:6: t needs fog="},
        {"into \"a\" ids 1\ntemplate t\nobject GameObject ~0\n?fog  m_Name: \"x\"\nend\nt fog=1\n",
         "track.pieces:6: fog= takes yes or no"},
        {"into \"a\" ids 1\ntemplate t\nobject GameObject ~0\n?  m_Name: \"x\"\nend\n",
         "track.pieces:5: '?' must start a condition"},
        {"into \"a\" ids 1\ntemplate t\nobject GameObject ~0\n?fog  m_Name = 3\nend\nt fog=yes\n",
         "track.pieces:6: template line 4: malformed line"},
    };
    for (const auto& c : cases)
    {
        ContentDescription content;
        BuildMessages messages;
        ExpandPieceText(c.text, "track.pieces", content, messages);
        // Further errors may stand beside the expected one, and the expected text may be just a
        // part of its message.
        EXPECT_THAT(messages.errors, Contains(HasSubstr(c.error))) << c.text;
    }
}

// A piece claiming a show rule is found by every variant path the rule gives
// it, on its first object with a resource path; the claim's words are no
// template parameters.
TEST(PieceGeneratorTest, AClaimingPieceIsFoundByItsVariantsPathsToo)
{
    ContentDescription content;
    BuildMessages messages;
    // The rule's id=55 and the piece's env=0 both end up in the alias Track/Env0/t0_55a. With
    // variants= the names are given directly and are appended to the piece's own path, one alias
    // for each word.
    ExpandPieceText(std::string(kRoadTemplate) +
                        "show switch id=55\nshow plain\n"
                        "road name=Switch0 env=0 shows=switch\nroad name=Special variants=\"ts_281a ts_69a\"\n",
                    "track.pieces", content, messages);
    ASSERT_THAT(messages.errors, ElementsAre());
    const std::vector<ObjectDescription>& objects = content.files[0].objects;
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_THAT(objects[0].resourceAliases, ElementsAre("Track/Env0/t0_55a"));
    // The Transform has no resource path, so the aliases stay with the GameObject before it.
    EXPECT_THAT(objects[1].resourceAliases, ElementsAre());
    EXPECT_THAT(objects[2].resourceAliases, ElementsAre("Track/Special/ts_281a", "Track/Special/ts_69a"));

    // A separate run whose template lacks a resource path: the claim has nothing to attach its
    // variants to, and that has to be the only error.
    ContentDescription unnamed;
    BuildMessages refused;
    ExpandPieceText("into \"a\" ids 1\ntemplate t\nobject GameObject ~0\nend\nshow plain\nt env=1 shows=plain\n",
                    "track.pieces", unnamed, refused);
    EXPECT_THAT(refused.errors,
                ElementsAre("track.pieces:6: the piece shows variants but its template has no resource path"));
}

// The program expands ".pieces" files anywhere in the content folder, and its
// checks then see the generated objects as any others.
TEST(PieceGeneratorTest, TheBuilderChecksAndBuildsGeneratedPieces)
{
    TestContent content;
    content.Write("globalgamemanagers.objects", "object BuildSettings 11\nobject ResourceManager 13\n");
    content.Write("road.mesh", "track-straight 12.5\n");
    content.Write("resources.assets.objects", "object Shader 2 resource \"Shaders/None\"\n");
    // A straight piece takes four ids, so the two pieces cover 5000 to 5007. The template named
    // broken has a field its class does not know, but no piece uses it yet.
    const std::string pieces = R"(into "resources.assets" ids 5000
template straight
object GameObject ~0 resource "Track/$name"
  m_Name: "$name"
  m_IsActive: true
  m_Component: [{first: @Transform, second: &~1}, {first: @MeshFilter, second: &~2}]
object Transform ~1
  m_GameObject: &~0
object MeshFilter ~2
  m_GameObject: &~0
  m_Mesh: &~3
object Mesh ~3 from "$mesh"
  m_Name: "$name"
end
template broken
object GameObject ~0
  m_Nope: 1
end
straight name=Straight mesh="road.mesh"
straight name=Other mesh="road.mesh"
)";
    content.Write("track.pieces", pieces);
    // Passes although the broken template is in the text, since a template yields no objects until
    // a piece uses it.
    const ToolRun good = content.Check();
    EXPECT_EQ(good.status, 0) << good.errors;

    // Overwrites the file with one more piece line, the 21st, which turns the unknown field into a
    // real object.
    content.Write("track.pieces", pieces + "broken\n");
    const ToolRun bad = content.Check();
    EXPECT_NE(bad.status, 0);
    EXPECT_THAT(bad.errors, HasSubstr("track.pieces:21: unknown field 'm_Nope'"));
}
} // namespace
