/*
 * Checks the 4x4 matrix kernels, projection builders, inverses, scale classification and bulk
 * point transforms. Products are held against a plain reference loop, while projections and
 * inverses are judged by what they do to known points or by multiplying back to the identity.
 * Tables of cases drive the parameterised suites, and small builders supply the awkward matrices
 * that several tests share. Elements are stored by column, so m[i] is row i % 4 of column i / 4. A
 * default-constructed matrix serves as the identity throughout.
 */
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/TransformPoints.h"

#include "tests/Runtime/Math/MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
// The textbook triple loop, summed in the order k = 0..3.
Matrix4x4f NaiveProduct(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            // The sum starts from the first product instead of adding it to 0.0f, because 0.0f +
            // -0.0f gives +0.0f and the callers' memcmp tells the two zeros apart.
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum = k == 0 ? a.Get(row, 0) * b.Get(0, column) : sum + a.Get(row, k) * b.Get(k, column);
            out.Get(row, column) = sum;
        }
    return out;
}

Matrix4x4f MakeSequence(float first)
{
    Matrix4x4f m;
    // The i % 3 term breaks the even spacing, so the rows are not plain multiples or shifts of one
    // another. With first = -3 the elements begin -3, -3.25, -3.5, -0.75.
    for (int i = 0; i < 16; ++i)
        m[i] = first + static_cast<float>(i) * 0.75f - static_cast<float>(i % 3);
    return m;
}

Vector3f Project(const Matrix4x4f& m, const Vector3f& p)
{
    Vector3f out;
    // A failed projection is recorded here without stopping the test, so the caller's comparison
    // still runs afterwards.
    EXPECT_TRUE(m.PerspectiveMultiplyPoint3(p, out));
    return out;
}
} // namespace

TEST(Matrix4x4, ProductMatchesNaiveLoopBitForBitAndMayAliasEitherInput)
{
    const Matrix4x4f a = MakeSequence(-3.0f);
    const Matrix4x4f b = MakeSequence(1.25f);
    const Matrix4x4f expected = NaiveProduct(a, b);

    Matrix4x4f out;
    MultiplyMatrices4x4(a, b, out);
    EXPECT_EQ(0, std::memcmp(out.m_Data, expected.m_Data, sizeof(out.m_Data)));

    // The output is also the left input. A kernel that stored elements before it had finished
    // reading their row would multiply with results instead of inputs.
    Matrix4x4f lhsAliased = a;
    MultiplyMatrices4x4(lhsAliased, b, lhsAliased);
    EXPECT_EQ(0, std::memcmp(lhsAliased.m_Data, expected.m_Data, sizeof(expected.m_Data)));

    // Same check on the right input, where the danger is overwriting a column that is still being
    // read.
    Matrix4x4f rhsAliased = b;
    MultiplyMatrices4x4(a, rhsAliased, rhsAliased);
    EXPECT_EQ(0, std::memcmp(rhsAliased.m_Data, expected.m_Data, sizeof(expected.m_Data)));

    // The compound form must multiply on the right: a *= b means a * b, not b * a.
    Matrix4x4f compound = a;
    compound *= b;
    EXPECT_EQ(0, std::memcmp(compound.m_Data, expected.m_Data, sizeof(expected.m_Data)));

    // Both inputs and the output are one matrix here. MatrixNear with tolerance 0 compares values,
    // not bits.
    Matrix4x4f squared = a;
    MultiplyMatrices4x4(squared, squared, squared);
    EXPECT_TRUE(MatrixNear(squared, NaiveProduct(a, a), 0.0f));
}

TEST(Matrix4x4, ProductAppliesRightOperandFirst)
{
    Matrix4x4f translate, scale;
    translate.SetTranslate(Vector3f(10.0f, 0.0f, 0.0f));
    scale.SetScale(Vector3f(2.0f, 2.0f, 2.0f));
    // Scaling happens first here: 1 * 2 = 2, then 2 + 10 = 12. In the swapped product the
    // translation comes first: (1 + 10) * 2 = 22.
    EXPECT_EQ(Vector3f(12.0f, 0.0f, 0.0f), (translate * scale).MultiplyPoint3(Vector3f(1.0f, 0.0f, 0.0f)));
    EXPECT_EQ(Vector3f(22.0f, 0.0f, 0.0f), (scale * translate).MultiplyPoint3(Vector3f(1.0f, 0.0f, 0.0f)));
}

