/*
 * Checks how transforms compose position, rotation and scale through a parent chain, and how they
 * report changes and cache world matrices. Expected values come mostly from a small
 * double-precision matrix library, which multiplies local matrices from a transform up to its
 * root, or from numbers worked out by hand. One test instead repeats the composition with the
 * engine's own math types and compares exactly. The message and cache tests depend on call order:
 * setup messages are drained first, and a matrix is read once to fill a cache before a change is
 * made.
 */
#include "tests/support/HierarchyTestFixture.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Reference math in double precision, independent of the engine's matrix code.
using Matrix4d = std::array<double, 16>; // column-major, translation in 12..14

// Builds translation * rotation * scale. Each rotation column is multiplied by one scale
// component, so scale acts on a point before rotation does. The quaternion must have unit length,
// because the formula does not normalize it.
Matrix4d ReferenceLocalMatrix(const Vector3f& t, const Quaternionf& q, const Vector3f& s)
{
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    const double r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                            {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                            {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
    const double scale[3] = {s.x, s.y, s.z};
    // Zero-filling matters: elements 3, 7 and 11 of the bottom row are not assigned below and must
    // be 0 for an affine matrix.
    Matrix4d m{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            m[row + 4 * column] = r[row][column] * scale[column];
    m[12] = t.x;
    m[13] = t.y;
    m[14] = t.z;
    m[15] = 1;
    return m;
}

// Returns a * b for column vectors, so b acts on a point first. The sum runs with += and relies on
// m starting at zero.
Matrix4d Multiply(const Matrix4d& a, const Matrix4d& b)
{
    Matrix4d m{};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            for (int k = 0; k < 4; ++k)
                m[row + 4 * column] += a[row + 4 * k] * b[k + 4 * column];
    return m;
}

// Starts with the transform's own matrix and puts each ancestor's matrix on the left while
// climbing. For a chain root, mid, leaf this gives root * (mid * leaf). It reads local values
// alone, so no cached world matrix can affect the reference.
Matrix4d ReferenceWorldMatrix(const Transform& transform)
{
    Matrix4d world = ReferenceLocalMatrix(transform.GetLocalPosition(), transform.GetLocalRotation(),
                                          transform.GetLocalScale());
    for (const Transform* parent = transform.GetParent(); parent != nullptr; parent = parent->GetParent())
        world = Multiply(ReferenceLocalMatrix(parent->GetLocalPosition(), parent->GetLocalRotation(),
                                              parent->GetLocalScale()),
                         world);
    return world;
}

// The tolerance is absolute, not relative to the element's size, so longer chains that gather more
// rounding pass a larger one.
void ExpectMatrixNear(const Matrix4x4f& actual, const Matrix4d& expected, double tolerance = 1e-4)
{
    for (int index = 0; index < 16; ++index)
        EXPECT_NEAR(actual[index], expected[index], tolerance) << "element " << index;
}

void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Applies the upper three rows to p with an implied w of 1. The sum is done in double and narrowed
// to float last.
Vector3f ReferencePoint(const Matrix4d& m, const Vector3f& p)
{
    return Vector3f(static_cast<float>(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12]),
                    static_cast<float>(m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13]),
                    static_cast<float>(m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]));
}

struct LocalPose
{
    Vector3f position;
    // Radians, turned into a quaternion by EulerToQuaternion. SetLocalEulerAngles, tested further
    // down, works in degrees instead.
    Vector3f eulerRadians;
    Vector3f scale;
};

// Listed root first. The levels mix uniform, non-uniform, mirrored and unit scale, so one chain
// exercises each kind of scale together with rotation and translation.
const LocalPose kChainPoses[] = {
    {Vector3f(1, 2, 3), Vector3f(0.3f, -0.4f, 0.5f), Vector3f(2, 2, 2)},
    {Vector3f(-0.5f, 4, 0), Vector3f(1.2f, 0.1f, -0.7f), Vector3f(1, 3, 0.5f)},
    {Vector3f(0, 0, -2), Vector3f(0, 2.5f, 0), Vector3f(-1, 1, 1)},
    {Vector3f(7, -3, 1), Vector3f(-0.9f, 0.2f, 0.3f), Vector3f(1, 1, 1)},
};
} // namespace

