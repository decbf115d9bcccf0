// The reference remap visits only what can hold engine-object references:
// reference fields, arrays and lists of references, GUI style fields and
// arrays, and the nested classes whose plans hold any. Every reference field is set again from its id, so a
// field whose object is gone becomes null even when ids are not written back.

#include "Runtime/Mono/Serialization/ScriptFieldBuiltins.h"
#include "Runtime/Mono/Serialization/ScriptFieldCallbacks.h"
#include "Runtime/Mono/Serialization/ScriptFieldContainers.h"
#include "Runtime/Mono/Serialization/ScriptFieldReferences.h"
#include "Runtime/Mono/Serialization/ScriptFieldStepTable.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"

#include <vector>

namespace
{

// Pushes a field's meta flags for the references below it.
class ScopedMetaFlags
{
public:
    // Flags of 0 push nothing, and `m_Pushed` remembers that so the destructor pops exactly what
    // was pushed.
    ScopedMetaFlags(PPtrRemapTransfer& transfer, TransferMetaFlags flags)
        : m_Transfer(transfer), m_Pushed(flags != 0)
    {
        if (m_Pushed)
            m_Transfer.PushMetaFlag(flags);
    }
    ~ScopedMetaFlags()
    {
        if (m_Pushed)
            m_Transfer.PopMetaFlag();
    }
    // A copy would pop the same flags a second time.
    ScopedMetaFlags(const ScopedMetaFlags&) = delete;
    ScopedMetaFlags& operator=(const ScopedMetaFlags&) = delete;

private:
    PPtrRemapTransfer& m_Transfer;
    bool m_Pushed;
};

// Takes the id of the object the field now refers to, lets the transfer see or replace it, and
// stores the reference again from the resulting id. The meta flags cover only the transfer and are
// popped before the store.
void ReferenceField(const ScriptFieldStepArgs& args, ScriptFieldStepContext& context)
{
    PPtrRemapTransfer& transfer = context.GetTransfer<PPtrRemapTransfer>();
    char* slot = context.FieldAddress(args.offset);
    int32_t instanceID = ScriptReferenceInstanceID(ScriptReferenceSlot(slot).GetObject());
    {
        ScopedMetaFlags flags(transfer, args.metaFlags);
        transfer.TransferPPtr(instanceID);
    }
    StoreScriptReference(slot, instanceID, args.klass, transfer.GetFlags(),
                         ScriptReferenceContainer(context.instance));
}

// Does the same for an array or list in three passes: gather all ids, transfer them, then store.
// The elements are checked against the element class, and the array itself is passed as the object
// that holds the slots.
void ReferenceArray(const ScriptFieldStepArgs& args, ScriptFieldStepContext& context)
{
    PPtrRemapTransfer& transfer = context.GetTransfer<PPtrRemapTransfer>();
    ScriptArrayRef array;
    // With no array to work on, nothing is transferred and the field stays as it is.
    if (!FetchScriptArrayForWriting(args, context.instance, array))
        return;
    std::vector<int32_t> instanceIDs(static_cast<size_t>(array.count));
    for (size_t index = 0; index < instanceIDs.size(); ++index)
        instanceIDs[index] =
            ScriptReferenceInstanceID(ScriptReferenceSlot(ScriptArrayElement(array, index)).GetObject());
    {
        ScopedMetaFlags flags(transfer, args.metaFlags);
        for (int32_t& instanceID : instanceIDs)
            transfer.TransferPPtr(instanceID);
    }
    for (size_t index = 0; index < instanceIDs.size(); ++index)
        StoreScriptReference(ScriptArrayElement(array, index), instanceIDs[index], args.elementClass,
                             transfer.GetFlags(), array.array.Get());
    // The elements were set in place above; the field itself is given the array only when the
    // remap writes back.
    if (transfer.IsWritingBack())
        StoreScriptArray(args, context.instance, array);
}

// Runs the nested class's own steps on the nested instance. The flags stay pushed until the
// function ends, so they apply to every reference found below this field.
void Nested(const ScriptFieldStepArgs& args, ScriptFieldStepContext& context)
{
    const ScriptFieldStep* subSteps = context.TakeSubSteps(args.subStepCount);
    ScopedMetaFlags flags(context.GetTransfer<PPtrRemapTransfer>(), args.metaFlags);
    RunSubSteps(args, subSteps, context.transfer, NestedInstanceRef(args, context.instance));
}

void NestedArray(const ScriptFieldStepArgs& args, ScriptFieldStepContext& context)
{
    // Taken before the fetch can return early, so the sub-steps are claimed from the context even
    // when there is no array to run them on.
    const ScriptFieldStep* subSteps = context.TakeSubSteps(args.subStepCount);
    PPtrRemapTransfer& transfer = context.GetTransfer<PPtrRemapTransfer>();
    ScriptArrayRef array;
    if (!FetchScriptArrayForWriting(args, context.instance, array))
        return;
    {
        // One push covers all elements, and the inner scope ends it before the array is stored.
        ScopedMetaFlags flags(transfer, args.metaFlags);
        RunSubStepsOnElements(args, subSteps, context.transfer, array);
    }
    if (transfer.IsWritingBack())
        StoreScriptArray(args, context.instance, array);
}

// OnAfterDeserialize only when the remap writes the references back.
void Callback(const ScriptFieldStepArgs& args, ScriptFieldStepContext& context)
{
    // A callback marked `beforeSerialize` runs on every remap, even one that only reads ids. The
    // other kind runs only on write-back, since otherwise no new references were put in place for
    // it to react to.
    if (args.beforeSerialize || context.GetTransfer<PPtrRemapTransfer>().IsWritingBack())
        InvokeSerializationCallback(args, context.instance);
}

// Fills in handlers only for the kinds that can lead to an engine-object reference; plain data
// such as numbers gets no entry here.
ScriptFieldStepTable MakeTable()
{
    ScriptFieldStepTable table;
    table.field[static_cast<size_t>(ScriptFieldKind::kReference)] = &ReferenceField;
    table.array[static_cast<size_t>(ScriptFieldKind::kReference)] = &ReferenceArray;
    table.field[static_cast<size_t>(ScriptFieldKind::kGUIStyle)] = &RemapGUIStyleField;
    table.array[static_cast<size_t>(ScriptFieldKind::kGUIStyle)] = &RemapGUIStyleArray;
    table.nested = &Nested;
    table.nestedArray = &NestedArray;
    table.callback = &Callback;
    return table;
}

} // namespace

const ScriptFieldStepTable& GetRemapStepTable()
{
    // Built on the first call and shared afterwards; the language makes this initialisation happen
    // once even when several threads arrive together.
    static const ScriptFieldStepTable table = MakeTable();
    return table;
}
