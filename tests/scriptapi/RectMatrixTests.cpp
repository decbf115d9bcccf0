/*
 * Checks the edge rules of rectangles and the storage, indexing, products and equality of 4x4
 * matrices. The matrix tests mostly start from Numbered, whose elements hold 1 to 16 in storage
 * order, so that a value tells at once which element was read. Out-of-range access is observed
 * through CatchRaised, by the class of the exception.
 */
#include "platform/brisol/Boxing.h"
#include "scriptapi/Matrix4x4.h"
#include "scriptapi/Rect.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using OrvexEngine::Matrix4x4;
using OrvexEngine::Rect;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;
using OrvexEngine::Vector4;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(RectEdges, LeftAndTopAreInsideRightAndBottomOutside)
{
    const Rect rect(0.0f, 0.0f, 10.0f, 10.0f);
    EXPECT_TRUE(rect.Contains(Vector2(0.0f, 0.0f)));
    EXPECT_FALSE(rect.Contains(Vector2(10.0f, 5.0f)));
    EXPECT_FALSE(rect.Contains(Vector2(5.0f, 10.0f)));
    // Every ordered comparison with NaN is false, so such a point is inside no rectangle.
    EXPECT_FALSE(rect.Contains(Vector2(kNaN, 5.0f)));
    // A negative width is not turned round: x would have to be at least 0 and below -5, so nothing
    // is inside.
    EXPECT_FALSE(Rect(0.0f, 0.0f, -5.0f, 10.0f).Contains(Vector2(-1.0f, 1.0f)));
}

TEST(RectEdges, MovingAMinimumKeepsTheOppositeEdge)
{
    Rect rect(0.0f, 0.0f, 10.0f, 10.0f);
    // The right edge stays at 10, so the width shrinks to 10 - 2 = 8. Setting the maximum below
    // moves only the width, 5 - 2 = 3, and leaves x alone.
    rect.set_xMin(2.0f);
    EXPECT_EQ(rect.x, 2.0f);
    EXPECT_EQ(rect.width, 8.0f);
    rect.set_xMax(5.0f);
    EXPECT_EQ(rect.width, 3.0f);
    rect.set_yMin(4.0f);
    EXPECT_EQ(rect.y, 4.0f);
    EXPECT_EQ(rect.height, 6.0f);
    // The bounds are not sorted: the size is maximum minus minimum, 1 - 5 = -4.
    const Rect inverted = Rect::MinMaxRect(5.0f, 5.0f, 1.0f, 1.0f);
    EXPECT_EQ(inverted.width, -4.0f);
    EXPECT_EQ(inverted.height, -4.0f);
}

TEST(RectComparison, OperatorsCompareFloatsWhileEqualsMatchesNaN)
{
    const Rect withNaN(kNaN, 0.0f, 1.0f, 1.0f);
    EXPECT_FALSE(withNaN == withNaN);
    EXPECT_TRUE(withNaN != withNaN);
    EXPECT_TRUE(withNaN.Equals(brisol::Box(withNaN).Get()));
    EXPECT_TRUE(Rect(0.0f, 0.0f, 1.0f, 1.0f) == Rect(-0.0f, 0.0f, 1.0f, 1.0f));
    // Width is the one shifted left, y the one shifted right.
    EXPECT_EQ(Rect(0.0f, 0.0f, 1.0f, 0.0f).GetHashCode(), static_cast<int32_t>(0x3F800000u << 2));
    // 0x3F800000 is the bit pattern of 1.0f. The zero fields add nothing to the hash, which leaves
    // the shift applied to the single field visible.
    EXPECT_EQ(Rect(0.0f, 1.0f, 0.0f, 0.0f).GetHashCode(), 0x3F800000 >> 2);
}

Matrix4x4 Numbered()
{
    Matrix4x4 m{};
    // Writing through this pointer relies on the sixteen floats lying next to each other in
    // storage order, starting with m00.
    float* elements = &m.m00;
    for (int index = 0; index < 16; ++index)
        elements[index] = float(index + 1);
    return m;
}