TEST(Matrix4x4, AffineProductIgnoresBottomRows)
{
    Matrix4x4f a = MakeTestTransform();
    Matrix4x4f b;
    b.SetQVS(Vector3f(-4.0f, 0.5f, 2.0f), Normalize(Quaternionf(0.7f, 0.1f, 0.0f, 0.7f)),
             Vector3f(1.0f, 3.0f, 1.0f));
    // The full product must be taken before the bottom rows are spoiled, since it does read them.
    const Matrix4x4f expected = a * b;

    a[3] = 5.0f; // garbage in the bottom rows must not leak into the result
    // Index 7 is row 3 of column 1, just as index 3 above is row 3 of column 0.
    b[7] = -9.0f;
    Matrix4x4f out;
    // A stale value in the output shows whether the kernel writes the bottom row itself or leaves
    // what was there. The result must end in exactly 0, 0, 0, 1.
    out[15] = 42.0f;
    MultiplyMatrices3x4(a, b, out);
    EXPECT_TRUE(MatrixNear(out, expected, 1e-5f));
    EXPECT_EQ(Vector4f(0.0f, 0.0f, 0.0f, 1.0f), out.GetRow(3));
}

TEST(Matrix4x4, ScaleAndTranslateComposeOnTheRight)
{
    const Matrix4x4f base = MakeTestTransform();
    const Vector3f s(2.0f, -1.0f, 0.5f), t(3.0f, 4.0f, -5.0f);

    Matrix4x4f scaleMatrix, translateMatrix;
    scaleMatrix.SetScale(s);
    translateMatrix.SetTranslate(t);

    Matrix4x4f scaled = base;
    // Scaling on the right multiplies the basis columns and leaves the translation alone; scaling
    // on the left would move the position too. The -1 factor also covers a mirrored axis.
    scaled.Scale(s);
    EXPECT_TRUE(MatrixNear(scaled, base * scaleMatrix, 1e-5f));

    Matrix4x4f translated = base;
    // The offset passes through the base's rotation and scale before it is added to the position,
    // which is what multiplying on the right means.
    translated.Translate(t);
    EXPECT_TRUE(MatrixNear(translated, base * translateMatrix, 1e-5f));
}

TEST(Matrix4x4, TransposeKernelAndMethodAgreeAndMayWorkInPlace)
{
    const Matrix4x4f m = MakeSequence(0.5f);
    Matrix4x4f viaMethod = m;
    viaMethod.Transpose();

    Matrix4x4f inPlace = m;
    // Source and destination are the same matrix, so each mirrored pair has to be exchanged
    // without losing either value.
    TransposeMatrix4x4(inPlace, inPlace);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            EXPECT_EQ(m.Get(row, column), viaMethod.Get(column, row));
            EXPECT_EQ(m.Get(row, column), inPlace.Get(column, row));
        }

    Matrix4x4f copy;
    CopyMatrix4x4(m, copy);
    EXPECT_EQ(0, std::memcmp(copy.m_Data, m.m_Data, sizeof(m.m_Data)));

    Matrix4x4f basisTransposed;
    // The three vectors become rows instead of columns. The fourth entry of each row stays 0,
    // which is why the position, read from the last column, is zero.
    basisTransposed.SetBasisTransposed(Vector3f(1, 2, 3), Vector3f(4, 5, 6), Vector3f(7, 8, 9));
    EXPECT_EQ(Vector4f(1, 2, 3, 0), basisTransposed.GetRow(0));
    EXPECT_EQ(Vector4f(7, 8, 9, 0), basisTransposed.GetRow(2));
    EXPECT_EQ(Vector3f::zero, basisTransposed.GetPosition());
}

// The field of view is vertical and in degrees, and aspect is width over height, as the test's
// half extents show.
struct PerspectiveCase
{
    float fovY, aspect, nearPlane, farPlane;
};

class PerspectiveProjection : public ::testing::TestWithParam<PerspectiveCase>
{
};

