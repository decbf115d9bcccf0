#pragma once

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Rectf.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Utilities/Hash128.h"

// Value types of the math and utility libraries. Their field names and type
// names are stored in type trees, so they are part of the file format.
template <class T>
struct SerializeTraitsForValueType
{
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
};

template <>
struct SerializeTraits<Vector2f> : SerializeTraitsForValueType<Vector2f>
{
    static const char* GetTypeString() { return "Vector2f"; }
    template <class TransferFunction>
    static void Transfer(Vector2f& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
    }
};

template <>
struct SerializeTraits<Vector3f> : SerializeTraitsForValueType<Vector3f>
{
    static const char* GetTypeString() { return "Vector3f"; }
    template <class TransferFunction>
    static void Transfer(Vector3f& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.z, "z");
    }
};

template <class T>
struct SerializeTraitsForFloat4 : SerializeTraitsForValueType<T>
{
    template <class TransferFunction>
    static void Transfer(T& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.z, "z");
        transfer.Transfer(data.w, "w");
    }
};

template <>
struct SerializeTraits<Vector4f> : SerializeTraitsForFloat4<Vector4f>
{
    static const char* GetTypeString() { return "Vector4f"; }
};

template <>
struct SerializeTraits<Quaternionf> : SerializeTraitsForFloat4<Quaternionf>
{
    static const char* GetTypeString() { return "Quaternionf"; }
};

// Sixteen floats row by row (e00, e01, e02, e03, e10, ... e33): the names
// and the order are the file format, while memory keeps the matrix column by
// column, element (row, column) at float row + 4 * column.
template <>
struct SerializeTraits<Matrix4x4f> : SerializeTraitsForValueType<Matrix4x4f>
{
    static const char* GetTypeString() { return "Matrix4x4f"; }
    template <class TransferFunction>
    static void Transfer(Matrix4x4f& data, TransferFunction& transfer)
    {
        static const char* const kNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                               "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        for (int row = 0; row < 4; ++row)
        {
            for (int column = 0; column < 4; ++column)
                transfer.Transfer(data.m_Data[row + 4 * column], kNames[row * 4 + column]);
        }
    }
};

// Every colour node of a generated tree carries the colour flag; the packed
// and the float colour share the type name and differ in version and fields.
template <class TransferFunction>
void MarkColorNode(TransferFunction& transfer)
{
    if constexpr (requires { transfer.GetActiveNode(); })
        transfer.GetActiveNode().m_MetaFlag |= kMetaColor;
}

template <>
struct SerializeTraits<ColorRGBAf> : SerializeTraitsForValueType<ColorRGBAf>
{
    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction>
    static void Transfer(ColorRGBAf& data, TransferFunction& transfer)
    {
        MarkColorNode(transfer);
        transfer.Transfer(data.r, "r");
        transfer.Transfer(data.g, "g");
        transfer.Transfer(data.b, "b");
        transfer.Transfer(data.a, "a");
    }
};

template <>
struct SerializeTraits<Rectf> : SerializeTraitsForValueType<Rectf>
{
    static const char* GetTypeString() { return "Rectf"; }
    template <class TransferFunction>
    static void Transfer(Rectf& data, TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.width, "width");
        transfer.Transfer(data.height, "height");
    }
};

// The four bytes packed as one word, r in the lowest byte.
template <>
struct SerializeTraits<ColorRGBA32> : SerializeTraitsForValueType<ColorRGBA32>
{
    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction>
    static void Transfer(ColorRGBA32& data, TransferFunction& transfer)
    {
        MarkColorNode(transfer);
        transfer.SetVersion(2);
        uint32_t rgba = data.GetUInt32();
        transfer.Transfer(rgba, "rgba");
        data = ColorRGBA32(rgba);
    }
};

template <>
struct SerializeTraits<Hash128> : SerializeTraitsForValueType<Hash128>
{
    static const char* GetTypeString() { return "Hash128"; }
    template <class TransferFunction>
    static void Transfer(Hash128& data, TransferFunction& transfer)
    {
        static const char* const kNames[16] = {"bytes[0]",  "bytes[1]",  "bytes[2]",  "bytes[3]",
                                               "bytes[4]",  "bytes[5]",  "bytes[6]",  "bytes[7]",
                                               "bytes[8]",  "bytes[9]",  "bytes[10]", "bytes[11]",
                                               "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]"};
        // The key's bytes in their stored order: each half little-endian, first half first.
        uint8_t bytes[16];
        for (int i = 0; i < 16; ++i)
            bytes[i] = static_cast<uint8_t>(data.u64[i / 8] >> (8 * (i % 8)));
        for (int i = 0; i < 16; ++i)
            transfer.Transfer(bytes[i], kNames[i]);
        for (int i = 0; i < 16; ++i)
        {
            const int half = i / 8;
            const int shift = 8 * (i % 8);
            data.u64[half] = (data.u64[half] & ~(uint64_t(0xFF) << shift)) | (uint64_t(bytes[i]) << shift);
        }
    }
};
