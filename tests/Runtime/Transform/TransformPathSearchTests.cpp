#include "tests/support/HierarchyTestFixture.h"

#include "Runtime/Threads/Thread.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::string Repeated(const char* step, int count)
{
    std::string path;
    for (int i = 0; i < count; ++i)
        path += step;
    return path;
}

struct Search
{
    const char* what;
    Transform* from;
    std::string path;
    Transform* expected;
    Transform* found = nullptr;
};

int32_t RunSearches(void* userData)
{
    for (Search& search : *static_cast<std::vector<Search>*>(userData))
        search.found = search.from->FindRelativeTransformWithPath(search.path, false);
    return 0;
}

using TransformPathSearchTest = HierarchyTest;

// Paths that climb or descend as far as the nesting limit of 2000 lets them,
// searched on a thread whose stack could not hold a frame per level.
TEST_F(TransformPathSearchTest, PathsAsDeepAsTheLimitFitAThreadsSmallStack)
{
    const std::vector<GameObject*> chain = MakeChain(2002);
    for (GameObject* level : chain)
        level->SetName("A");
    Transform& root = chain.front()->GetTransform();
    const auto at = [&chain](int level) { return &chain[static_cast<size_t>(level)]->GetTransform(); };
    // Active, so absolute searches find it, unlike the chain.
    Transform& top = MakeTransform("A");
    MakeTransform("A", &top);

    std::vector<Search> searches = {
        {"up 1999 levels", at(1999), Repeated("../", 1999), &root},
        {"up 1999 levels, the last without a slash", at(1999), Repeated("../", 1998) + "..", &root},
        {"up 2000 levels", at(2000), Repeated("../", 2000), nullptr},
        {"down 2000 levels", &root, Repeated("A/", 1999) + "A", at(2000)},
        {"down 2001 levels", &root, Repeated("A/", 2000) + "A", nullptr},
        {"down 1000, up 999", &root, Repeated("A/", 1000) + Repeated("../", 999), at(1)},
        // Each "//" starts a search of the rest from the active roots,
        // nested in the search before it.
        {"an absolute search nested", &top, "A//A", &top},
        {"1999 absolute searches nested", &top, "A" + Repeated("//A", 1999), &top},
        {"2000 absolute searches nested", &top, "A" + Repeated("//A", 2000), nullptr},
    };
    Thread thread;
    thread.SetName("PathSearch");
    ASSERT_TRUE(thread.Run(&RunSearches, &searches, 64 * 1024));
    thread.WaitForExit(false);
    for (const Search& search : searches)
        EXPECT_EQ(search.found, search.expected) << search.what;
}
} // namespace
