// Type-tree generation: every step adds the nodes that describe its field.
// Steps read and write nothing; the instance only gives the data addresses
// the tree records (an array's elements and nested classes inside arrays
// have none).

#include "Runtime/Mono/Serialization/ScriptFieldBuiltins.h"
#include "Runtime/Mono/Serialization/ScriptFieldCallbacks.h"
#include "Runtime/Mono/Serialization/ScriptFieldContainers.h"
#include "Runtime/Mono/Serialization/ScriptFieldStepTable.h"
#include "Runtime/Mono/Serialization/ScriptFieldValueTypes.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

#include <string>

namespace
{

// "PPtr<$" + the class name without namespace + ">".
std::string ReferenceTypeName(ScriptingClassPtr klass)
{
    return std::string("PPtr<$") + ScriptingClassGetName(klass) + ">";
}

// Describes one value of kind K, for a field and for an array's element alike: TypeTreeField
// passes the field's address, TypeTreeArray passes null. The branch is chosen at compile time, so
// each kind contains only its own code.
template <ScriptFieldKind K>
void DescribeValue(TypeTreeGenTransfer& transfer, char* address, const char* name,
                   TransferMetaFlags metaFlags, ScriptingClassPtr klass)
{
    if constexpr (kIsScriptBuiltin<K>)
    {
        // A temporary in its initial state: the field's bytes are a handle.
        ScriptBuiltinType<K> initial;
        transfer.Transfer(initial, name, metaFlags);
    }
    else if constexpr (K == ScriptFieldKind::kString)
    {
        // The node is opened by hand so that it carries the field's address; the characters are
        // described from an empty temporary, whose own address would mean nothing in the tree.
        transfer.BeginTransfer(name, "string", address, metaFlags);
        std::string text;
        SerializeTraits<std::string>::Transfer(text, transfer);
        transfer.EndTransfer();
    }
    else if constexpr (K == ScriptFieldKind::kReference)
    {
        transfer.BeginTransfer(name, ReferenceTypeName(klass).c_str(), address, metaFlags);
        // A placeholder: the node's shape does not depend on which object the field refers to, so
        // the field is not read.
        int32_t instanceID = 0;
        transfer.TransferPPtr(instanceID);
        transfer.EndTransfer();
    }
    else
    {
        using Type = typename ScriptValueTraits<K>::Type;
        Type scratch{};
        // Binding to the field itself lets the transfer see the address inside the instance.
        // Without an address, as for array elements, the zeroed scratch value stands in and only
        // its type matters.
        Type& value = address != nullptr ? ScriptValueAt<K>(address) : scratch;
        transfer.Transfer(value, name, metaFlags | ScriptValueTraits<K>::kNodeMetaFlags);
    }
}

template <ScriptFieldKind K>
struct TypeTreeField
{
    static void Run(const ScriptFieldStepArgs& args, ScriptFieldStepContext& context)
    {
        TypeTreeGenTransfer& transfer = context.GetTransfer<TypeTreeGenTransfer>();
        char* address = context.FieldAddressOrNull(args.offset);
        DescribeValue<K>(transfer, address, args.name, args.metaFlags, args.klass);
        // Comes after the value's node is complete, so the padding belongs to the whole field.
        if constexpr (ScriptValueTraits<K>::kAligns)
            transfer.Align();
    }
};

// 8-bit unsigned elements pad after "Array" and after "vector"; the other
// 8- and 16-bit elements after "vector" only.
template <ScriptFieldKind K>
constexpr bool kPadsAfterArrayNode = K == ScriptFieldKind::kUInt8 || K == ScriptFieldKind::kBool;

// Builds three nested nodes: "vector" under the field's name, "Array" inside it, and one "data"
// node for the element.
template <ScriptFieldKind K>
struct TypeTreeArray
{
    static void Run(const ScriptFieldStepArgs& args, ScriptFieldStepContext& context)
    {
        TypeTreeGenTransfer& transfer = context.GetTransfer<TypeTreeGenTransfer>();
        char* address = context.FieldAddressOrNull(args.offset);
        transfer.BeginTransfer(args.name, "vector", address, args.metaFlags);
        // Stays zero whatever the array's real length, since one element describes them all.
        int32_t count = 0;
        transfer.BeginArrayTransfer("Array", "Array", &count, kNoTransferMetaFlags);
        DescribeValue<K>(transfer, nullptr, "data", kNoTransferMetaFlags, args.elementClass);
        transfer.EndArrayTransfer();
        if constexpr (kPadsAfterArrayNode<K>)
            transfer.Align();
        transfer.EndTransfer();
        // Runs after "vector" is closed. A bool array, for example, whose kind is in
        // kPadsAfterArrayNode, gets the first Align between the two closing calls and this one
        // only if its kind aligns.
        if constexpr (ScriptValueTraits<K>::kAligns)
            transfer.Align();
    }
};

void Nested(const ScriptFieldStepArgs& args, ScriptFieldStepContext& context)
{
    // The sub-steps lie side by side: with a subStepCount of 3, the run below covers subSteps[0]
    // to subSteps[2].
    const ScriptFieldStep* subSteps = context.TakeSubSteps(args.subStepCount);
    TypeTreeGenTransfer& transfer = context.GetTransfer<TypeTreeGenTransfer>();
    ScriptInstanceRef nested = NestedInstanceRef(args, context.instance);
    // Not read again; it holds the nested object until the function returns, across the sub-steps
    // that use its address.
    ScriptingObjectRef keepAlive(nested.Object());
    char* address = context.FieldAddressOrNull(args.offset);
    transfer.BeginTransfer(args.name, ScriptingClassGetName(args.klass), address, args.metaFlags);
    // The sub-steps get the nested instance in place of the outer one, so their offsets count from
    // the nested object.
    RunScriptFieldSteps(subSteps, subSteps + args.subStepCount, context.transfer, nested);
    transfer.EndTransfer();
}

void NestedArray(const ScriptFieldStepArgs& args, ScriptFieldStepContext& context)
{
    const ScriptFieldStep* subSteps = context.TakeSubSteps(args.subStepCount);
    TypeTreeGenTransfer& transfer = context.GetTransfer<TypeTreeGenTransfer>();
    char* address = context.FieldAddressOrNull(args.offset);
    // The outer node bears the element class's name, where arrays of simple values say "vector";
    // the element's own node below has a fixed type name instead.
    transfer.BeginTransfer(args.name, ScriptingClassGetName(args.elementClass), address, args.metaFlags);
    int32_t count = 0;
    transfer.BeginArrayTransfer("Array", "Array", &count, kNoTransferMetaFlags);
    transfer.BeginTransfer("data", "Generic Mono", nullptr, kNoTransferMetaFlags);
    // One element describes them all, and it has no instance.
    ScriptInstanceRef element;
    // True for classes and false for value types. Only this and the class are set; the element
    // keeps no object, so its fields are described without addresses.
    element.boxed = !ScriptingClassIsValueType(args.elementClass);
    element.klass = args.elementClass;
    RunScriptFieldSteps(subSteps, subSteps + args.subStepCount, context.transfer, element);
    // Closes "data", then "Array", then the field's node, in the reverse of the order they were
    // opened.
    transfer.EndTransfer();
    transfer.EndArrayTransfer();
    transfer.EndTransfer();
}

} // namespace

const ScriptFieldStepTable& GetTypeTreeStepTable()
{
    // Made on the first call and shared by all later ones.
    static const ScriptFieldStepTable table = MakeStepTable<TypeTreeField, TypeTreeArray>(
        &Nested, &NestedArray, &SerializationCallbackStep<false, false>);
    return table;
}
