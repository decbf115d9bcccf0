// The safe read: every field is looked up by name in the stored type tree and
// read at its stored position. Numbers and strings must be stored under their
// own type or one with a converter; value types, references, arrays and
// nested classes are matched by name alone and read member by member. A field
// the data does not hold keeps its value.

#include "Runtime/Mono/Serialization/DeferredScriptReferences.h"
#include "Runtime/Mono/Serialization/ScriptFieldBuiltins.h"
#include "Runtime/Mono/Serialization/ScriptFieldCallbacks.h"
#include "Runtime/Mono/Serialization/ScriptFieldContainers.h"
#include "Runtime/Mono/Serialization/ScriptFieldReferences.h"
#include "Runtime/Mono/Serialization/ScriptFieldStepTable.h"
#include "Runtime/Mono/Serialization/ScriptFieldValueTypes.h"
#include "Runtime/Serialize/SafeReadTransfer.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

// Opens a field whose stored type is not compared and reads it with `read`.
template <class Read>
void ReadByName(SafeReadTransfer& transfer, const char* name, const char* typeName, Read&& read)
{
    SafeReadConverter converter = nullptr;
    if (transfer.BeginTransfer(name, typeName, &converter, true) == SafeReadTransfer::kNotFound)
        return;
    read();
    transfer.EndTransfer();
}

// A stored count the object's bytes cannot hold is refused by the reader,
// which reads nothing more from then on: strings and arrays keep their values.
bool ReaderRefusedData(SafeReadTransfer& transfer)
{
    return transfer.GetCachedReader().IsOutOfData();
}

template <ScriptFieldKind K>
void ReadValue(SafeReadTransfer& transfer, char* address, const char* name, ScriptingClassPtr klass,
               brisol::Object* container)
{
    if constexpr (kIsScriptBuiltin<K>)
    {
        // Members the data lacks keep the initial value; nothing is copied
        // in unless the field was read.
        ScriptBuiltinType<K> value;
        transfer.Transfer(value, name);
        if (transfer.DidReadLastField() && !ReaderRefusedData(transfer))
            NativeToScriptBuiltin<K>(klass, value, address);
    }
    else if constexpr (K == ScriptFieldKind::kString)
    {
        std::string text;
        transfer.Transfer(text, name);
        // Stored under another type without a converter: the field is emptied.
        if (transfer.DidReadLastField() && !ReaderRefusedData(transfer))
            ScriptReferenceSlot(address) = ScriptingObjectRef(ScriptingStringNew(text.data(), text.size()));
    }
    else if constexpr (K == ScriptFieldKind::kReference)
    {
        // Found by name whatever reference type it was stored under; the
        // object must still be one of the field's class.
        ReadByName(transfer, name, "PPtr<$>",
                   [&]
                   {
                       int32_t instanceID = 0;
                       transfer.TransferPPtr(instanceID);
                       StoreScriptReference(address, instanceID, klass, transfer.GetFlags(), container);
                   });
    }
    else if constexpr (K == ScriptFieldKind::kBool)
    {
        uint8_t stored = static_cast<uint8_t>(*address);
        transfer.Transfer(stored, name);
        *address = stored != 0 ? 1 : 0;
    }
    else if constexpr (K == ScriptFieldKind::kColor32)
    {
        ReadByName(transfer, name, "ColorRGBA",
                   [&]
                   {
                       uint32_t rgba;
                       std::memcpy(&rgba, address, sizeof(rgba));
                       transfer.Transfer(rgba, "rgba");
                       // The bytes r, g, b, a keep their stored order, as the stream reads keep them.
                       if (transfer.IsOtherByteOrder())
                           SwapEndianBytes(rgba);
                       std::memcpy(address, &rgba, sizeof(rgba));
                   });
    }
    else if constexpr (K == ScriptFieldKind::kBounds)
    {
        ScriptBounds& bounds = ScriptValueAt<K>(address);
        ReadByName(transfer, name, "AABB",
                   [&]
                   {
                       ReadByName(transfer, "m_Center", "Vector3f",
                                  [&] { SerializeTraits<Vector3f>::Transfer(bounds.center, transfer); });
                       ReadByName(transfer, "m_Extent", "Vector3f",
                                  [&] { SerializeTraits<Vector3f>::Transfer(bounds.extents, transfer); });
                   });
    }
    else if constexpr (ScriptValueTraits<K>::kNodeMetaFlags != 0 || K == ScriptFieldKind::kRect ||
                       K == ScriptFieldKind::kMatrix4x4 || K == ScriptFieldKind::kLayerMask)
    {
        using Type = typename ScriptValueTraits<K>::Type;
        ReadByName(transfer, name, SerializeTraits<Type>::GetTypeString(),
                   [&] { SerializeTraits<Type>::Transfer(ScriptValueAt<K>(address), transfer); });
    }
    else
    {
        transfer.Transfer(ScriptValueAt<K>(address), name);
    }
}

template <ScriptFieldKind K>
struct SafeReadField
{
    static void Run(const ScriptFieldStepArgs& args, ScriptFieldStepContext& context)
    {
        ReadValue<K>(context.GetTransfer<SafeReadTransfer>(), context.FieldAddress(args.offset), args.name,
                     args.klass, ScriptReferenceContainer(context.instance));
    }
};

// Numbers read as a native vector: the safe reader converts stored elements
// of another number type one by one, and reads same-typed fixed-size ones in
// one go.
template <ScriptFieldKind K>
constexpr bool kReadsAsNumberVector = K >= ScriptFieldKind::kBool&& K <= ScriptFieldKind::kDouble;

