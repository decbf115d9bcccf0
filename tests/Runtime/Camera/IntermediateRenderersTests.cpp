/*
 * Checks that the list owns the renderers added to it: Truncate deletes those from a given node
 * on, and destroying the list deletes the rest. Each renderer writes its id to a vector when it
 * dies, so the vector shows what was deleted and in which order.
 */
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/IntermediateRenderers.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Records which renderers were deleted.
class OneFrameRenderer : public BaseRenderer
{
public:
    OneFrameRenderer(int id, std::vector<int>& deleted) : BaseRenderer(20), m_Id(id), m_Deleted(deleted) {}
    ~OneFrameRenderer() override { m_Deleted.push_back(m_Id); }
    void Render(int32_t, const BindingSlotSet&) override {}
    int32_t GetLayer() const override { return 0; }
    int32_t GetMaterialCount() const override { return 0; }
    int32_t GetMaterial(int32_t) const override { return 0; }
    void UpdateTransformInfo() override {}

private:
    int m_Id;
    std::vector<int>& m_Deleted;
};

TEST(IntermediateRenderers, TruncatingDeletesTheRenderersFromThatNodeOn)
{
    // Declared outside the inner scope because the renderers hold a reference to it and write to
    // it when the list dies.
    std::vector<int> deleted;
    {
        IntermediateRenderers list(kMemRenderer);
        // The id also serves as the layer and as the x of the bounds' center, so the checks can
        // tell which node they read.
        for (int id = 0; id < 3; ++id)
            list.Add(new OneFrameRenderer(id, deleted), id, AABB(Vector3f(id, 0, 0), Vector3f(1, 1, 1)));
        ASSERT_EQ(list.GetCount(), 3u);
        EXPECT_EQ(list.GetBounds()[2].m_Center.x, 2.0f);
        list.Truncate(1);
        EXPECT_EQ(deleted, (std::vector<int>{1, 2}));
        EXPECT_EQ(list.GetCount(), 1u);
        EXPECT_EQ(list.GetNodes()[0].layer, 0);
        list.Truncate(5); // past the end: nothing
        EXPECT_EQ(list.GetCount(), 1u);
    }
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 0})) << "the list owns what is left";
}
} // namespace