TEST(ScaleTypeTest, ClassifiesLocalScales)
{
    struct Case
    {
        Vector3f scale;
        ScaleType expected;
    };
    // The number of negative axes decides mirroring: (-1, -2, 3) has two, which cancel to a plain
    // non-uniform scale, while (-2, -2, -2) has three and counts as mirrored, and as non-uniform
    // although its axes are equal. A deviation of 0.00005 from 1 still counts as no scale, and an
    // all-zero scale is uniform.
    const Case cases[] = {
        {Vector3f(1, 1, 1), kNoScale},           {Vector3f(1.00005f, 1, 1), kNoScale},
        {Vector3f(2, 2, 2), kUniformScale},      {Vector3f(-2, -2, -2), kNonUniformScaleMirrored},
        {Vector3f(1, 2, 3), kNonUniformScale},   {Vector3f(-1, 2, 3), kNonUniformScaleMirrored},
        {Vector3f(-1, -2, 3), kNonUniformScale}, {Vector3f(0, 0, 0), kUniformScale},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyScale(c.scale), c.expected) << c.scale.x << ", " << c.scale.y << ", " << c.scale.z;
}

using TransformSpatialTest = HierarchyTest;

// A non-uniform level anywhere sets the non-uniform bit for the chain and replaces the uniform
// one. The negative bit follows parity: one or three mirrored levels set it, two cancel out while
// the non-uniform bit stays.
TEST_F(TransformSpatialTest, ChainTypeCombinesScaleBitsAndMirrorParity)
{
    struct Case
    {
        std::vector<Vector3f> scales; // root first
        TransformTypeBits expected;
    };
    const Vector3f mirrored(-1, 2, 3);
    const Case cases[] = {
        {{Vector3f::one, Vector3f::one}, 0},
        {{Vector3f(2, 2, 2), Vector3f::one}, kUniformScaleTransform},
        {{Vector3f(2, 2, 2), Vector3f(1, 2, 3)}, kNonUniformScaleTransform},
        {{mirrored, Vector3f::one}, kNonUniformScaleTransform | kOddNegativeScaleTransform},
        {{mirrored, mirrored}, kNonUniformScaleTransform},
        {{mirrored, mirrored, mirrored}, kNonUniformScaleTransform | kOddNegativeScaleTransform},
    };
    for (const Case& c : cases)
    {
        // Starting from null gives each case its own root. After the inner loop, parent points to
        // the deepest level, whose type covers the whole chain.
        Transform* parent = nullptr;
        for (const Vector3f& scale : c.scales)
        {
            parent = &MakeTransform("Level", parent);
            parent->SetLocalScale(scale);
        }
        Vector3f position;
        Quaternionf rotation;
        Matrix4x4f matrix;
        // Three routes to the type must agree: the direct query and the two getters that return it
        // along with their world values.
        EXPECT_EQ(parent->CombineTransformType(), c.expected) << "levels: " << c.scales.size();
        EXPECT_EQ(parent->GetPositionAndRotationWithType(position, rotation), c.expected);
        EXPECT_EQ(parent->GetLocalToWorldMatrix(matrix), c.expected);
    }
}

