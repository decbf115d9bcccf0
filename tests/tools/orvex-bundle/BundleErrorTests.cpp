// Bad content is reported with the description's file and line, and nothing
// is written.
#include "tests/support/ContentBundle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace
{
using ::testing::HasSubstr;

constexpr const char* kBuildSettings = "object BuildSettings 11\n";

TEST(BundleErrors, EveryFaultNamesFileAndLineAndFailsCheckAndBuild)
{
    const std::string deep = "object GameObject 1\n  m_Component: " + std::string(100000, '[') + "\n";
    const struct
    {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::string error;
    } cases[] = {
        {"unknown class", {{"things.objects", "object Nope 1\n"}}, "things.objects:1: unknown class 'Nope'"},
        {"abstract class", {{"things.objects", "object Object 1\n"}}, "things.objects:1: class 'Object' is abstract"},
        {"unknown field",
         {{"things.objects", "object GameObject 1\n  m_Nope: 3\n"}},
         "things.objects:2: unknown field 'm_Nope' of GameObject"},
        {"a script's field without its script",
         {{"things.objects", "object MonoBehaviour 1\n  text: \"hello\"\n"}},
         "things.objects:2: unknown field 'text' of MonoBehaviour"},
        {"unknown member of a structure",
         {{"things.objects", "object Transform 1\n  m_LocalPosition: {x: 1, w: 2}\n"}},
         "things.objects:2: unknown field 'w' in 'm_LocalPosition' (Vector3f)"},
        {"reference to a missing object",
         {{"things.objects", "object Transform 1\n  m_GameObject: &7\n"}},
         "things.objects:2: bad reference: things has no object 7"},
        {"reference to a missing file",
         {{"things.objects", "object Transform 1\n  m_GameObject: &elsewhere:1\n"}},
         "things.objects:2: bad reference: the content describes no file 'elsewhere'"},
        {"malformed line",
         {{"things.objects", "object GameObject 1\n  m_Name = \"x\"\n"}},
         "things.objects:2: malformed line: expected 'name: value'"},
        {"malformed object line", {{"things.objects", "object GameObject\n"}}, "things.objects:1: an object is declared as"},
        {"local id past 64 bits",
         {{"things.objects", "object GameObject 99999999999999999999\n"}},
         "things.objects:1: an object is declared as"},
        {"reference past 64 bits",
         {{"things.objects", "object Transform 1\n  m_GameObject: &99999999999999999999\n"}},
         "things.objects:2: a reference needs a local id"},
        {"unterminated string",
         {{"things.objects", "object GameObject 1\n  m_Name: \"x\n"}},
         "things.objects:2: the string has no closing quote"},
        {"text after the value",
         {{"things.objects", "object GameObject 1\n  m_Tag: 5 6\n"}},
         "things.objects:2: unexpected text after the value"},
        {"a value nested 100,000 deep", {{"things.objects", deep}}, "things.objects:2: the value is nested too deeply"},
        {"wrong kind of value",
         {{"things.objects", "object GameObject 1\n  m_Name: 5\n"}},
         "things.objects:2: 'm_Name' takes a quoted string"},
        {"number out of range",
         {{"things.objects", "object GameObject 1\n  m_Tag: 70000\n"}},
         "things.objects:2: '70000' is out of range for 'm_Tag' (UInt16)"},
        {"integer past 64 bits",
         {{"things.objects", "object GameObject 1\n  m_Tag: 99999999999999999999\n"}},
         "things.objects:2: '99999999999999999999' is out of range for 'm_Tag' (UInt16)"},
        {"negative number for an unsigned field",
         {{"things.objects", "object GameObject 1\n  m_Tag: -1\n"}},
         "things.objects:2: '-1' is out of range for 'm_Tag' (UInt16)"},
        {"finite number too large for a float",
         {{"things.objects", "object Transform 1\n  m_LocalPosition: {x: 1e300}\n"}},
         "things.objects:2: '1e300' is out of range for 'x' (float)"},
        {"finite number too large for any float",
         {{"things.objects", "object Transform 1\n  m_LocalPosition: {z: -1e5000}\n"}},
         "things.objects:2: '-1e5000' is out of range for 'z' (float)"},
        {"number too small for a float, which would be stored as zero",
         {{"things.objects", "object Transform 1\n  m_LocalPosition: {x: 1e-50}\n"}},
         "things.objects:2: '1e-50' is out of range for 'x' (float)"},
        {"infinity", {{"things.objects", "object Transform 1\n  m_LocalPosition.y: -inf\n"}},
         "things.objects:2: '-inf' is no value for 'y' (float)"},
        {"not a number",
         {{"things.objects", "object GameObject 1\n  m_Tag: 5x\n"}},
         "things.objects:2: '5x' is no value for 'm_Tag' (UInt16)"},
        {"a data file named after the player data archive",
         {{"data.orvex3d.objects", "object GameObject 1\n"}},
         "data.orvex3d.objects:0: no data file may be named data.orvex3d, the name of the player data archive"},
        {"unknown class as a value",
         {{"things.objects", "object GameObject 1\n  m_Component: [{first: @Nope, second: null}]\n"}},
         "things.objects:2: unknown class 'Nope'"},
        {"local id used twice",
         {{"things.objects", "object GameObject 1\nobject Transform 1\n"}},
         "things.objects:2: local id 1 is used twice (first on line 1)"},
        {"field before any object", {{"things.objects", "m_Name: \"x\"\n"}}, "things.objects:1: a field before any object"},
        {"manager at another slot",
         {{"globalgamemanagers.objects", "object BuildSettings 3\n"}},
         "globalgamemanagers.objects:1: BuildSettings is manager 10 and belongs at local id 11"},
        {"preload slot taken",
         {{"globalgamemanagers.assets.objects", "object MonoScript 1\n"}},
         "globalgamemanagers.assets.objects:1: local id 1 of globalgamemanagers.assets holds the preload data"},
        {"level without a scene path",
         {{"globalgamemanagers.objects", kBuildSettings}, {"level0.objects", "object GameObject 1\n"}},
         "level0.objects:1: level0 needs the scene's path"},
        {"scene path outside a level",
         {{"things.objects", "scene \"Assets/A.orvex\"\n"}},
         "things.objects:1: only level files (level0, level1, ...) name a scene"},
        {"level without the one before",
         {{"globalgamemanagers.objects", kBuildSettings},
          {"level0.objects", "scene \"Assets/A.orvex\"\n"},
          {"level2.objects", "scene \"Assets/C.orvex\"\n"}},
         "level2.objects:1: level2 has no level1 before it"},
        {"levels without build settings",
         {{"level0.objects", "scene \"Assets/A.orvex\"\n"}},
         "level0.objects:1: the levels need a BuildSettings in globalgamemanagers"},
        {"two objects under one resource path",
         {{"globalgamemanagers.objects", "object ResourceManager 13\n"},
          {"things.objects", "object GameObject 1 resource \"prefabs/hero\"\nobject GameObject 2 resource \"Prefabs/Hero\"\n"}},
         "things.objects:2: the resource path \"prefabs/hero\" also finds the object of line 1"},
        {"resource without a resource manager",
         {{"things.objects", "object GameObject 1 resource \"prefabs/hero\"\n"}},
         "things.objects:1: resources need a ResourceManager in globalgamemanagers"},
        {"import from outside the content folder",
         {{"things.objects", "object Shader 1 from \"../outside.shader\"\n"}},
         "things.objects:1: 'from' names a file inside the content folder"},
        {"import without an importer",
         {{"things.objects", "object Shader 1 from \"picture.xyz\"\n"}},
         "things.objects:1: no importer reads 'picture.xyz'"},
        {"a shape the mesh generator does not make",
         {{"things.objects", "object Mesh 1 from \"shape.mesh\"\n"}, {"shape.mesh", "# a comment\ntorus 3\n"}},
         "shape.mesh:2: not a shape: \"torus 3\""},
        {"a shape with a parameter too many",
         {{"things.objects", "object Mesh 1 from \"shape.mesh\"\n"}, {"shape.mesh", "cube 2\n"}},
         "shape.mesh:1: not a shape: \"cube 2\""},
        {"a shape with a parameter that is no number",
         {{"things.objects", "object Mesh 1 from \"shape.mesh\"\n"}, {"shape.mesh", "plane ten\n"}},
         "shape.mesh:1: not a shape: \"plane ten\""},
        {"a mesh description without a shape",
         {{"things.objects", "object Mesh 1 from \"shape.mesh\"\n"}, {"shape.mesh", "# nothing\n"}},
         "shape.mesh:0: names no shape"},
        {"a mesh description into another class",
         {{"things.objects", "object Texture2D 1 from \"shape.mesh\"\n"}, {"shape.mesh", "cube\n"}},
         "shape.mesh:0: a mesh description imports only into a Mesh, not a Texture2D"},
        {"a texture the generator does not make",
         {{"things.objects", "object Texture2D 1 from \"fade.texture\"\n"}, {"fade.texture", "\nstripes 4\n"}},
         "fade.texture:2: not a texture: \"stripes 4\""},
        {"a generated texture too large",
         {{"things.objects", "object Texture2D 1 from \"fade.texture\"\n"}, {"fade.texture", "radial 4096\n"}},
         "fade.texture:1: not a texture: \"radial 4096\""},
        {"a word after a texture that is not \"streamed\"",
         {{"things.objects", "object Texture2D 1 from \"fade.texture\"\n"}, {"fade.texture", "radial 4 streamed x\n"}},
         "fade.texture:1: not a texture: \"radial 4 streamed x\""},
        {"a generated texture of no size",
         {{"things.objects", "object Texture2D 1 from \"fade.texture\"\n"}, {"fade.texture", "falloff 0\n"}},
         "fade.texture:1: not a texture"},
        {"a texture description without a texture",
         {{"things.objects", "object Texture2D 1 from \"fade.texture\"\n"}, {"fade.texture", "# nothing\n"}},
         "fade.texture:0: names no texture"},
        {"a texture description into another class",
         {{"things.objects", "object Mesh 1 from \"fade.texture\"\n"}, {"fade.texture", "falloff 4\n"}},
         "fade.texture:0: a texture description imports only into a Texture2D, not a Mesh"},
        {"a font family nothing installs",
         {{"things.objects", "object Font 1 from \"odd.font\"\n"}, {"odd.font", "# a comment\nNo Such Family\n"}},
         "odd.font:2: no installed font of the family \"No Such Family\""},
        {"a font description without a family",
         {{"things.objects", "object Font 1 from \"odd.font\"\n"}, {"odd.font", "# nothing\n"}},
         "odd.font:0: names no font family"},
        {"a font description into another class",
         {{"things.objects", "object Mesh 1 from \"odd.font\"\n"}, {"odd.font", "DejaVu Sans\n"}},
         "odd.font:0: a font description imports only into a Font, not a Mesh"},
        {"shader text that does not parse",
         {{"things.objects", "object Shader 1 from \"broken.shader\"\n"}, {"broken.shader", "Shader \"X\" {\n  Sub\n"}},
         "broken.shader:"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const TestContent content;
        for (const auto& [name, text] : c.files)
            content.Write(name, text);
        const ToolRun check = content.Check();
        EXPECT_EQ(check.status, 1);
        EXPECT_THAT(check.errors, HasSubstr(c.error));
        TemporaryFolder data;
        const ToolRun build = content.Build(data / "Data");
        EXPECT_EQ(build.status, 1);
        EXPECT_THAT(build.errors, HasSubstr(c.error));
        EXPECT_FALSE(std::filesystem::exists(data / "Data"));
    }
}

TEST(BundleErrors, UsageErrorsExitWithStatusTwo)
{
    TemporaryFolder folder;
    EXPECT_EQ(RunToolProgram(ORVEX_BUNDLE_TOOL, {}, folder / "e").status, 2);
    EXPECT_EQ(RunToolProgram(ORVEX_BUNDLE_TOOL, {"check"}, folder / "e").status, 2);
    EXPECT_EQ(RunToolProgram(ORVEX_BUNDLE_TOOL, {"build", folder.Path()}, folder / "e").status, 2);
    EXPECT_EQ(RunToolProgram(ORVEX_BUNDLE_TOOL, {"build", folder.Path(), folder / "d", "--zip"}, folder / "e").status, 2);
    EXPECT_EQ(RunToolProgram(ORVEX_BUNDLE_TOOL, {"pack"}, folder / "e").status, 2);
    // Data files written among the descriptions could replace one of them.
    const ToolRun intoContent = RunToolProgram(ORVEX_BUNDLE_TOOL, {"build", folder.Path(), folder / "."}, folder / "e");
    EXPECT_EQ(intoContent.status, 2);
    EXPECT_THAT(intoContent.errors, HasSubstr("the data folder must not be the content folder"));
}
} // namespace
