/*
 * Hangs child objects under a UIGrid or UITable, runs the frame loop and compares the children's
 * local positions with worked-out ones. The grid tests use bare objects, because a grid places
 * children by index alone; the table tests give every child a CellWidget, because a table measures
 * widgets. Layout happens inside a frame, so the fields are set first, Frame is called next and
 * the new positions are read after it.
 */
#include "tests/toolkit/WidgetFrameFixture.h"

#include "platform/brisol/ClassLibrary.h"
#include "toolkit/TweenScale.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UITable.h"
#include "toolkit/UIWidget.h"

#include <gmock/gmock.h>

#include <limits>

#include <string>
#include <vector>

namespace ToolkitLayout
{

// A widget covering its transform's unit square below and right of it.
class CellWidget : public Toolkit::UIWidget
{
    BRISOL_CLASS(CellWidget, Toolkit::UIWidget)

public:
    void FillGeometry(Toolkit::GrowableList<OrvexEngine::Vector3>& vertices,
                      Toolkit::GrowableList<OrvexEngine::Vector2>& uvs,
                      Toolkit::GrowableList<OrvexEngine::Color32>& colors) override
    {
        // The corners run bottom left, top left, top right, bottom right, with one uv and one
        // colour for each, so the three buffers grow in step.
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

BRISOL_REGISTER_NAMED(CellWidget, "Bilm", "Game", "ToolkitLayoutCell")
void CellWidget::Bind(brisol::ClassBuilder<CellWidget>&) {}

} // namespace ToolkitLayout

namespace
{

using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Toolkit::UIGrid;
using Toolkit::UITable;

constexpr double kFrameSeconds = 1.0 / 60.0;

class LayoutOnTheLoop : public WidgetFrameFixture
{
protected:
    void RegisterTestClasses() override { brisol::RegisterClasses<ToolkitLayout::CellWidget>(); }

