/*
 * Runs a panel through frames and reads back the meshes it builds, to pin down how widgets are
 * merged, ordered, dropped and clipped. AddQuad places widgets that share one material, Frame lets
 * the panel rebuild, and QuadXs and Triangles then read the draw call's native mesh, where a quad
 * is recognised by its x position. The clipping test instead calls the panel's constraint methods
 * directly and checks the offsets they give.
 */
#include "tests/toolkit/WidgetFrameFixture.h"

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "platform/brisol/ClassLibrary.h"
#include "tests/support/LogCapture.h"
#include "toolkit/SpringPosition.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UIWidget.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace ToolkitPanels
{

// A widget of one unit quad in its own colour.
class QuadWidget : public Toolkit::UIWidget
{
    BRISOL_CLASS(QuadWidget, Toolkit::UIWidget)

public:
    void FillGeometry(Toolkit::GrowableList<OrvexEngine::Vector3>& vertices,
                      Toolkit::GrowableList<OrvexEngine::Vector2>& uvs,
                      Toolkit::GrowableList<OrvexEngine::Color32>& colors) override
    {
        // The quad spans x 0 to 1 and y -1 to 0, so it hangs from a top-left pivot. A corner at x
        // = 0 comes first, which lets QuadXs read a widget's x from its first vertex. The three
        // lists grow together so that one index serves position, uv and colour.
        for (const OrvexEngine::Vector3& corner :
             {OrvexEngine::Vector3(0.0f, -1.0f, 0.0f), OrvexEngine::Vector3(0.0f, 0.0f, 0.0f),
              OrvexEngine::Vector3(1.0f, 0.0f, 0.0f), OrvexEngine::Vector3(1.0f, -1.0f, 0.0f)})
        {
            vertices.Add(corner);
            uvs.Add(OrvexEngine::Vector2(0.0f, 0.0f));
            colors.Add(OrvexEngine::Color32(color));
        }
    }
};

BRISOL_REGISTER_NAMED(QuadWidget, "Bilm", "Game", "ToolkitQuadWidget")
void QuadWidget::Bind(brisol::ClassBuilder<QuadWidget>&) {}

} // namespace ToolkitPanels

namespace
{

using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;
using ::testing::ElementsAre;
using Toolkit::UIDrawCall;
using Toolkit::UIPanel;
using ToolkitPanels::QuadWidget;

constexpr double kFrameSeconds = 0.05;

class PanelOnTheLoop : public WidgetFrameFixture
{
protected:
    void RegisterTestClasses() override { brisol::RegisterClasses<QuadWidget>(); }