// Points on the frustum's edges land on the faces of the clip cube.
TEST_P(PerspectiveProjection, MapsFrustumEdgesOntoClipCube)
{
    const PerspectiveCase c = GetParam();
    Matrix4x4f m;
    m.SetPerspective(c.fovY, c.aspect, c.nearPlane, c.farPlane);

    // Half the view height at distance 1. It grows linearly with depth, so multiplying by a
    // plane's distance gives the edge on that plane; for 90 degrees tan(45°) = 1, so the edge at
    // depth 10 is at height 10.
    const float halfHeight = std::tan(Deg2Rad(c.fovY) * 0.5f);
    const float halfWidth = halfHeight * c.aspect;
    const float tolerance = 2e-4f;
    // The camera looks down negative z, hence the minus signs. The near plane must land on depth
    // -1 and the far plane on +1.
    EXPECT_TRUE(VectorNear(Project(m, Vector3f(0, 0, -c.nearPlane)), Vector3f(0, 0, -1), tolerance));
    EXPECT_TRUE(VectorNear(Project(m, Vector3f(0, 0, -c.farPlane)), Vector3f(0, 0, 1), tolerance));
    EXPECT_TRUE(
        VectorNear(Project(m, Vector3f(halfWidth * c.nearPlane, halfHeight * c.nearPlane, -c.nearPlane)),
                   Vector3f(1, 1, -1), tolerance));
    EXPECT_TRUE(
        VectorNear(Project(m, Vector3f(-halfWidth * c.farPlane, -halfHeight * c.farPlane, -c.farPlane)),
                   Vector3f(-1, -1, 1), tolerance));
    // Element 11 is row 3 of column 2. With -1 there and 0 in element 15, w becomes -z, the
    // distance in front of the camera that the point is divided by.
    EXPECT_EQ(-1.0f, m[11]);
    EXPECT_EQ(0.0f, m[15]);

    // With aspect 1 the cotangent builder is the same projection.
    Matrix4x4f square, cotan;
    square.SetPerspective(c.fovY, 1.0f, c.nearPlane, c.farPlane);
    cotan.SetPerspectiveCotan(1.0f / std::tan(Deg2Rad(c.fovY) * 0.5f), c.nearPlane, c.farPlane);
    EXPECT_TRUE(MatrixNear(square, cotan, 1e-4f));
}

INSTANTIATE_TEST_SUITE_P(Cases, PerspectiveProjection,
                         ::testing::Values(PerspectiveCase{90.0f, 1.0f, 0.1f, 10.0f},
                                           PerspectiveCase{60.0f, 16.0f / 9.0f, 0.3f, 1000.0f},
                                           PerspectiveCase{30.0f, 0.5f, 1.0f, 2.0f},
                                           PerspectiveCase{120.0f, 2.0f, 0.01f, 50.0f}));

TEST(Matrix4x4, PerspectiveOfNinetyDegreesHasUnitCotangent)
{
    Matrix4x4f m;
    m.SetPerspective(90.0f, 1.0f, 0.1f, 10.0f);
    // cot(90° / 2) = 1, and with aspect 1 the horizontal and vertical factors are equal.
    EXPECT_NEAR(1.0f, m[0], 1e-6f);
    EXPECT_NEAR(1.0f, m[5], 1e-6f);
    EXPECT_EQ(-1.0f, m[11]);
    EXPECT_EQ(0.0f, m[15]);
}

// For the frustum the four sides are measured on the near plane; for the orthographic box they
// hold at any depth.
struct OffCentreCase
{
    float left, right, bottom, top, nearPlane, farPlane;
};

class OffCentreProjection : public ::testing::TestWithParam<OffCentreCase>
{
};

