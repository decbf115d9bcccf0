// level0's spawn pool after the scene loaded in this process: its configured
// prefab pool preloaded three instances of the pooled cube under the pool's
// group, inactive (so no probe of the demo sees them), numbered after their
// clone name. Part of DemoInProcess's one player.
#include "tests/content/DemoInProcess.h"

#include "scriptlibs/pool/PoolManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using brisol::Ref;

TEST_F(DemoInProcess, TheScenesSpawnPoolHoldsThreeInactiveNumberedInstancesUnderItsGroup)
{
    Ref<ScriptLibs::SpawnPool> pool;
    ASSERT_TRUE((*ScriptLibs::PoolManager::Pools)->TryGetValue(brisol::NewStringFromUTF8("Shapes"), pool));
    Ref<OrvexEngine::Transform> group = pool->get_group();
    ASSERT_TRUE(group);
    ASSERT_EQ(group->get_childCount(), 3);
    std::vector<std::string> names;
    for (int32_t index = 0; index < group->get_childCount(); ++index)
    {
        Ref<OrvexEngine::Transform> instance = group->GetChild(index);
        names.push_back(brisol::StringToUTF8(instance->get_name().Get()));
        EXPECT_FALSE(instance->get_gameObject()->get_activeSelf()) << names.back();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"PooledCube(Clone)001", "PooledCube(Clone)002",
                                               "PooledCube(Clone)003"}));
    Ref<ScriptLibs::PrefabPool> prefabPool = pool->prefabPools->get_Item(0);
    EXPECT_EQ(prefabPool->despawnedInstances->get_Count(), 3);
    EXPECT_EQ(pool->get_Spawned()->get_Count(), 0);
}

} // namespace