// Reads the stored elements of the open "vector" into a new array of the
// stored size; elements missing from the data stay at their initial value.
template <ScriptFieldKind K>
ScriptArrayRef ReadStoredElements(SafeReadTransfer& transfer, const ScriptFieldStepArgs& args)
{
    ScriptArrayRef stored;
    if constexpr (kReadsAsNumberVector<K>)
    {
        std::vector<typename ScriptValueTraits<K>::Type> values;
        transfer.TransferSTLStyleArray(values);
        if (!ResizeScriptArray(args, stored, static_cast<int32_t>(values.size())))
            return stored;
        for (size_t index = 0; index < values.size(); ++index)
        {
            char* element = ScriptArrayElement(stored, index);
            if constexpr (K == ScriptFieldKind::kBool)
                *element = values[index] != 0 ? 1 : 0;
            else
                std::memcpy(element, &values[index], sizeof(values[index]));
        }
    }
    else
    {
        int32_t size = 0;
        if (transfer.BeginArrayTransfer("Array", "Array", size) != SafeReadTransfer::kFound)
        {
            ResizeScriptArray(args, stored, 0);
            return stored;
        }
        if (ResizeScriptArray(args, stored, size))
        {
            for (int32_t index = 0; index < size; ++index)
                ReadValue<K>(transfer, ScriptArrayElement(stored, static_cast<size_t>(index)), "data",
                             args.elementClass, stored.array.Get());
        }
        transfer.EndArrayTransfer();
    }
    return stored;
}

// An array of the same length is overwritten in place; another is replaced.
void AdoptReadElements(ScriptArrayRef& array, const ScriptArrayRef& stored)
{
    if (array.count != stored.count || array.array.IsNull())
    {
        array.array = stored.array;
        array.count = stored.count;
        return;
    }
    const size_t elementSize = array.array->GetElementSize();
    if (ScriptingClassIsValueType(array.array->GetElementClass()))
    {
        std::memcpy(ScriptArrayElement(array, 0), ScriptArrayElement(stored, 0),
                    static_cast<size_t>(array.count) * elementSize);
        return;
    }
    // A reference to a behaviour read later in the file is filled in once
    // that behaviour is there: into the kept array, not the read one.
    DeferredScriptReferences* deferral = CurrentScriptReferenceDeferral();
    for (int32_t index = 0; index < array.count; ++index)
    {
        char* from = ScriptArrayElement(stored, static_cast<size_t>(index));
        char* to = ScriptArrayElement(array, static_cast<size_t>(index));
        ScriptReferenceSlot(to) = ScriptReferenceSlot(from);
        if (deferral != nullptr)
            deferral->Move(from, to, array.array.Get());
    }
}

template <ScriptFieldKind K>
struct SafeReadArray
{
    static void Run(const ScriptFieldStepArgs& args, ScriptFieldStepContext& context)
    {
        SafeReadTransfer& transfer = context.GetTransfer<SafeReadTransfer>();
        ScriptArrayRef stored;
        ReadByName(transfer, args.name, "vector", [&] { stored = ReadStoredElements<K>(transfer, args); });
        if (!transfer.DidReadLastField() || stored.count < 0 || ReaderRefusedData(transfer))
            return;
        ScriptArrayRef array = FetchScriptArray(args, context.instance);
        AdoptReadElements(array, stored);
        StoreScriptArray(args, context.instance, array);
    }
};

void Nested(const ScriptFieldStepArgs& args, ScriptFieldStepContext& context)
{
    const ScriptFieldStep* subSteps = context.TakeSubSteps(args.subStepCount);
    SafeReadTransfer& transfer = context.GetTransfer<SafeReadTransfer>();
    ScriptInstanceRef nested = NestedInstanceRef(args, context.instance);
    if (nested.address == nullptr)
        return;
    ScriptingObjectRef keepAlive(nested.Object());
    ReadByName(transfer, args.name, ScriptingClassGetName(args.klass),
               [&]
               { RunScriptFieldSteps(subSteps, subSteps + args.subStepCount, context.transfer, nested); });
}

void NestedArray(const ScriptFieldStepArgs& args, ScriptFieldStepContext& context)
{
    const ScriptFieldStep* subSteps = context.TakeSubSteps(args.subStepCount);
    SafeReadTransfer& transfer = context.GetTransfer<SafeReadTransfer>();
    const char* elementName = ScriptingClassGetName(args.elementClass);
    ScriptArrayRef array = FetchScriptArray(args, context.instance);
    bool read = false;
    ReadByName(transfer, args.name, elementName,
               [&]
               {
                   int32_t size = array.count < 0 ? 0 : array.count;
                   if (transfer.BeginArrayTransfer("Array", "Array", size) != SafeReadTransfer::kFound)
                       return;
                   if (!ReaderRefusedData(transfer) && ResizeScriptArray(args, array, size))
                   {
                       read = true;
                       for (int32_t index = 0; index < size; ++index)
                       {
                           ScriptInstanceRef element =
                               ArrayElementRef(args, array, static_cast<size_t>(index));
                           ScriptingObjectRef keepAlive(element.Object());
                           // Opened even when the element could not be made, so that the
                           // next element is found at its own place.
                           ReadByName(transfer, "data", elementName,
                                      [&]
                                      {
                                          if (element.address != nullptr)
                                              RunScriptFieldSteps(subSteps, subSteps + args.subStepCount,
                                                                  context.transfer, element);
                                      });
                       }
                   }
                   transfer.EndArrayTransfer();
               });
    if (read)
        StoreScriptArray(args, context.instance, array);
}

} // namespace

const ScriptFieldStepTable& GetSafeReadStepTable()
{
    static const ScriptFieldStepTable table = MakeStepTable<SafeReadField, SafeReadArray>(
        &Nested, &NestedArray, &SerializationCallbackStep<false, true>);
    return table;
}