TEST_P(OffCentreProjection, FrustumAndOrthoMapTheirBoxOntoClipCube)
{
    const OffCentreCase c = GetParam();
    const float n = c.nearPlane, f = c.farPlane, tolerance = 2e-4f;

    Matrix4x4f frustum;
    frustum.SetFrustum(c.left, c.right, c.top, c.bottom, n, f); // top before bottom
    EXPECT_TRUE(
        VectorNear(Project(frustum, Vector3f(c.left, c.bottom, -n)), Vector3f(-1, -1, -1), tolerance));
    EXPECT_TRUE(VectorNear(Project(frustum, Vector3f(c.right, c.top, -n)), Vector3f(1, 1, -1), tolerance));
    // A frustum edge spreads in proportion to depth, so the near-plane corner is multiplied by f /
    // n. In the second case that is 20 / 0.5 = 40, which takes right from 0.6 to 24 and bottom
    // from -0.1 to -4.
    EXPECT_TRUE(VectorNear(Project(frustum, Vector3f(c.right * f / n, c.bottom * f / n, -f)),
                           Vector3f(1, -1, 1), tolerance));

    Matrix4x4f ortho;
    ortho.SetOrtho(c.left, c.right, c.bottom, c.top, n, f);
    EXPECT_TRUE(VectorNear(Project(ortho, Vector3f(c.left, c.bottom, -n)), Vector3f(-1, -1, -1), tolerance));
    EXPECT_TRUE(VectorNear(Project(ortho, Vector3f(c.right, c.top, -f)), Vector3f(1, 1, 1), tolerance));
    // These two elements keep w at 1, so depth causes no perspective shrinking.
    EXPECT_EQ(1.0f, ortho[15]);
    EXPECT_EQ(0.0f, ortho[11]);
}

// A symmetric box, one shifted off the axis, and one that does not contain the axis at all.
INSTANTIATE_TEST_SUITE_P(Cases, OffCentreProjection,
                         ::testing::Values(OffCentreCase{-1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 100.0f},
                                           OffCentreCase{-0.2f, 0.6f, -0.1f, 0.3f, 0.5f, 20.0f},
                                           OffCentreCase{2.0f, 3.0f, -4.0f, -1.0f, 0.1f, 5.0f}));

TEST(Matrix4x4, FrustumTakesTopBeforeBottom)
{
    Matrix4x4f m;
    m.SetFrustum(-1.0f, 1.0f, 1.0f, -1.0f, 0.25f, 4.0f);
    // The vertical factor is 2 * near / (top - bottom) = 0.5 / 2 = 0.25. Reading the arguments in
    // the other order would flip its sign.
    EXPECT_FLOAT_EQ(0.25f, m[5]);
    EXPECT_EQ(0.0f, m[9]);
}

// The name becomes part of the gtest name, so it must be unique in its suite and hold only
// letters, digits or underscores. affineInvertible is read only for cases with isAffine set,
// because the others are filtered out of the affine suite.
struct InversionCase
{
    const char* name;
    Matrix4x4f matrix;
    bool generalInvertible;
    bool affineInvertible;
    bool isAffine;
};

Matrix4x4f Diagonal(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetScale(Vector3f(x, y, z));
    return m;
}

Matrix4x4f WithZeroColumn()
{
    Matrix4x4f m = MakeTestTransform();
    // Collapsing one basis column makes the determinant zero while the matrix stays affine with
    // its translation intact.
    m.Get(0, 1) = m.Get(1, 1) = m.Get(2, 1) = 0.0f;
    return m;
}

Matrix4x4f NeedsPivoting()
{
    // Zero on the leading diagonal: elimination without row swaps divides by zero.
    const float data[16] = {0, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0, 4, 0};
    return Matrix4x4f(data);
}

Matrix4x4f RepeatedRow()
{
    Matrix4x4f m = MakeSequence(1.0f);
    // Two equal rows are linearly dependent, so no inverse exists even though the elements
    // themselves are not zero.
    for (int column = 0; column < 4; ++column)
        m.Get(2, column) = m.Get(1, column);
    return m;
}

Matrix4x4f PerspectiveMatrix()
{
    Matrix4x4f m;
    m.SetPerspective(60.0f, 1.5f, 0.3f, 100.0f);
    return m;
}

std::vector<InversionCase> InversionCases()
{
    // The two tiny scales sit on either side of the affine kernel's limit: a determinant of about
    // 1e-12 must still invert, while 1e-13 must be refused. The general kernel has to accept both.
    return {
        {"Identity", Matrix4x4f(), true, true, true},
        {"Transform", MakeTestTransform(), true, true, true},
        {"TinyButRegularScale", Diagonal(1e-12f, 1.0f, 1.0f), true, true, true},
        {"DeterminantBelowAffineThreshold", Diagonal(1e-13f, 1.0f, 1.0f), true, false, true},
        {"ZeroColumn", WithZeroColumn(), false, false, true},
        {"NeedsPivoting", NeedsPivoting(), true, false, false},
        {"RepeatedRow", RepeatedRow(), false, false, false},
        {"Perspective", PerspectiveMatrix(), true, false, false},
    };
}

