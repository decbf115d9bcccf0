/*
 * Covers merging one scene into another: the roots move across in order with their subtrees, then
 * the source is unloaded if it can be, and the destination becomes active if the source was. The
 * tests fill the scenes, merge them, and then compare root lists and scene records. Whether an
 * object survived is decided by its instance ID, since a reference alone cannot tell.
 */
#include "tests/support/HierarchyTestFixture.h"

#include <algorithm>
#include <vector>

namespace
{
std::vector<Transform*> Roots(const Scene& scene)
{
    dynamic_array<Transform*> roots;
    scene.GetRootTransforms(roots);
    return std::vector<Transform*>(roots.begin(), roots.end());
}

bool Listed(const Scene* scene)
{
    // Compares the pointer without following it, so it also works for a scene that has been
    // unloaded.
    const dynamic_array<Scene*>& scenes = GetRuntimeSceneManager().GetScenes();
    return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
}

bool Alive(const Transform& transform, int32_t instanceID)
{
    // Uses nothing of the transform but its address, so the ID has to be taken before the merge,
    // while the object surely exists.
    return FindLiveObject(instanceID) == &transform;
}
} // namespace

class SceneMergeTest : public HierarchyTest
{
protected:
    // A root made in the active scene, moved into `scene`.
    Transform& MakeRootIn(Scene& scene, const char* name)
    {
        Transform& root = MakeTransform(name);
        // A new root is already in the active scene's root list and has to leave it before it can
        // join another.
        Scene::RemoveRootTransform(root);
        scene.AddRootTransform(root);
        return root;
    }
};

TEST_F(SceneMergeTest, EveryRootWithItsChildrenMovesAndTheEmptiedSourceGoes)
{
    Transform& kept = MakeTransform("Kept");
    Scene* source = GetRuntimeSceneManager().CreateEmptyScene();
    Transform& first = MakeRootIn(*source, "First");
    Transform& child = MakeTransform("Child", &first);
    Transform& grandchild = MakeTransform("Grandchild", &child);
    Transform& second = MakeRootIn(*source, "Second");
    const std::vector<std::pair<Transform*, int32_t>> moved = {
        {&first, first.GetInstanceID()},
        {&child, child.GetInstanceID()},
        {&grandchild, grandchild.GetInstanceID()},
        {&second, second.GetInstanceID()}};

    GetRuntimeSceneManager().MergeScenes(source, m_Scene);

    EXPECT_EQ(Roots(*m_Scene), (std::vector<Transform*>{&kept, &first, &second})) << "joined after, in order";
    EXPECT_EQ(first.GetOwningScene(), m_Scene);
    EXPECT_EQ(second.GetOwningScene(), m_Scene);
    for (const auto& [transform, instanceID] : moved)
        EXPECT_TRUE(Alive(*transform, instanceID)) << "unloading the source destroyed a moved object";
    EXPECT_EQ(grandchild.GetParent(), &child);
    EXPECT_EQ(child.GetParent(), &first);
    EXPECT_FALSE(Listed(source));
    EXPECT_EQ(GetRuntimeSceneManager().GetActiveScene(), m_Scene);
}

TEST_F(SceneMergeTest, MergingTheActiveSceneAwayActivatesTheDestination)
{
    // Creating a scene does not activate it, so the root made next lands in m_Scene, the source
    // here.
    Scene* destination = GetRuntimeSceneManager().CreateEmptyScene();
    Transform& root = MakeTransform("Root");
    const int32_t instanceID = root.GetInstanceID();

    GetRuntimeSceneManager().MergeScenes(m_Scene, destination);

    EXPECT_TRUE(Alive(root, instanceID));
    EXPECT_EQ(Roots(*destination), std::vector<Transform*>{&root});
    EXPECT_EQ(GetRuntimeSceneManager().GetActiveScene(), destination);
    EXPECT_FALSE(Listed(m_Scene));
}

TEST_F(SceneMergeTest, ASourceThatCannotUnloadKeepsItsRecordButNotItsRoots)
{
    Scene* loading = GetRuntimeSceneManager().CreateSceneRecord("Assets/Loading.orvex", "", 1);
    // This state is what keeps the scene from being unloaded; its root moves all the same.
    loading->loadState = kSceneLoading;
    Transform& root = MakeRootIn(*loading, "Root");

    GetRuntimeSceneManager().MergeScenes(loading, m_Scene);

    EXPECT_EQ(Roots(*m_Scene), std::vector<Transform*>{&root});
    EXPECT_EQ(loading->GetRootCount(), 0u);
    EXPECT_TRUE(Listed(loading)) << "a scene still loading is not unloaded";
}
