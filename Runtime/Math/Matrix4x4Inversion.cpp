/*
 * Inverts 4×4 matrices in two ways: by elimination for any matrix, and by cofactors of the upper
 * 3×3 for affine ones. Both report a singular input by returning false and zeroing out. Both
 * finish reading the input before they write out, which is what lets the two be the same matrix.
 */
#include "Runtime/Math/Matrix4x4.h"

#include <cmath>
#include <utility>

bool InvertMatrix4x4General(const Matrix4x4f& in, Matrix4x4f& out)
{
    // Each row is [M | I]; rows are swapped through the pointer table.
    float storage[4][8];
    float* rows[4];
    for (int r = 0; r < 4; ++r)
    {
        rows[r] = storage[r];
        for (int c = 0; c < 4; ++c)
        {
            storage[r][c] = in.Get(r, c);
            storage[r][c + 4] = r == c ? 1.0f : 0.0f;
        }
    }

    for (int k = 0; k < 4; ++k)
    {
        // Bubble the largest remaining entry of column k up into row k.
        for (int r = 3; r > k; --r)
        {
            // Comparing neighbours from the bottom up carries the largest entry to row k: for 1,
            // -3, 2, 0 in column 0, the row with -3 ends on top. Swapping pointers moves both
            // halves of a row together, so the inverse needs no reordering later.
            if (std::fabs(rows[r][k]) > std::fabs(rows[r - 1][k]))
                std::swap(rows[r], rows[r - 1]);
        }
        // The largest candidate is zero, so no remaining row can supply a pivot. The test is
        // exact: a nearly singular matrix goes on and yields very large entries.
        if (rows[k][k] == 0.0f)
        {
            out.SetZero();
            return false;
        }

        for (int r = k + 1; r < 4; ++r)
        {
            // The pivot is the largest in its column, so the factor is at most 1 in size and does
            // not magnify rounding errors.
            const float factor = rows[r][k] / rows[k][k];
            rows[r][k] = 0.0f;
            for (int c = k + 1; c < 4; ++c)
                rows[r][c] -= factor * rows[k][c];
            for (int c = 4; c < 8; ++c)
            {
                if (rows[k][c] != 0.0f)
                    rows[r][c] -= factor * rows[k][c];
            }
        }
    }

    // Back substitution, bottom row first; the right half becomes the inverse.
    for (int k = 3; k >= 0; --k)
    {
        for (int c = 4; c < 8; ++c)
        {
            float value = rows[k][c];
            // The rows below k already hold finished rows of the inverse, which is why k runs
            // downwards.
            for (int j = k + 1; j < 4; ++j)
                value -= rows[k][j] * rows[j][c];
            rows[k][c] = value / rows[k][k];
        }
    }

    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.Get(r, c) = rows[r][c + 4];
    return true;
}

bool InvertMatrix4x4Affine(const Matrix4x4f& in, Matrix4x4f& out)
{
    const float m00 = in.Get(0, 0), m01 = in.Get(0, 1), m02 = in.Get(0, 2);
    const float m10 = in.Get(1, 0), m11 = in.Get(1, 1), m12 = in.Get(1, 2);
    const float m20 = in.Get(2, 0), m21 = in.Get(2, 1), m22 = in.Get(2, 2);

    // Summing positive and negative products apart loses less to cancellation.
    float positive = m00 * m11 * m22;
    // The names give the sign of a product in the expansion; the value itself may have either
    // sign.
    float negative = -m02 * m11 * m20;
    positive += m01 * m12 * m20;
    negative += -m01 * m10 * m22;
    positive += m02 * m10 * m21;
    negative += -m00 * m12 * m21;
    const float determinant = positive + negative;

    const float determinantSquared = determinant * determinant;
    // The limit on the determinant is about 3.2e-13 in size. A uniform scale of 0.0001 gives 1e-12
    // and passes; 0.00005 gives 1.25e-13 and is refused.
    if (static_cast<double>(determinantSquared) < 1e-25)
    {
        out.SetZero();
        return false;
    }

    const float inverseDeterminant = 1.0f / determinant;
    // Starts as the identity, which already supplies the bottom row.
    Matrix4x4f inverse;
    inverse.Get(0, 0) = (m11 * m22 - m12 * m21) * inverseDeterminant;
    inverse.Get(0, 1) = (m02 * m21 - m01 * m22) * inverseDeterminant;
    inverse.Get(0, 2) = (m01 * m12 - m02 * m11) * inverseDeterminant;
    inverse.Get(1, 0) = (m12 * m20 - m10 * m22) * inverseDeterminant;
    inverse.Get(1, 1) = (m00 * m22 - m02 * m20) * inverseDeterminant;
    inverse.Get(1, 2) = (m02 * m10 - m00 * m12) * inverseDeterminant;
    inverse.Get(2, 0) = (m10 * m21 - m11 * m20) * inverseDeterminant;
    inverse.Get(2, 1) = (m01 * m20 - m00 * m21) * inverseDeterminant;
    inverse.Get(2, 2) = (m00 * m11 - m01 * m10) * inverseDeterminant;
    // Needs the finished 3×3. For scale 2 and translation (4, 0, 0) the inverse has scale 0.5 and
    // translation -2, taking 6 back to 1.
    inverse.SetPosition(-inverse.MultiplyVector3(in.GetPosition()));

    CopyMatrix4x4(inverse, out);
    return true;
}