    Ref<QuadWidget> AddQuad(float x, int32_t depth)
    {
        Ref<GameObject> child = AddChild("quad");
        child->get_transform()->set_localPosition(Vector3(x, 0.0f, 0.0f));
        Ref<QuadWidget> widget = child->AddComponent<QuadWidget>();
        widget->set_pivot(Toolkit::Pivot::TopLeft);
        widget->set_depth(depth);
        widget->set_material(material);
        return widget;
    }
    // The x of each quad's first vertex in the draw call's mesh.
    static std::vector<float> QuadXs(const Ref<UIDrawCall>& drawCall)
    {
        const ::Mesh& mesh =
            *static_cast<::Mesh*>(ScriptingObjectGetNativePtr(drawCall->meshFilter->get_sharedMesh().Get()));
        // GetVertices fills a raw buffer, so the vector needs its full length beforehand.
        std::vector<Vector3f> positions(mesh.GetVertexCount());
        mesh.GetVertices(positions.data());
        std::vector<float> xs;
        // Each quad adds four vertices: with two quads, indices 0 and 4 are read.
        for (size_t index = 0; index < positions.size(); index += 4)
            xs.push_back(positions[index].x);
        return xs;
    }
    static std::vector<int32_t> Triangles(const Ref<UIDrawCall>& drawCall)
    {
        const ::Mesh& mesh =
            *static_cast<::Mesh*>(ScriptingObjectGetNativePtr(drawCall->meshFilter->get_sharedMesh().Get()));
        std::vector<int32_t> triangles;
        mesh.GetTriangles(triangles);
        return triangles;
    }
};

TEST_F(PanelOnTheLoop, OneMaterialIsOneDrawCallWithTheLowerDepthFirst)
{
    AddQuad(100.0f, 5);
    Ref<QuadWidget> front = AddQuad(200.0f, 2);
    Frame(kFrameSeconds);
    Frame(kFrameSeconds);
    ASSERT_EQ(panel->get_drawCalls()->count, 1);
    Ref<UIDrawCall> drawCall = panel->get_drawCalls()->get_Item(0);
    EXPECT_THAT(Triangles(drawCall), ElementsAre(0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4));
    EXPECT_THAT(QuadXs(drawCall), ElementsAre(200.0f, 100.0f)) << "the depth-2 widget's quad comes first";

    // The checks below reuse the reference taken above, so they also require the panel to refill
    // this draw call rather than put another in its place.
    front->set_alpha(0.0f);
    Frame(kFrameSeconds);
    EXPECT_THAT(QuadXs(drawCall), ElementsAre(100.0f)) << "a transparent widget drops out";
    front->set_alpha(1.0f);
    Frame(kFrameSeconds);
    EXPECT_THAT(QuadXs(drawCall), ElementsAre(200.0f, 100.0f));
}

TEST_F(PanelOnTheLoop, TheLastWidgetsRemovalDestroysTheDrawCall)
{
    Ref<QuadWidget> only = AddQuad(0.0f, 0);
    Frame(kFrameSeconds);
    ASSERT_EQ(panel->get_drawCalls()->count, 1);
    // Held across the removal: the variable itself is not cleared, so its conversion to bool
    // turning false at the end reports the destruction of the object.
    Ref<GameObject> drawCallObject = panel->get_drawCalls()->get_Item(0)->get_gameObject();
    OrvexEngine::Object::Destroy(only->get_gameObject());
    Frame(kFrameSeconds);
    Frame(kFrameSeconds);
    EXPECT_EQ(panel->get_drawCalls()->count, 0);
    EXPECT_FALSE(static_cast<bool>(drawCallObject));
}

TEST_F(PanelOnTheLoop, AWidgetOutsideThePanelsHierarchyIsRefused)
{
    LogCapture log;
    Ref<QuadWidget> own = root->AddComponent<QuadWidget>();
    own->set_material(material);
    EXPECT_THAT(log.TakeMessages(), ElementsAre(std::string(Toolkit::Literals::kNoRootMessagePrefix) +
                                                "\"root\"" + Toolkit::Literals::kNoRootMessageSuffix));
    EXPECT_EQ(panel->widgets->count, 0);
}

TEST_F(PanelOnTheLoop, ClipConstraintsFitContentInsideTheClipArea)
{
    panel->set_clipArea(OrvexEngine::Vector4(0.0f, 0.0f, 200.0f, 100.0f));
    panel->set_clipMode(Toolkit::ClipMode::SoftEdge);
    // The area spans x -100 to 100 and y -50 to 50; less 40 on each side, -60 to 60 and -10 to 10
    // remain. Content from (-70, -20) to (0, 0) therefore has to move by 10 on both axes.
    const Vector3 soft =
        panel->ConstrainOffset(OrvexEngine::Vector2(-70.0f, -20.0f), OrvexEngine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(soft.x, 10.0f) << "the feather narrows the area by 40 on each side";
    EXPECT_EQ(soft.y, 10.0f) << "and shortens it by 40 at top and bottom";

    Ref<GameObject> content = AddChild("content");
    OrvexEngine::Bounds inside(Vector3(0.0f, 0.0f, 0.0f), Vector3(20.0f, 20.0f, 0.0f));
    // These bounds reach from -10 to 10 in y, exactly the narrowed height, and touching the edge
    // still counts as inside: nothing moves.
    EXPECT_FALSE(panel->KeepInsideClip(content->get_transform(), inside, true));
    EXPECT_EQ(content->get_transform()->get_localPosition().x, 0.0f);

    OrvexEngine::Bounds outside(Vector3(-80.0f, 0.0f, 0.0f), Vector3(20.0f, 20.0f, 0.0f));
    // The content covers x -90 to -70 and needs +30 to reach -60. With true the transform moves at
    // once, and the bounds passed in are shifted too, from centre -80 to -50.
    EXPECT_TRUE(panel->KeepInsideClip(content->get_transform(), outside, true));
    EXPECT_EQ(content->get_transform()->get_localPosition().x, 30.0f);
    EXPECT_EQ(outside.center.x, -50.0f);

    // Now x runs from -70 to -30, 10 short. With false the move is left to a spring, whose target
    // adds the 10 to the present position of 30.
    OrvexEngine::Bounds again(Vector3(-50.0f, 0.0f, 0.0f), Vector3(40.0f, 20.0f, 0.0f));
    EXPECT_TRUE(panel->KeepInsideClip(content->get_transform(), again, false));
    Ref<Toolkit::SpringPosition> spring = content->GetComponent<Toolkit::SpringPosition>();
    ASSERT_TRUE(spring);
    EXPECT_TRUE(spring->useRealTime);
    EXPECT_EQ(spring->target.x, 40.0f) << "a spring takes it the rest of the way";
}

} // namespace