TEST_F(TransformSpatialTest, WorldValuesMatchTheProductOfLocalMatrices)
{
    Transform* leaf = nullptr;
    for (const LocalPose& pose : kChainPoses)
    {
        leaf = &MakeTransform("Level", leaf);
        leaf->SetLocalTRS(pose.position, EulerToQuaternion(pose.eulerRadians), pose.scale);
    }
    const Matrix4d reference = ReferenceWorldMatrix(*leaf);

    Matrix4x4f matrix;
    leaf->GetLocalToWorldMatrix(matrix);
    ExpectMatrixNear(matrix, reference);
    ExpectNear(leaf->GetPosition(), Vector3f(reference[12], reference[13], reference[14]));
    const Vector3f point(0.25f, -2, 5);
    ExpectNear(leaf->TransformPoint(point), ReferencePoint(reference, point));
    // A round trip through world space must give the point back, which checks the inverse walk
    // without a separate reference for it.
    ExpectNear(leaf->InverseTransformPoint(leaf->TransformPoint(point)), point);

    Matrix4x4f worldToLocal;
    leaf->GetWorldToLocalMatrix(worldToLocal);
    const Matrix4x4f identity = worldToLocal * matrix;
    // In a 4x4 matrix stored flat, the diagonal sits at 0, 5, 10 and 15, the indices divisible by
    // 5.
    for (int index = 0; index < 16; ++index)
        EXPECT_NEAR(identity[index], index % 5 == 0 ? 1.0f : 0.0f, 1e-4f) << "element " << index;

    // Directions turn with the rotations of the chain and ignore its scales.
    Matrix4d rotationOnly = ReferenceLocalMatrix(Vector3f::zero, leaf->GetLocalRotation(), Vector3f::one);
    for (const Transform* parent = leaf->GetParent(); parent != nullptr; parent = parent->GetParent())
        rotationOnly = Multiply(
            ReferenceLocalMatrix(Vector3f::zero, parent->GetLocalRotation(), Vector3f::one), rotationOnly);
    const Vector3f direction(1, -2, 0.5f);
    const Vector3f turned = ReferencePoint(rotationOnly, direction);
    ExpectNear(leaf->TransformDirection(direction), turned);
    ExpectNear(leaf->InverseTransformDirection(turned), direction);
}

// The world-space getters compose the chain from the root down in a fixed
// order; each is checked bit for bit against that order spelled out level by
// level, so a rewrite of the walk cannot shift a rounding.
TEST_F(TransformSpatialTest, WorldGettersComposeFromTheRootDownBitForBit)
{
    std::vector<Transform*> chain; // root first
    for (const LocalPose& pose : kChainPoses)
    {
        chain.push_back(&MakeTransform("Level", chain.empty() ? nullptr : chain.back()));
        chain.back()->SetLocalTRS(pose.position, EulerToQuaternion(pose.eulerRadians), pose.scale);
    }
    const Vector3f point(0.25f, -2, 5);

    Matrix3x3f rotationAndScale;
    Matrix4x4f worldToLocal;
    Vector3f local = point;
    // The three running results carry over from the parent level, so every transform in the chain
    // is compared, not just the leaf. A mismatch then shows the first level at which it appears.
    for (size_t level = 0; level < chain.size(); ++level)
    {
        const Transform& t = *chain[level];
        Matrix3x3f rotation;
        QuaternionToMatrix3x3(t.GetLocalRotation(), rotation);
        Matrix3x3f scale;
        scale.SetScale(t.GetLocalScale());
        // Float products are not associative, so each level's rotation * scale must be formed
        // before it joins the running product. Level 0 is taken as it is, without multiplying by a
        // starting identity.
        rotationAndScale = level == 0 ? rotation * scale : rotationAndScale * (rotation * scale);

        Matrix4x4f parentToLocal;
        parentToLocal.SetQVInverse(t.GetLocalPosition(), t.GetLocalRotation());
        // The test is the classified scale type, not a comparison with 1. A scale such as 1.00005
        // is classed as no scale, so its reciprocal must be left out here as well.
        if (t.GetScaleType() != kNoScale)
        {
            Matrix4x4f inverseScale;
            inverseScale.SetScale(Vector3f(1 / t.GetLocalScale().x, 1 / t.GetLocalScale().y,
                                           1 / t.GetLocalScale().z));
            parentToLocal = inverseScale * parentToLocal;
        }
        // The newest level goes on the left: a world point passes through the root's inverse first
        // and the deepest level's inverse last.
        worldToLocal = level == 0 ? parentToLocal : parentToLocal * worldToLocal;

        // Undoes translation, then rotation, then scale, the reverse of the order in which a local
        // matrix applies them. The conjugate is the inverse for a unit quaternion.
        local = RotateVectorByQuat(Conjugate(t.GetLocalRotation()), local - t.GetLocalPosition());
        if (t.GetScaleType() != kNoScale)
            for (int axis = 0; axis < 3; ++axis)
                local[axis] *= 1 / t.GetLocalScale()[axis];

        SCOPED_TRACE(testing::Message() << "level " << level);
        const Matrix3x3f actualRotationAndScale = t.GetWorldRotationAndScale();
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                EXPECT_EQ(actualRotationAndScale.Get(row, column), rotationAndScale.Get(row, column));
        Matrix4x4f actualWorldToLocal;
        t.GetWorldToLocalMatrix(actualWorldToLocal);
        for (int index = 0; index < 16; ++index)
            EXPECT_EQ(actualWorldToLocal[index], worldToLocal[index]) << "element " << index;
        EXPECT_EQ(t.InverseTransformPoint(point), local);
    }
}

