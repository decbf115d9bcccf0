/*
 * Checks nodes that are linked into a chain and describe a cubic curve between neighbours: points
 * and tangents on it, the handles that shape it and the making of a further node. Handles are
 * offsets in the node's own space, so turning a node turns its part of the curve. Link and SetNext
 * connect the nodes first, since points and handle lengths depend on the neighbour.
 */
#include "game/objects/PathNode.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Transform.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::PathNode;
using OrvexEngine::Vector3;

class PathNodeTest : public GameFrameTest
{
protected:
    Ref<PathNode> NodeAt(Vector3 position)
    {
        Ref<OrvexEngine::GameObject> holder = Make("node");
        holder->get_transform()->set_position(position);
        return holder->AddComponent<PathNode>();
    }
};

// Rotation and division by pi leave small rounding errors, so components are compared to within
// 1e-4.
void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(PathNodeTest, ADefaultChainIsAStraightEvenCurve)
{
    Ref<PathNode> first = NodeAt(Vector3(0, 0, 0));
    Ref<PathNode> second = NodeAt(Vector3(10, 0, 0));
    PathNode::Link(first, second);
    EXPECT_EQ(second->Prev.Get(), first.Get());
    ExpectNear(PathNode::GetPoint(first, 0.0f), Vector3(0, 0, 0));
    ExpectNear(PathNode::GetPoint(first, 0.5f), Vector3(5, 0, 0));
    ExpectNear(PathNode::GetPoint(first, 1.0f), Vector3(10, 0, 0));
    // The default out handle is (3, 0, 0), and a cubic curve starts with three times its first
    // handle, which gives 9.
    ExpectNear(PathNode::GetTangent(first, 0.0f), Vector3(9, 0, 0));
    for (float t : {0.0f, 0.3f, 1.0f})
    {
        ExpectNear(PathNode::GetPoint(second, t), Vector3(10, 0, 0));
        ExpectNear(PathNode::GetTangent(second, t), Vector3(10, 0, 0));
    }
}

TEST_F(PathNodeTest, HandlesTurnWithTheNodeAndScaleToTheDistance)
{
    Ref<PathNode> node = NodeAt(Vector3(1, 0, 0));
    node->get_transform()->set_rotation(OrvexEngine::Quaternion::Euler(Vector3(0, 90, 0)));
    // A quarter turn about y takes the handle (3, 0, 0) to (0, 0, -3); added to the node at x = 1
    // this gives (1, 0, -3).
    ExpectNear(PathNode::GetOutControlPoint(node), Vector3(1, 0, -3));

    Ref<PathNode> start = NodeAt(Vector3(0, 0, 0));
    // A handle is scaled to the distance divided by pi. Nodes 2 pi apart therefore get handles of
    // length 2, and the direction stays as it was.
    Ref<PathNode> end = NodeAt(Vector3(0, 0, 2 * 3.1415927f));
    start->OutTangent = Vector3(0, 0, 1);
    end->InTangent = Vector3(0, 0, -1);
    start->SetNext(end);
    start->UpdateOutHandle();
    end->UpdateInHandle();
    ExpectNear(start->OutTangent, Vector3(0, 0, 2));
    ExpectNear(end->InTangent, Vector3(0, 0, -2));
    end->UpdateOutHandle(); // no next: unchanged
    ExpectNear(end->OutTangent, Vector3(3, 0, 0));
}

TEST_F(PathNodeTest, CreateNextPlacesALinkedNodeAlongTheOutTangent)
{
    Ref<PathNode> node = NodeAt(Vector3(1, 2, 3));
    node->OutTangent = Vector3(0, 0, 7);
    Ref<PathNode> created = node->CreateNext();
    EXPECT_EQ(node->Next.Get(), created.Get());
    EXPECT_EQ(created->Prev.Get(), node.Get());
    // The new node lies 3 units along the direction of the tangent, whatever its length: z goes
    // from 3 to 6 although the tangent is 7 long. The tangent itself is passed on whole.
    ExpectNear(PathNode::GetPosition(created), Vector3(1, 2, 6));
    ExpectNear(created->OutTangent, Vector3(0, 0, 7));
}
} // namespace
