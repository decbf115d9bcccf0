#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/support/ObjectTablesFixture.h"
#include "tests/support/TemporaryHome.h"
#include "tools/orvex-bundle/Importers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
class AtlasImport : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterTextureClasses(); }

    TemporaryFolder m_Folder;
};
} // namespace

// The texture keeps its rows from the bottom: the description's top row is
// the texture's last.
TEST_F(AtlasImport, AtlasFilesGiveTexturesThePackedPixelsTopRowLast)
{
    RegisterBundleImporters();
    const std::string path = m_Folder.Path() + "/ui.atlas";
    std::ofstream(path) << "padding 0\ngradient bar 1 2 #FF0000FF #0000FFFF\n";
    const ImportFunction import = FindImporter("ui/ui.atlas");
    ASSERT_NE(import, nullptr);

    Texture2D* texture = Make<Texture2D>();
    std::ostringstream messages;
    ASSERT_TRUE(import(path, *texture, messages)) << messages.str();
    EXPECT_EQ(texture->GetDataWidth(), 2) << "squares and 2:1 textures only";
    EXPECT_EQ(texture->GetDataHeight(), 2);
    ImageReference pixels;
    ASSERT_TRUE(texture->GetWritableImageReference(pixels, 0, 0));
    EXPECT_EQ(pixels.GetRowPtr(1)[0], 255) << "the red top row";
    EXPECT_EQ(pixels.GetRowPtr(0)[2], 255) << "the blue bottom row";

    GameObject* other = Make<GameObject>();
    EXPECT_FALSE(import(path, *other, messages));
    EXPECT_NE(messages.str().find(path + ":0: an atlas imports only into a Texture2D, a UIAtlas or a UIBitmapFont, "
                                         "not a GameObject\n"),
              std::string::npos)
        << messages.str();

    std::ofstream(path) << "solid a 0 1 #FFFFFFFF\n";
    EXPECT_FALSE(import(path, *texture, messages));
    EXPECT_NE(messages.str().find(path + ":1: width 0 is outside"), std::string::npos) << messages.str();
}

// A font named by its family is rendered while the atlas is imported, so the
// content carries no glyph block of its own; an unknown family stops the
// import at its line.
TEST_F(AtlasImport, AFamilyFontIsRenderedAtImportAndAnUnknownFamilyNamesItsLine)
{
    RegisterBundleImporters();
    const std::string path = m_Folder.Path() + "/ui.atlas";
    std::ofstream(path) << "padding 1\nfont Sans family \"DejaVu Sans\" size 16 chars 65-90\n";
    const ImportFunction import = FindImporter("ui/ui.atlas");
    ASSERT_NE(import, nullptr);

    Texture2D* texture = Make<Texture2D>();
    std::ostringstream messages;
    ASSERT_TRUE(import(path, *texture, messages)) << messages.str();
    EXPECT_GE(texture->GetDataWidth(), 64) << "26 capitals at 16 pixels";
    ImageReference pixels;
    ASSERT_TRUE(texture->GetWritableImageReference(pixels, 0, 0));
    int inked = 0;
    for (int y = 0; y < texture->GetDataHeight(); ++y)
        for (int x = 0; x < texture->GetDataWidth(); ++x)
            inked += pixels.GetRowPtr(y)[x * 4 + 3] > 128 ? 1 : 0;
    EXPECT_GT(inked, 26 * 10) << "each capital leaves solid pixels";

    std::ofstream(path) << "padding 1\nfont Sans family \"No Such Family 7\" size 16 chars 65-90\n";
    EXPECT_FALSE(import(path, *texture, messages));
    EXPECT_NE(messages.str().find(path + ":2: no installed font of the family \"No Such Family 7\"\n"),
              std::string::npos)
        << messages.str();
}