// A chain far deeper than the call stack could follow one frame per level.
TEST_F(TransformSpatialTest, WorldGettersAnswerForAHundredThousandDeepChain)
{
    constexpr int kDepth = 100000;
    const std::vector<GameObject*> chain = MakeChain(kDepth);
    Transform& root = chain.front()->GetTransform();
    Transform& leaf = chain.back()->GetTransform();
    // Just the root is given a pose. The numbers are exactly representable in float, which permits
    // exact comparison: (3, 4, 5) less (1, 2, 3) is (2, 2, 2), and halving gives (1, 1, 1).
    root.SetLocalTRS(Vector3f(1, 2, 3), Quaternionf::identity, Vector3f(2, 2, 2));

    EXPECT_EQ(leaf.GetLossyScale(), Vector3f(2, 2, 2));
    EXPECT_EQ(leaf.GetWorldRotationAndScale().Get(1, 1), 2.0f);
    EXPECT_EQ(leaf.InverseTransformPoint(Vector3f(3, 4, 5)), Vector3f(1, 1, 1));
    Matrix4x4f worldToLocal;
    leaf.GetWorldToLocalMatrix(worldToLocal);
    EXPECT_EQ(worldToLocal.MultiplyPoint3(Vector3f(3, 4, 5)), Vector3f(1, 1, 1));
    // To end with a world scale of 1 below a root scaled by 2, the leaf needs a local scale of
    // 0.5.
    leaf.SetWorldRotationAndScale(Matrix3x3f());
    EXPECT_EQ(leaf.GetLocalScale(), Vector3f(0.5f, 0.5f, 0.5f));
}

// The parent's scale is uniform, so its rotation cannot shear the child and the scales multiply
// per axis: 2 * (1, -3, 0.5) = (2, -6, 1). The negative sign must survive.
TEST_F(TransformSpatialTest, LossyScaleOfAnUnshearedChain)
{
    Transform& parent = MakeTransform("P");
    parent.SetLocalTRS(Vector3f::zero, EulerToQuaternion(Vector3f(0.4f, 0.9f, -0.3f)), Vector3f(2, 2, 2));
    Transform& child = MakeTransform("C", &parent);
    child.SetLocalScale(Vector3f(1, -3, 0.5f));
    ExpectNear(child.GetLossyScale(), Vector3f(2, -6, 1));
}