class Inversion : public ::testing::TestWithParam<InversionCase>
{
};

TEST_P(Inversion, GeneralInverseUndoesTheMatrixOrZeroesTheResult)
{
    const InversionCase& c = GetParam();
    Matrix4x4f inverse;
    // A fatal assertion, because the steps below depend on whether the inverse exists.
    ASSERT_EQ(c.generalInvertible, InvertMatrix4x4General(c.matrix, inverse));
    if (!c.generalInvertible)
    {
        // The output began as the identity, so this fails if the kernel reports failure but leaves
        // its output untouched.
        EXPECT_TRUE(IsAllZero(inverse));
        return;
    }
    // Relative tolerance: the tiny-scale case has entries near 1e12.
    const Matrix4x4f product = c.matrix * inverse;
    // Multiplying back brings 1e-12 * 1e12 to about 1, so one fixed tolerance suits the tiny scale
    // as well.
    EXPECT_TRUE(MatrixNear(product, Matrix4x4f(), 1e-4f)) << c.name;

    // Inverting in place must give the same values as writing to a separate output, hence the
    // tolerance of 0.
    Matrix4x4f inPlace = c.matrix;
    ASSERT_TRUE(InvertMatrix4x4General(inPlace, inPlace));
    EXPECT_TRUE(MatrixNear(inPlace, inverse, 0.0f));
}

// A fixture of its own lets this suite run on a filtered list, without the projective and other
// non-affine matrices.
class AffineInversion : public ::testing::TestWithParam<InversionCase>
{
};

TEST_P(AffineInversion, InverseUndoesTheMatrixOrZeroesTheResult)
{
    const InversionCase& c = GetParam();
    Matrix4x4f inverse;
    ASSERT_EQ(c.affineInvertible, InvertMatrix4x4Affine(c.matrix, inverse));
    if (!c.affineInvertible)
    {
        EXPECT_TRUE(IsAllZero(inverse));
        return;
    }
    EXPECT_TRUE(MatrixNear(c.matrix * inverse, Matrix4x4f(), 1e-4f)) << c.name;
    // Compared exactly: the inverse of an affine matrix must itself be affine, with no rounding
    // residue in the last row.
    EXPECT_EQ(Vector4f(0, 0, 0, 1), inverse.GetRow(3));

    Matrix4x4f inPlace = c.matrix;
    ASSERT_TRUE(InvertMatrix4x4Affine(inPlace, inPlace));
    EXPECT_TRUE(MatrixNear(inPlace, inverse, 0.0f));
}

std::vector<InversionCase> AffineInversionCases()
{
    std::vector<InversionCase> affine;
    for (const InversionCase& c : InversionCases())
    {
        if (c.isAffine)
            affine.push_back(c);
    }
    return affine;
}