TEST(MatrixElements, AreStoredColumnByColumn)
{
    const Matrix4x4 m = Numbered();
    // Element numbers are row + 4 * column, so m01 (row 0, column 1) is element 4 and holds 5.
    EXPECT_EQ(m.m01, 5.0f);
    EXPECT_EQ(m.get_Item(1, 0), 2.0f);
    // Row 4 of column 0 is element 4 without a range check of its own.
    EXPECT_EQ(m.get_Item(4, 0), m.m01);
    const Vector4 column = m.GetColumn(3);
    EXPECT_TRUE(column.EqualsValue(Vector4(13.0f, 14.0f, 15.0f, 16.0f)));
    for (int32_t index : {16, -1})
    {
        const RaisedScriptException raised = CatchRaised([&] { m.get_Item(index); });
        EXPECT_EQ(raised.exceptionClass, brisol::IndexOutOfRangeException::StaticClass()) << index;
    }
    EXPECT_EQ(CatchRaised([&] { m.GetColumn(4); }).exceptionClass,
              brisol::IndexOutOfRangeException::StaticClass());
}

TEST(MatrixElements, IndexArithmeticWrapsAsScriptIntegersDo)
{
    const Matrix4x4 m = Numbered();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // 2^30 columns wrap to column 0, and a row of 1 past the largest integer
    // wraps to the smallest one: both land on elements, not on overflow.
    EXPECT_EQ(m.get_Item(2, 0x40000000), m.m20);
    // 0x20000001 * 4 wraps to -2147483644, and adding 2147483647 gives element 3. In the next line
    // the two smallest-integer terms cancel and leave element 1.
    EXPECT_EQ(m.get_Item(kMax, 0x20000001), m.m30);
    EXPECT_EQ(m.get_Item(kMin + 1, 0x20000000), m.m10);
    EXPECT_TRUE(m.GetColumn(0x40000001).EqualsValue(m.GetColumn(1)));
    // Wrapping does not rescue every index: kMax * 4 wraps to -4, and the sum of 2147483643 is
    // still out of range.
    EXPECT_EQ(CatchRaised([&] { m.get_Item(kMax, kMax); }).exceptionClass,
              brisol::IndexOutOfRangeException::StaticClass());
}

TEST(MatrixProducts, IdentityKeepsAndPointsTakeTheTranslation)
{
    const Matrix4x4 m = Numbered();
    EXPECT_TRUE((Matrix4x4::identity * m).Equals(brisol::Box(m).Get()));
    EXPECT_TRUE((m * Matrix4x4::identity).Equals(brisol::Box(m).Get()));
    // Transforming the origin leaves just the translation, the first three values of the last
    // column.
    const Vector3 origin = m.MultiplyPoint3x4(Vector3::zero);
    EXPECT_TRUE(origin.EqualsValue(Vector3(13.0f, 14.0f, 15.0f)));
    // A vector is a direction, so the translation is left out and zero stays zero.
    EXPECT_TRUE(m.MultiplyVector(Vector3::zero).EqualsValue(Vector3::zero));
    EXPECT_TRUE(m.MultiplyVector(Vector3(1.0f, 0.0f, 0.0f)).EqualsValue(Vector3(1.0f, 2.0f, 3.0f)));

    // (r, c) sums lhs(r, k) * rhs(k, c): a translation after a scale moves by
    // the unscaled offset.
    Matrix4x4 scale = Matrix4x4::identity;
    scale.m00 = 2.0f;
    Matrix4x4 translate = Matrix4x4::identity;
    translate.m03 = 5.0f;
    // The right-hand matrix acts first: 1 * 2 + 5 = 7. With the factors swapped the offset is
    // scaled too, (1 + 5) * 2 = 12.
    EXPECT_EQ((translate * scale).MultiplyPoint3x4(Vector3(1.0f, 0.0f, 0.0f)).x, 7.0f);
    EXPECT_EQ((scale * translate).MultiplyPoint3x4(Vector3(1.0f, 0.0f, 0.0f)).x, 12.0f);
}

TEST(MatrixComparison, EqualsTakesOnlyABoxedMatrix)
{
    const Matrix4x4 m = Numbered();
    EXPECT_FALSE(m.Equals(brisol::Box(m.GetColumn(0)).Get()));
    EXPECT_FALSE(m.Equals(nullptr));
    Matrix4x4 other = m;
    // This is the next float above 16, so Equals has to compare without any tolerance.
    other.m33 = 16.000002f;
    EXPECT_FALSE(m.Equals(brisol::Box(other).Get()));
    // The hash joins the hashes of the four columns, each shifted differently, so that equal
    // columns in other places do not simply cancel or swap.
    EXPECT_EQ(Matrix4x4::identity.GetHashCode(),
              Vector4(1, 0, 0, 0).GetHashCode() ^ (Vector4(0, 1, 0, 0).GetHashCode() << 2) ^
                  (Vector4(0, 0, 1, 0).GetHashCode() >> 2) ^ (Vector4(0, 0, 0, 1).GetHashCode() >> 1));
}

} // namespace