// A zero scale has no inverse, and 1 / 0 would give an infinite or NaN coordinate. The collapsed x
// axis must yield 0 while the others divide as usual: 4 / 2 = 2 and 6 / 2 = 3.
TEST_F(TransformSpatialTest, InverseTransformPointMapsACollapsedAxisToZero)
{
    Transform& t = MakeTransform("T");
    t.SetLocalScale(Vector3f(0, 2, 2));
    ExpectNear(t.InverseTransformPoint(Vector3f(5, 4, 6)), Vector3f(0, 2, 3));
}

TEST_F(TransformSpatialTest, LocalEulerAnglesReadBackInZeroTo360)
{
    struct Case
    {
        Vector3f set;
        Vector3f read;
    };
    // Negative angles come back with a full turn added: -90 reads as 270 and -45 as 315.
    const Case cases[] = {
        {Vector3f(0, -90, 0), Vector3f(0, 270, 0)},
        {Vector3f(10, 20, 30), Vector3f(10, 20, 30)},
        {Vector3f(0, 0, -45), Vector3f(0, 0, 315)},
    };
    Transform& t = MakeTransform("T");
    for (const Case& c : cases)
    {
        t.SetLocalEulerAngles(c.set);
        ExpectNear(t.GetLocalEulerAngles(), c.read, 1e-3f);
    }
}

TEST_F(TransformSpatialTest, SettersSendOnlyRealChangesWithTheirMasks)
{
    Transform& t = MakeTransform("T");
    t.SetLocalPosition(Vector3f(1, 2, 3));
    // Discards the messages from creation and the first move, so the lists below hold just what
    // the later calls send.
    TakeMessages();

    // Each call repeats a value the transform already holds. RotateAround gets a zero-length axis,
    // which defines no rotation, and must also stay silent.
    t.SetLocalPosition(Vector3f(1, 2, 3));
    t.SetLocalRotation(Quaternionf::identity);
    t.SetLocalScale(Vector3f::one);
    t.SetLocalTRS(Vector3f(1, 2, 3), Quaternionf::identity, Vector3f::one);
    t.RotateAround(Vector3f::zero, 1.0f);
    EXPECT_THAT(TakeMessages(), IsEmpty());

    // These are the values already held, yet this setter is expected to send 0x3, unlike the
    // single-value setters above.
    t.SetPositionAndRotation(Vector3f(1, 2, 3), Quaternionf::identity);
    t.SetLocalScale(Vector3f(2, 1, 1));
    t.SetLocalTRS(Vector3f(0, 0, 1), Quaternionf::identity, Vector3f(2, 1, 1));
    t.SetLocalTRS(Vector3f(0, 0, 1), Quaternionf::identity, Vector3f(1, 1, 1));
    t.RotateAroundLocal(Vector3f::yAxis, 0.5f);
    // ElementsAre also checks order, one message per call. The 0x8 bit appears just for the two
    // calls that change the scale: the first SetLocalTRS repeats (2, 1, 1) and sends 0x3, the
    // second returns to (1, 1, 1) and sends 0xb.
    EXPECT_THAT(TakeMessages(), ElementsAre("OnTransformChanged T 0x3", "OnTransformChanged T 0xb",
                                            "OnTransformChanged T 0x3", "OnTransformChanged T 0xb",
                                            "OnTransformChanged T 0x2"));
}

TEST_F(TransformSpatialTest, WorldSettersPlaceTheTransformUnderItsParent)
{
    Transform& parent = MakeTransform("P");
    parent.SetLocalTRS(Vector3f(3, 0, -1), EulerToQuaternion(Vector3f(0.2f, 1.0f, 0.1f)), Vector3f(2, 2, 2));
    Transform& child = MakeTransform("C", &parent);
    const Quaternionf worldRotation = EulerToQuaternion(Vector3f(-0.6f, 0.3f, 0.8f));

    child.SetPosition(Vector3f(1, 1, 1));
    child.SetRotationSafe(worldRotation);

    // Read after the rotation was set, so this also shows that turning the child leaves its world
    // position in place.
    ExpectNear(child.GetPosition(), Vector3f(1, 1, 1));
    // Compares where an axis ends up rather than quaternion components, because q and -q describe
    // the same rotation with opposite signs.
    ExpectNear(RotateVectorByQuat(child.GetRotation(), Vector3f::zAxis),
               RotateVectorByQuat(worldRotation, Vector3f::zAxis));
}

