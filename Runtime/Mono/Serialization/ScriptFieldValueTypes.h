#pragma once

// The engine value each plain field kind is stored as: script value types
// share the engine types' memory layout (a script matrix, like the engine's,
// keeps its elements column by column), so a field's bytes are read and
// written in place as that engine type.

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Rectf.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Mono/Serialization/ScriptFieldPlan.h"
#include "Runtime/Serialize/BitField.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// Added to the nodes of the vector, quaternion and colour types.
constexpr TransferMetaFlags kScriptValueTypeMetaFlags = 0x200000;

// A script Bounds: centre, then extents.
struct ScriptBounds
{
    Vector3f center;
    Vector3f extents;

    static const char* GetTypeString() { return "AABB"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(center, "m_Center", kScriptValueTypeMetaFlags);
        transfer.Transfer(extents, "m_Extent", kScriptValueTypeMetaFlags);
    }
};

template <class T, size_t kSize, bool kPadded = false, TransferMetaFlags kFlags = 0>
struct ScriptValueTraitsOf
{
    using Type = T;
    // Bytes the value takes in the stream (the smallest, for variable ones).
    static constexpr size_t kMinimumStreamSize = kSize;
    // 8- and 16-bit values are padded to 4 bytes after a field or an array.
    static constexpr bool kAligns = kPadded;
    // Added to the value's own type-tree node.
    static constexpr TransferMetaFlags kNodeMetaFlags = kFlags;
};

template <ScriptFieldKind K>
struct ScriptValueTraits;

// clang-format off
template <> struct ScriptValueTraits<ScriptFieldKind::kBool> : ScriptValueTraitsOf<uint8_t, 1, true> {};
template <> struct ScriptValueTraits<ScriptFieldKind::kSInt8> : ScriptValueTraitsOf<int8_t, 1, true> {};
template <> struct ScriptValueTraits<ScriptFieldKind::kUInt8> : ScriptValueTraitsOf<uint8_t, 1, true> {};
template <> struct ScriptValueTraits<ScriptFieldKind::kSInt16> : ScriptValueTraitsOf<int16_t, 2, true> {};
template <> struct ScriptValueTraits<ScriptFieldKind::kUInt16> : ScriptValueTraitsOf<uint16_t, 2, true> {};
template <> struct ScriptValueTraits<ScriptFieldKind::kInt32> : ScriptValueTraitsOf<int32_t, 4> {};
template <> struct ScriptValueTraits<ScriptFieldKind::kUInt32> : ScriptValueTraitsOf<uint32_t, 4> {};
template <> struct ScriptValueTraits<ScriptFieldKind::kInt64> : ScriptValueTraitsOf<int64_t, 8> {};
template <> struct ScriptValueTraits<ScriptFieldKind::kUInt64> : ScriptValueTraitsOf<uint64_t, 8> {};
template <> struct ScriptValueTraits<ScriptFieldKind::kFloat> : ScriptValueTraitsOf<float, 4> {};
template <> struct ScriptValueTraits<ScriptFieldKind::kDouble> : ScriptValueTraitsOf<double, 8> {};
template <> struct ScriptValueTraits<ScriptFieldKind::kVector2> : ScriptValueTraitsOf<Vector2f, 8, false, kScriptValueTypeMetaFlags> {};
template <> struct ScriptValueTraits<ScriptFieldKind::kVector3> : ScriptValueTraitsOf<Vector3f, 12, false, kScriptValueTypeMetaFlags> {};
template <> struct ScriptValueTraits<ScriptFieldKind::kVector4> : ScriptValueTraitsOf<Vector4f, 16, false, kScriptValueTypeMetaFlags> {};
template <> struct ScriptValueTraits<ScriptFieldKind::kRect> : ScriptValueTraitsOf<Rectf, 16> {};
template <> struct ScriptValueTraits<ScriptFieldKind::kQuaternion> : ScriptValueTraitsOf<Quaternionf, 16, false, kScriptValueTypeMetaFlags> {};
template <> struct ScriptValueTraits<ScriptFieldKind::kMatrix4x4> : ScriptValueTraitsOf<Matrix4x4f, 64> {};
template <> struct ScriptValueTraits<ScriptFieldKind::kBounds> : ScriptValueTraitsOf<ScriptBounds, 24> {};
template <> struct ScriptValueTraits<ScriptFieldKind::kColor> : ScriptValueTraitsOf<ColorRGBAf, 16, false, kScriptValueTypeMetaFlags> {};
template <> struct ScriptValueTraits<ScriptFieldKind::kColor32> : ScriptValueTraitsOf<ColorRGBA32, 4> {};
template <> struct ScriptValueTraits<ScriptFieldKind::kLayerMask> : ScriptValueTraitsOf<BitField, 4> {};
template <> struct ScriptValueTraits<ScriptFieldKind::kString> : ScriptValueTraitsOf<void, 4> {};
template <> struct ScriptValueTraits<ScriptFieldKind::kReference> : ScriptValueTraitsOf<void, 12> {};
// A count and one key of 12 bytes; 66 bytes padded to 68; four ints.
template <> struct ScriptValueTraits<ScriptFieldKind::kAnimationCurve> : ScriptValueTraitsOf<void, 16> {};
template <> struct ScriptValueTraits<ScriptFieldKind::kGradient> : ScriptValueTraitsOf<void, 68> {};
template <> struct ScriptValueTraits<ScriptFieldKind::kRectOffset> : ScriptValueTraitsOf<void, 16> {};
// Name, eight states of a reference and a colour, four offsets, the font and
// the rest of the style's values.
template <> struct ScriptValueTraits<ScriptFieldKind::kGUIStyle> : ScriptValueTraitsOf<void, 348> {};
// clang-format on

template <ScriptFieldKind K>
constexpr bool kIsPlainScriptValue = !std::is_void_v<typename ScriptValueTraits<K>::Type>;

template <ScriptFieldKind K>
typename ScriptValueTraits<K>::Type& ScriptValueAt(char* address)
{
    return *reinterpret_cast<typename ScriptValueTraits<K>::Type*>(address);
}