    Ref<GameObject> AddChildUnder(const Ref<GameObject>& parent, const char* name)
    {
        Ref<GameObject> child = brisol::New<GameObject>(brisol::NewStringFromUTF8(name));
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }
    // A child holding one widget `width` x `height` below and right of it.
    Ref<GameObject> AddCell(const Ref<GameObject>& parent, const char* name, float width, float height)
    {
        Ref<GameObject> child = AddChildUnder(parent, name);
        child->get_transform()->set_localScale(Vector3(width, height, 1.0f));
        Ref<ToolkitLayout::CellWidget> cell = child->AddComponent<ToolkitLayout::CellWidget>();
        // The pivot has to agree with the corners from FillGeometry, which hang below and right of
        // the origin. A 50 x 20 cell then spans 0 to 50 across and -20 to 0 down.
        cell->set_pivot(Toolkit::Pivot::TopLeft);
        cell->set_material(material);
        return child;
    }
    // Follows child order, not name order, and includes inactive children, so entry n belongs to
    // child n even if the layout passed over it.
    static std::vector<Vector3> Positions(const Ref<GameObject>& parent)
    {
        std::vector<Vector3> positions;
        Ref<OrvexEngine::Transform> own = parent->get_transform();
        for (int32_t index = 0; index < own->get_childCount(); ++index)
            positions.push_back(own->GetChild(index)->get_localPosition());
        return positions;
    }
};

// Cells are 200 apart and three fill a line. Counting placed children from zero, child n goes to
// place n % 3 of line n / 3: number 3 opens the second line, at (0, -200) in a horizontal grid and
// at (200, 0) in a vertical one.
TEST_F(LayoutOnTheLoop, AGridFillsItsLinesAndWrapsAfterPerLine)
{
    struct Case
    {
        Toolkit::GridArrangement arrangement;
        // A skipped child uses up no cell. It keeps its old position, here the origin, and the
        // child after it takes the cell it would have had.
        bool skipInactive;
        std::vector<Vector3> expected;
    };
    // The fourth child is inactive.
    const Case cases[] = {
        {Toolkit::GridArrangement::Horizontal,
         true,
         {{0, 0, 0},
          {200, 0, 0},
          {400, 0, 0},
          {0, 0, 0},
          {0, -200, 0},
          {200, -200, 0},
          {400, -200, 0},
          {0, -400, 0}}},
        {Toolkit::GridArrangement::Horizontal,
         false,
         {{0, 0, 0},
          {200, 0, 0},
          {400, 0, 0},
          {0, -200, 0},
          {200, -200, 0},
          {400, -200, 0},
          {0, -400, 0},
          {200, -400, 0}}},
        {Toolkit::GridArrangement::Vertical,
         true,
         {{0, 0, 0},
          {0, -200, 0},
          {0, -400, 0},
          {0, 0, 0},
          {200, 0, 0},
          {200, -200, 0},
          {200, -400, 0},
          {400, 0, 0}}},
    };
    for (const Case& c : cases)
    {
        Ref<GameObject> list = AddChild("list");
        for (int index = 0; index < 8; ++index)
            AddChildUnder(list, "item")->SetActive(index != 3);
        Ref<UIGrid> grid = list->AddComponent<UIGrid>();
        // Set before the first frame, since that frame runs the grid's Start and with it the first
        // layout.
        grid->perLine = 3;
        grid->arrangement = c.arrangement;
        grid->skipInactive = c.skipInactive;
        Frame(kFrameSeconds);
        EXPECT_THAT(Positions(list), ElementsAreArray(c.expected));
        // Destroyed at once and not at the end of a frame, so the next case starts without this
        // list and its grid.
        GameObject::DestroyImmediate(list);
    }
}

TEST_F(LayoutOnTheLoop, ALayoutAskedForBeforeStartRunsInStartAndLaterOnesInTheNextFrame)
{
    Ref<GameObject> list = AddChild("list");
    Ref<GameObject> first = AddChildUnder(list, "first");
    Ref<GameObject> second = AddChildUnder(list, "second");
    Ref<UIGrid> grid = list->AddComponent<UIGrid>();
    // Before Start, Relayout just leaves the request in layoutPending, and the children stay where
    // they are until the next frame.
    grid->Relayout();
    EXPECT_TRUE(grid->layoutPending);
    EXPECT_EQ(second->get_transform()->get_localPosition(), Vector3(0.0f, 0.0f, 0.0f)) << "not before Start";
    Frame(kFrameSeconds);
    EXPECT_EQ(second->get_transform()->get_localPosition(), Vector3(200.0f, 0.0f, 0.0f));

    // Moved out of its cell on purpose: otherwise the 200 left by the first layout would pass the
    // check even if no second layout ran.
    second->get_transform()->set_localPosition(Vector3(7.0f, 7.0f, 0.0f));
    grid->layoutPending = true;
    Frame(kFrameSeconds);
    EXPECT_FALSE(grid->layoutPending);
    EXPECT_EQ(second->get_transform()->get_localPosition(), Vector3(200.0f, 0.0f, 0.0f));
}

TEST_F(LayoutOnTheLoop, ATableSizesItsColumnsByTheirWidgetsInNameOrder)
{
    Ref<GameObject> list = AddChild("list");
    Ref<GameObject> b = AddCell(list, "b", 100.0f, 20.0f);
    Ref<GameObject> a = AddCell(list, "a", 50.0f, 20.0f);
    Ref<GameObject> upper = AddCell(list, "C", 30.0f, 20.0f);
    Ref<UITable> table = list->AddComponent<UITable>();
    table->sorted = true;
    // Spacing is added on both sides of a cell. Cell a starts at 5 and its column ends at 5 + 50 +
    // 5 = 60; b starts at 65 and its column ends at 170; C starts at 175. The y of 20 puts the
    // bottom edge of a 20-high cell at 0.
    table->spacing = OrvexEngine::Vector2(5.0f, 0.0f);
    Frame(kFrameSeconds);
    // Names in the default text order, not by character code: a, b, C.
    EXPECT_EQ(a->get_transform()->get_localPosition(), Vector3(5.0f, 20.0f, 0.0f));
    EXPECT_EQ(b->get_transform()->get_localPosition(), Vector3(65.0f, 20.0f, 0.0f));
    EXPECT_EQ(upper->get_transform()->get_localPosition(), Vector3(175.0f, 20.0f, 0.0f));
}

TEST_F(LayoutOnTheLoop, ATableOfMoreColumnsThanChildrenKeepsOnlyTheColumnsItFills)
{
    // Cells are kept per child, not per column asked for: the largest column
    // count lays two children out as one row, as no column limit does.
    std::vector<std::vector<Vector3>> layouts;
    // Reserving cells by column count would ask for over two billion of them at the upper value.
    for (int32_t columns : {0, std::numeric_limits<int32_t>::max()})
    {
        Ref<GameObject> list = AddChild("list");
        AddCell(list, "a", 50.0f, 20.0f);
        AddCell(list, "b", 100.0f, 20.0f);
        Ref<UITable> table = list->AddComponent<UITable>();
        table->columns = columns;
        Frame(kFrameSeconds);
        layouts.push_back(Positions(list));
    }
    // Equal layouts alone could both be wrong, so one place is checked as well: the second cell
    // starts at 50, the width of the first, as no spacing is set.
    EXPECT_EQ(layouts[1], layouts[0]);
    EXPECT_EQ(layouts[1][1], Vector3(50.0f, 20.0f, 0.0f));
}

TEST_F(LayoutOnTheLoop, AScaleTweenAsksItsTableToLayOutAgain)
{
    Ref<GameObject> list = AddChild("list");
    Ref<GameObject> grows = AddCell(list, "a", 50.0f, 20.0f);
    Ref<GameObject> next = AddCell(list, "b", 50.0f, 20.0f);
    list->AddComponent<UITable>();
    Frame(kFrameSeconds);
    EXPECT_EQ(next->get_transform()->get_localPosition().x, 50.0f);

    Ref<Toolkit::TweenScale> tween = Toolkit::TweenScale::Begin(grows, 0.05f, Vector3(80.0f, 20.0f, 1.0f));
    tween->refreshTable = true;
    // This one frame has to do both steps: the tween brings the first cell from 50 to 80 wide, and
    // the table then moves its neighbour from 50 to 80.
    Frame(0.1);
    EXPECT_EQ(next->get_transform()->get_localPosition().x, 80.0f);

    // The root has no table among its parents. The tween must cope with finding none and clear the
    // request itself.
    Ref<Toolkit::TweenScale> alone = Toolkit::TweenScale::Begin(root, 0.05f, Vector3(2.0f, 2.0f, 1.0f));
    alone->refreshTable = true;
    Frame(kFrameSeconds);
    EXPECT_FALSE(alone->refreshTable) << "no table above it";
}

} // namespace