INSTANTIATE_TEST_SUITE_P(Cases, Inversion, ::testing::ValuesIn(InversionCases()),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Cases, AffineInversion, ::testing::ValuesIn(AffineInversionCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Matrix4x4, QVInverseUndoesQV)
{
    const Vector3f position(3.0f, -1.0f, 7.0f);
    const Quaternionf rotation = Normalize(Quaternionf(-0.3f, 0.5f, 0.2f, 0.8f));
    Matrix4x4f forward, backward;
    forward.SetQV(position, rotation);
    backward.SetQVInverse(position, rotation);
    EXPECT_TRUE(MatrixNear(forward * backward, Matrix4x4f(), 1e-5f));
    // The origin is moved by the translation alone, so it must come back as the position exactly.
    EXPECT_TRUE(VectorNear(forward.MultiplyPoint3(Vector3f::zero), position, 0.0f));
    // Directions ignore the translation, so the result must agree with rotating the vector by the
    // quaternion directly.
    EXPECT_TRUE(VectorNear(forward.MultiplyVector3(Vector3f(1, 2, 3)),
                           RotateVectorByQuat(rotation, Vector3f(1, 2, 3)), 1e-5f));
}

TEST(Matrix4x4, DeterminantIsProductOfScalesTimesOrientation)
{
    EXPECT_FLOAT_EQ(24.0f, Diagonal(2.0f, 3.0f, 4.0f).GetDeterminant());
    EXPECT_FLOAT_EQ(3.0f, MakeTestTransform().GetDeterminant()); // 2 * 0.5 * 3, rotation adds nothing
    // A negative scale mirrors the space, and the determinant has to keep that sign.
    EXPECT_FLOAT_EQ(-5.0f, Diagonal(-5.0f, 1.0f, 1.0f).GetDeterminant());
    EXPECT_EQ(0.0f, RepeatedRow().GetDeterminant());
    EXPECT_FLOAT_EQ(24.0f, NeedsPivoting().GetDeterminant()); // diag(2, 1, 4, 3) with two row pairs swapped
}

struct TransformTypeCase
{
    const char* name;
    Matrix4x4f matrix;
    TransformType expected;
};

std::vector<TransformTypeCase> TransformTypeCases()
{
    Matrix4x4f rotation;
    rotation.SetQV(Vector3f(5, 6, 7), Normalize(Quaternionf(0.1f, 0.7f, -0.2f, 0.6f)));
    // The copy is scaled, so the unscaled matrix remains available for the pure rotation case.
    Matrix4x4f rotatedUniform = rotation;
    rotatedUniform.Scale(Vector3f(0.5f, 0.5f, 0.5f));
    // The second case is off by 1e-6, below the 1e-5 epsilon the test passes. A matrix scaled to
    // zero has equal scales on its three axes, yet it is expected to count as non-uniform.
    return {
        {"Rotation", rotation, kNoScaleTransform},
        {"WithinEpsilon", Diagonal(1.000001f, 0.999999f, 1.0f), kNoScaleTransform},
        {"UniformScaleTwo", Diagonal(2.0f, 2.0f, 2.0f), kUniformScaleTransform},
        {"RotatedUniformHalf", rotatedUniform, kUniformScaleTransform},
        {"NonUniform", Diagonal(1.0f, 1.0f, 2.0f), kNonUniformScaleTransform},
        {"ZeroColumn", WithZeroColumn(), kNonUniformScaleTransform},
        {"AllZero", Diagonal(0.0f, 0.0f, 0.0f), kNonUniformScaleTransform},
    };
}

class TransformTypeOf : public ::testing::TestWithParam<TransformTypeCase>
{
};

TEST_P(TransformTypeOf, ClassifiesScale)
{
    EXPECT_EQ(GetParam().expected, ComputeTransformType(GetParam().matrix, 0.00001f));
}

INSTANTIATE_TEST_SUITE_P(Cases, TransformTypeOf, ::testing::ValuesIn(TransformTypeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TransformPoints, StridedFormsWalkInterleavedRecordsAndLeaveOtherFieldsAlone)
{
    struct Vertex
    {
        Vector3f position;
        float tag;
    };
    const Matrix4x4f m = MakeTestTransform();
    Vertex vertices[3] = {
        {Vector3f(1, 0, 0), 10.0f}, {Vector3f(0, 2, 0), 11.0f}, {Vector3f(-1, 1, 3), 12.0f}};
    // The vertices are transformed in place next, so the inputs are saved for computing the
    // expected positions.
    const Vertex original[3] = {vertices[0], vertices[1], vertices[2]};

    // Strides are in bytes. Stepping by the whole record reaches the next position and skips the
    // tag between them.
    TransformPoints3x4Strided(m, &vertices[0].position, sizeof(Vertex), &vertices[0].position, sizeof(Vertex),
                              3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(VectorNear(vertices[i].position, m.MultiplyPoint3(original[i].position), 0.0f));
        // The tag lies right behind the position, so writing a fourth float or using a packed
        // stride would damage it.
        EXPECT_EQ(original[i].tag, vertices[i].tag);
    }

    Vector3f packed[3];
    // Input and output strides differ here, gathering interleaved positions into a tight array.
    // The 3x3 form leaves out the translation, so it is compared with MultiplyVector3.
    TransformPoints3x3Strided(m, &original[0].position, sizeof(Vertex), packed, sizeof(Vector3f), 3);
    Vector3f packedAgain[3] = {original[0].position, original[1].position, original[2].position};
    // The form without strides takes packed arrays and must allow the same array as input and
    // output.
    TransformPoints3x3(m, packedAgain, packedAgain, 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(VectorNear(packed[i], m.MultiplyVector3(original[i].position), 0.0f));
        EXPECT_TRUE(VectorNear(packedAgain[i], packed[i], 0.0f));
    }
}
