// Style fields are the only built-in fields that hold references: their
// eight backgrounds and their font take part in the reference remap.

#include "Runtime/Mono/Serialization/ScriptFieldBuiltins.h"
#include "Runtime/Mono/Serialization/ScriptFieldContainers.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"

#include <vector>

namespace
{

// Hands the transfer a reference to each instance ID in the native copy, so an ID it rewrites
// changes `style` itself; the script side sees the change only once the caller converts the copy
// back.
void RemapReferences(PPtrRemapTransfer& transfer, GUIStyleData& style)
{
    ForEachGUIStyleReference(style, [&](int32_t& instanceID) { transfer.TransferPPtr(instanceID); });
}

void PushFlags(PPtrRemapTransfer& transfer, TransferMetaFlags flags)
{
    if (flags != 0)
        transfer.PushMetaFlag(flags);
}

// Has to get the same flags as the matching PushFlags: zero flags pushed nothing, so an
// unconditional pop would take an entry that belongs to someone else.
void PopFlags(PPtrRemapTransfer& transfer, TransferMetaFlags flags)
{
    if (flags != 0)
        transfer.PopMetaFlag();
}

} // namespace

// Works on a native copy: slot to `style`, remap, then `style` back to the slot. Without the last
// conversion the remapped IDs would be lost.
void RemapGUIStyleField(const ScriptFieldStepArgs& args, ScriptFieldStepContext& context)
{
    PPtrRemapTransfer& transfer = context.GetTransfer<PPtrRemapTransfer>();
    char* slot = context.FieldAddress(args.offset);
    GUIStyleData style;
    ScriptBuiltinToNative<ScriptFieldKind::kGUIStyle>(args.klass, slot, style, true);
    PushFlags(transfer, args.metaFlags);
    RemapReferences(transfer, style);
    PopFlags(transfer, args.metaFlags);
    NativeToScriptBuiltin<ScriptFieldKind::kGUIStyle>(args.klass, style, slot);
}

void RemapGUIStyleArray(const ScriptFieldStepArgs& args, ScriptFieldStepContext& context)
{
    PPtrRemapTransfer& transfer = context.GetTransfer<PPtrRemapTransfer>();
    ScriptArrayRef array;
    // Returning here is balanced, as no meta flag has been pushed yet.
    if (!FetchScriptArrayForWriting(args, context.instance, array))
        return;
    std::vector<GUIStyleData> styles(static_cast<size_t>(array.count));
    for (size_t index = 0; index < styles.size(); ++index)
        ScriptBuiltinToNative<ScriptFieldKind::kGUIStyle>(args.elementClass, ScriptArrayElement(array, index),
                                                          styles[index], false);
    // One push covers the whole array, so all elements are remapped under the field's flags.
    PushFlags(transfer, args.metaFlags);
    for (GUIStyleData& style : styles)
        RemapReferences(transfer, style);
    PopFlags(transfer, args.metaFlags);
    for (size_t index = 0; index < styles.size(); ++index)
        NativeToScriptBuiltin<ScriptFieldKind::kGUIStyle>(args.elementClass, styles[index],
                                                          ScriptArrayElement(array, index));
    StoreScriptArray(args, context.instance, array);
}