TEST_F(TransformSpatialTest, RotateAroundTurnsAboutAWorldAxis)
{
    Transform& parent = MakeTransform("P");
    parent.SetLocalRotation(EulerToQuaternion(Vector3f(0, 0, 0.7f)));
    Transform& child = MakeTransform("C", &parent);

    child.RotateAround(Vector3f::yAxis, static_cast<float>(M_PI / 2));

    // +90 degrees about world Y carries world Z onto world X.
    ExpectNear(child.TransformDirection(child.InverseTransformDirection(Vector3f::zAxis)), Vector3f::zAxis);
    // The child starts with the parent's world rotation P, and the turn Y is applied in world
    // space, giving Y * P. Undoing P on the Z axis first leaves Y alone, so the result must be
    // world X. A turn about the parent's tilted Y axis would give another vector.
    ExpectNear(RotateVectorByQuat(child.GetRotation(),
                                  RotateVectorByQuat(Conjugate(parent.GetRotation()), Vector3f::zAxis)),
               Vector3f::xAxis);
}

TEST_F(TransformSpatialTest, DeferredSettersMarkPendingBitsOnly)
{
    Transform& t = MakeTransform("T");
    const Quaternionf rotation = EulerToQuaternion(Vector3f(0.1f, 0.2f, 0.3f));
    t.SetLocalRotation(rotation);
    TakeMessages();

    // Negating all four components gives the same rotation, so it does not count as a change.
    // Neither does a position step of 1e-6.
    t.SetLocalRotationNoNotify(-rotation);
    t.SetLocalPositionNoNotify(Vector3f(0, 0, 1e-6f));
    EXPECT_EQ(t.GetPendingChanges(), 0u);
    EXPECT_EQ(t.GetLocalRotation(), rotation);

    t.SetLocalScaleNoNotify(Vector3f(3, 3, 3));
    EXPECT_EQ(t.GetPendingChanges(), static_cast<uint32_t>(kScaleChanged));
    // The scale type is already up to date while the change is still pending. What waits is the
    // notification.
    EXPECT_EQ(t.GetScaleType(), kUniformScale);
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(TransformSpatialTest, DeferredChangeIsSeenByChainWalksBeforeTheCachedMatrix)
{
    Transform& parent = MakeTransform("P");
    Transform& child = MakeTransform("C", &parent);
    child.SetLocalPosition(Vector3f(0, 1, 0));
    Matrix4x4f before;
    // Fills the child's cache. Without this read, the later matrix would have no older value to
    // return.
    child.GetLocalToWorldMatrix(before);

    parent.SetLocalPositionNoNotify(Vector3f(5, 0, 0));

    // GetPosition walks the chain and sees the parent's new position at once, while
    // GetLocalToWorldMatrix still answers from its cache until SendPendingChanges invalidates it.
    ExpectNear(child.GetPosition(), Vector3f(5, 1, 0));
    Matrix4x4f stale;
    child.GetLocalToWorldMatrix(stale);
    EXPECT_EQ(stale.GetPosition(), Vector3f(0, 1, 0));

    parent.SendPendingChanges();
    Matrix4x4f fresh;
    child.GetLocalToWorldMatrix(fresh);
    ExpectNear(fresh.GetPosition(), Vector3f(5, 1, 0));
}

TEST_F(TransformSpatialTest, DeepChainFillsTheCacheOfTheComputedPath)
{
    constexpr int kDepth = 40;
    std::vector<Transform*> chain; // root first
    for (int level = 0; level < kDepth; ++level)
    {
        Transform& t = MakeTransform("Level", chain.empty() ? nullptr : chain.back(), Listener::kNone);
        const float f = static_cast<float>(level);
        // Levels 3, 10, 17, 24, 31 and 38 get a slight non-uniform scale. It stays near 1 so that
        // the product over 40 levels remains small enough for an absolute tolerance.
        t.SetLocalTRS(Vector3f(0.1f * f, 1, -0.05f * f),
                      EulerToQuaternion(Vector3f(0.01f * f, 0.02f, -0.015f)),
                      level % 7 == 3 ? Vector3f(1.01f, 0.99f, 1) : Vector3f::one);
        chain.push_back(&t);
    }
    // No cache may be valid beforehand, so those found valid later were filled by the single
    // matrix request on the leaf.
    for (Transform* t : chain)
        ASSERT_FALSE(t->IsWorldMatrixCacheValid());

    Matrix4x4f matrix;
    chain.back()->GetLocalToWorldMatrix(matrix);

    ExpectMatrixNear(matrix, ReferenceWorldMatrix(*chain.back()), 1e-3);
    // The transform, its 30 nearest ancestors, and the 31st ancestor as the base.
    const int firstCached = kDepth - 1 - Transform::kMaxCachedChainLength;
    // The leaf is level 39 and its 31st ancestor is level 8, so levels 8 to 39 become valid and 0
    // to 7, though needed for the result, stay uncached.
    for (int level = 0; level < kDepth; ++level)
        EXPECT_EQ(chain[level]->IsWorldMatrixCacheValid(), level >= firstCached) << "level " << level;

    Matrix4x4f baseMatrix;
    // The reference for this level includes the uncached ancestors above it, so the base must hold
    // a full world matrix and not one relative to where caching began.
    chain[firstCached]->GetLocalToWorldMatrix(baseMatrix);
    ExpectMatrixNear(baseMatrix, ReferenceWorldMatrix(*chain[firstCached]), 1e-3);
}

TEST_F(TransformSpatialTest, ChangesInvalidateTheCacheOfTheSubtreeOnly)
{
    Transform& root = MakeTransform("Root");
    Transform& a = MakeTransform("A", &root);
    Transform& b = MakeTransform("B", &root);
    Matrix4x4f matrix;
    a.GetLocalToWorldMatrix(matrix);
    b.GetLocalToWorldMatrix(matrix);
    // The root's matrix was not requested directly; computing its children's matrices filled it.
    ASSERT_TRUE(root.IsWorldMatrixCacheValid());

    a.SetLocalPosition(Vector3f(1, 0, 0));

    // Moving A leaves its parent and its sibling valid, as neither world matrix depends on A.
    EXPECT_TRUE(root.IsWorldMatrixCacheValid());
    EXPECT_FALSE(a.IsWorldMatrixCacheValid());
    EXPECT_TRUE(b.IsWorldMatrixCacheValid());
}

TEST_F(TransformSpatialTest, WorldScaleMatrixRemovesRotationAndTranslation)
{
    Transform& t = MakeTransform("T");
    Matrix4x4f scaleMatrix;
    EXPECT_EQ(t.GetWorldScaleMatrix(scaleMatrix), 0u);
    EXPECT_EQ(scaleMatrix.GetPosition(), Vector3f::zero);
    EXPECT_EQ(scaleMatrix[0], 1.0f);

    // Without a parent, the world matrix is rotation * scale plus translation. With rotation and
    // translation removed, just the diagonal 2, 3, 4 remains.
    t.SetLocalTRS(Vector3f(4, 5, 6), EulerToQuaternion(Vector3f(0.3f, 0.6f, 0.9f)), Vector3f(2, 3, 4));
    EXPECT_EQ(t.GetWorldScaleMatrix(scaleMatrix), static_cast<TransformTypeBits>(kNonUniformScaleTransform));
    const float expected[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1};
    for (int index = 0; index < 16; ++index)
        EXPECT_NEAR(scaleMatrix[index], expected[index], 1e-4f) << "element " << index;
}
