#include "tests/support/HierarchyTestFixture.h"

#include <algorithm>

namespace
{
bool Listed(const Scene* scene)
{
    const dynamic_array<Scene*>& scenes = GetRuntimeSceneManager().GetScenes();
    return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
}
} // namespace

using SceneMergeIntoItselfTest = HierarchyTest;

// Another loaded scene is present, so nothing stops the source from being
// unloaded: a scene merged into itself must still keep every object.
TEST_F(SceneMergeIntoItselfTest, ASceneMergedIntoItselfKeepsItsObjectsAndItsRecord)
{
    GetRuntimeSceneManager().CreateEmptyScene();
    Transform& root = MakeTransform("Root");
    Transform& child = MakeTransform("Child", &root);
    const int32_t rootID = root.GetInstanceID();
    const int32_t childID = child.GetInstanceID();

    GetRuntimeSceneManager().MergeScenes(m_Scene, m_Scene);

    ASSERT_EQ(FindLiveObject(rootID), &root);
    ASSERT_EQ(FindLiveObject(childID), &child);
    ASSERT_TRUE(Listed(m_Scene));
    EXPECT_EQ(root.GetOwningScene(), m_Scene);
    EXPECT_EQ(m_Scene->GetRootCount(), 1u);
    EXPECT_EQ(GetRuntimeSceneManager().GetActiveScene(), m_Scene);
}
