#pragma once

// Script fields of the handle classes AnimationCurve, Gradient, RectOffset
// and GUIStyle are transferred in their native value's own serialized form: a
// step copies the value the script object's handle points to into a native
// temporary (or back) and transfers the temporary. The handle itself is
// never replaced.

#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Gradient.h"
#include "Runtime/Mono/RectOffsetInternalCalls.h"
#include "Runtime/Mono/Serialization/ScriptFieldGUIStyle.h"
#include "Runtime/Mono/Serialization/ScriptFieldPlan.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/SerializeTraitsAnimationCurve.h"
#include "Runtime/Serialize/SerializeTraitsGradient.h"

template <>
struct SerializeTraits<RectOffsetRecord> : SerializeTraitsForValueType<RectOffsetRecord>
{
    static const char* GetTypeString() { return "RectOffset"; }
    template <class TransferFunction>
    static void Transfer(RectOffsetRecord& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.left, "m_Left");
        transfer.Transfer(data.right, "m_Right");
        transfer.Transfer(data.top, "m_Top");
        transfer.Transfer(data.bottom, "m_Bottom");
    }
};

template <ScriptFieldKind K>
struct ScriptBuiltinNative;
template <>
struct ScriptBuiltinNative<ScriptFieldKind::kAnimationCurve>
{
    using Type = AnimationCurve;
};
template <>
struct ScriptBuiltinNative<ScriptFieldKind::kGradient>
{
    using Type = Gradient;
};
template <>
struct ScriptBuiltinNative<ScriptFieldKind::kRectOffset>
{
    using Type = RectOffsetRecord;
};
template <>
struct ScriptBuiltinNative<ScriptFieldKind::kGUIStyle>
{
    using Type = GUIStyleData;
};

template <ScriptFieldKind K>
constexpr bool kIsScriptBuiltin = K == ScriptFieldKind::kAnimationCurve || K == ScriptFieldKind::kGradient ||
                                  K == ScriptFieldKind::kRectOffset || K == ScriptFieldKind::kGUIStyle;

template <ScriptFieldKind K>
using ScriptBuiltinType = typename ScriptBuiltinNative<K>::Type;

// The native value of the script object in `slot` (a field or an array
// element holding a reference). With `createWhenNull` a null slot first gets
// a new object of `klass` made by its default constructor; null when there
// is (or could be made) no object with a native value.
void* ScriptBuiltinNativeValue(ScriptingClassPtr klass, char* slot, bool createWhenNull);

// Copies out of the script object into `value`; false (value untouched) when
// there is no object to copy from.
template <ScriptFieldKind K>
bool ScriptBuiltinToNative(ScriptingClassPtr klass, char* slot, ScriptBuiltinType<K>& value,
                           bool createWhenNull)
{
    const void* native = ScriptBuiltinNativeValue(klass, slot, createWhenNull);
    if (native == nullptr)
        return false;
    value = *static_cast<const ScriptBuiltinType<K>*>(native);
    return true;
}

// Calls the style's InternalOnAfterDeserialize (found by name on every call),
// so its handles see what was just copied in; an exception is logged.
void InvokeInternalOnAfterDeserialize(brisol::Object* style);
// Copies a read style into the slot's style record, then refreshes the
// style's handles.
void CopyGUIStyleIn(GUIStyleData& target, const GUIStyleData& value, char* slot);

// Copies `value` into the slot's script object, made first when the slot is
// null. Reads and remaps copy in; a style then refreshes its handles.
template <ScriptFieldKind K>
void NativeToScriptBuiltin(ScriptingClassPtr klass, const ScriptBuiltinType<K>& value, char* slot)
{
    void* native = ScriptBuiltinNativeValue(klass, slot, true);
    if (native == nullptr)
        return;
    if constexpr (K == ScriptFieldKind::kGUIStyle)
        CopyGUIStyleIn(*static_cast<GUIStyleData*>(native), value, slot);
    else
        *static_cast<ScriptBuiltinType<K>*>(native) = value;
}

// The reference remap of style fields and style arrays: the eight
// backgrounds, then the font, of every style.
void RemapGUIStyleField(const ScriptFieldStepArgs& args, ScriptFieldStepContext& context);
void RemapGUIStyleArray(const ScriptFieldStepArgs& args, ScriptFieldStepContext& context);
