/*
 * Multiplies, compares, hashes and prints 4x4 matrices and exposes their sixteen fields to
 * scripts. The work rests on the fields being contiguous in declaration order: element access and
 * the product walk them through a float pointer that starts at m00. Equals and GetHashCode go
 * column by column through GetColumn, while ToString goes row by row; both paths end in the range
 * check of get_Item.
 */
#include "scriptapi/Matrix4x4.h"

#include "platform/brisol/Array.h"
#include "scriptapi/ValueText.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Matrix4x4, "OrvexEngine", "OrvexEngine")
void Matrix4x4::Bind(brisol::ClassBuilder<Matrix4x4>& c)
{
    c.Field("m00", &Matrix4x4::m00);
    c.Field("m10", &Matrix4x4::m10);
    c.Field("m20", &Matrix4x4::m20);
    c.Field("m30", &Matrix4x4::m30);
    c.Field("m01", &Matrix4x4::m01);
    c.Field("m11", &Matrix4x4::m11);
    c.Field("m21", &Matrix4x4::m21);
    c.Field("m31", &Matrix4x4::m31);
    c.Field("m02", &Matrix4x4::m02);
    c.Field("m12", &Matrix4x4::m12);
    c.Field("m22", &Matrix4x4::m22);
    c.Field("m32", &Matrix4x4::m32);
    c.Field("m03", &Matrix4x4::m03);
    c.Field("m13", &Matrix4x4::m13);
    c.Field("m23", &Matrix4x4::m23);
    c.Field("m33", &Matrix4x4::m33);
}

float Matrix4x4::get_Item(int32_t index) const
{
    // Only the flat index is checked: row 4, column 0 becomes 4 and reads m01, while row 0, column
    // 4 becomes 16 and raises.
    if (index < 0 || index > 15)
        brisol::RaiseIndexOutOfRange();
    return Elements()[index];
}

Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs)
{
    Matrix4x4 product{};
    float* out = &product.m00;
    const float* a = &lhs.m00;
    const float* b = &rhs.m00;
    for (int column = 0; column < 4; ++column)
    {
        for (int row = 0; row < 4; ++row)
        {
            // Multiplying two translations along x by 2 and 5 gives m03 (row 0, column 3) = 1*5 +
            // 0*0 + 0*0 + 2*1 = 7.
            out[row + 4 * column] = a[row] * b[4 * column] + a[row + 4] * b[1 + 4 * column] +
                                    a[row + 8] * b[2 + 4 * column] + a[row + 12] * b[3 + 4 * column];
        }
    }
    return product;
}

bool Matrix4x4::Equals(brisol::Object* other) const
{
    const Matrix4x4* value = brisol::Unbox<Matrix4x4>(other);
    if (value == nullptr)
        return false;
    for (int32_t column = 0; column < 4; ++column)
    {
        if (!GetColumn(column).EqualsValue(value->GetColumn(column)))
            return false;
    }
    return true;
}

int32_t Matrix4x4::GetHashCode() const
{
    // Different shifts make column order count: column hashes 1, 2, 4, 8 give 1 ^ 8 ^ 1 ^ 4 = 12.
    return GetColumn(0).GetHashCode() ^ (GetColumn(1).GetHashCode() << 2) ^
           (GetColumn(2).GetHashCode() >> 2) ^ (GetColumn(3).GetHashCode() >> 1);
}

brisol::Ref<brisol::String> Matrix4x4::ToString() const
{
    std::string text;
    for (int32_t row = 0; row < 4; ++row)
    {
        for (int32_t column = 0; column < 4; ++column)
        {
            text += FixedText(get_Item(row, column), 5);
            text += column < 3 ? "\t" : "\n";
        }
    }
    return brisol::NewStringFromUTF8(text.c_str());
}

} // namespace OrvexEngine
