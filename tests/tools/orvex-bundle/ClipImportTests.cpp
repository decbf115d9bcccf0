/*
 * Imports a small clip text through the importer found for its path and checks what lands in the
 * AnimationClip, then hands the same importer an object of the wrong class.
 */
#include "Runtime/Animation/AnimationClassList.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "tests/support/ObjectTablesFixture.h"
#include "tests/support/TemporaryHome.h"
#include "tools/orvex-bundle/Importers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
class ClipImport : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterAnimationClasses(); }

    TemporaryFolder m_Folder;
};
} // namespace

TEST_F(ClipImport, ClipFilesFillAnimationClipsBySuffix)
{
    // FindImporter below depends on this registration, so it comes first.
    RegisterBundleImporters();
    const std::string path = m_Folder.Path() + "/spin.clip";
    std::ofstream(path) << "wrap Repeat\ncurve rotation \"\"\nkey 0 0 0 0 1\nevent 0 OnTurn\n";
    // The folder differs from the one the file was written to, since the lookup goes by the
    // suffix.
    const ImportFunction import = FindImporter("animations/spin.clip");
    ASSERT_NE(import, nullptr);

    AnimationClip* clip = Make<AnimationClip>();
    std::ostringstream messages;
    ASSERT_TRUE(import(path, *clip, messages)) << messages.str();
    EXPECT_TRUE(clip->m_Legacy);
    EXPECT_EQ(clip->m_RotationCurves.size(), 1u);
    EXPECT_EQ(clip->m_Events[0].functionName, "OnTurn");

    GameObject* other = Make<GameObject>();
    EXPECT_FALSE(import(path, *other, messages));
    EXPECT_NE(messages.str().find(path + ":0: a clip description imports only into an AnimationClip, not a "
                                         "GameObject\n"),
              std::string::npos)
        << messages.str();
}
