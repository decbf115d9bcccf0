#pragma once

// The steps of the three stream kinds: the stream write, and the stream read
// in this machine's byte order or in the other one. Fields follow each other
// with no names or tags; 8- and 16-bit values and strings are padded to 4
// bytes; arrays are an int32 count and the elements.

#include "Runtime/Mono/Serialization/ScriptFieldBuiltins.h"
#include "Runtime/Mono/Serialization/ScriptFieldCallbacks.h"
#include "Runtime/Mono/Serialization/ScriptFieldContainers.h"
#include "Runtime/Mono/Serialization/ScriptFieldReferences.h"
#include "Runtime/Mono/Serialization/ScriptFieldStepTable.h"
#include "Runtime/Mono/Serialization/ScriptFieldValueTypes.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"

#include <cstring>
#include <string>
#include <type_traits>

template <class Transfer>
struct ScriptStreamSteps
{
    static constexpr bool kWriting = Transfer::IsWriting();
    static constexpr bool kSwapped = std::is_same_v<Transfer, SwappedStreamReadTransfer>;

    // One value at `address` (a field or an array element); `klass` is the
    // class a reference must be an instance of, or a built-in's class. A
    // null built-in field gets an object before it is written; a null
    // element is written as the initial value and stays null.
    template <ScriptFieldKind K>
    static void TransferValue(Transfer& transfer, char* address, ScriptingClassPtr klass, bool isElement = false,
                              brisol::Object* container = nullptr)
    {
        if constexpr (kIsScriptBuiltin<K>)
        {
            ScriptBuiltinType<K> value;
            if constexpr (kWriting)
            {
                ScriptBuiltinToNative<K>(klass, address, value, !isElement);
                transfer.Transfer(value, "");
            }
            else
            {
                transfer.Transfer(value, "");
                NativeToScriptBuiltin<K>(klass, value, address);
            }
        }
        else if constexpr (K == ScriptFieldKind::kString)
        {
            std::string text;
            if constexpr (kWriting)
            {
                text = ScriptingStringToUTF8(
                    static_cast<brisol::String*>(ScriptReferenceSlot(address).GetObject()));
                transfer.Transfer(text, "");
            }
            else
            {
                transfer.Transfer(text, "");
                ScriptReferenceSlot(address) =
                    ScriptingObjectRef(ScriptingStringNew(text.data(), text.size()));
            }
        }
        else if constexpr (K == ScriptFieldKind::kReference)
        {
            int32_t instanceID = 0;
            if constexpr (kWriting)
            {
                instanceID = ScriptReferenceInstanceID(ScriptReferenceSlot(address).GetObject());
                transfer.TransferPPtr(instanceID);
            }
            else
            {
                transfer.TransferPPtr(instanceID);
                StoreScriptReference(address, instanceID, klass, transfer.GetFlags(), container);
            }
        }
        else if constexpr (K == ScriptFieldKind::kBool && !kWriting)
        {
            // A script bool is a C++ bool, which holds nothing but 0 and 1.
            uint8_t stored = 0;
            transfer.Transfer(stored, "");
            *address = stored != 0 ? 1 : 0;
        }
        else if constexpr (K == ScriptFieldKind::kColor32)
        {
            // The four bytes r, g, b, a keep their stored order in both byte orders.
            if constexpr (kWriting)
                transfer.GetCachedWriter().WriteBytes(address, 4);
            else
                transfer.ReadDirect(address, 4);
        }
        else
        {
            transfer.Transfer(ScriptValueAt<K>(address), "");
        }
    }

    template <ScriptFieldKind K>
    struct Field
    {
        static void Run(const ScriptFieldStepArgs& args, ScriptFieldStepContext& context)
        {
            Transfer& transfer = context.GetTransfer<Transfer>();
            TransferValue<K>(transfer, context.FieldAddress(args.offset), args.klass, false,
                             ScriptReferenceContainer(context.instance));
            if constexpr (ScriptValueTraits<K>::kAligns)
                transfer.Align();
        }
    };

    // A count read from the stream: 0 when negative, or when that many
    // elements at their smallest stored size would not fit in the bytes
    // left, before anything is allocated.
    static int32_t ReadElementCount(Transfer& transfer, size_t minimumElementSize)
    {
        int32_t stored = 0;
        transfer.TransferBasicData(stored);
        const size_t count = static_cast<uint32_t>(stored);
        return transfer.GetCachedReader().CheckReadable(count * minimumElementSize) ? stored : 0;
    }

    // Elements copied as one block of bytes: fixed-size values whose script
    // layout is their stored one.
    template <ScriptFieldKind K>
    static constexpr bool kBlockElements = kIsPlainScriptValue<K>&& K != ScriptFieldKind::kMatrix4x4;

    template <ScriptFieldKind K>
    static size_t BlockSize(const ScriptArrayRef& array)
    {
        if constexpr (kBlockElements<K>)
        {
            constexpr size_t kValueSize = sizeof(typename ScriptValueTraits<K>::Type);
            if (array.count > 0 && array.array->GetElementSize() == kValueSize)
                return static_cast<size_t>(array.count) * kValueSize;
        }
        return 0;
    }

    template <ScriptFieldKind K>
    struct Array
    {
        static void Run(const ScriptFieldStepArgs& args, ScriptFieldStepContext& context)
        {
            Transfer& transfer = context.GetTransfer<Transfer>();
            ScriptArrayRef array;
            if constexpr (kWriting)
            {
                if (!FetchScriptArrayForWriting(args, context.instance, array))
                    return;
                transfer.GetCachedWriter().Write(array.count);
                if (const size_t blockSize = BlockSize<K>(array); blockSize != 0)
                    transfer.GetCachedWriter().WriteBytes(ScriptArrayElement(array, 0), blockSize);
                else
                    TransferElements<K>(transfer, args, array);
            }
            else
            {
                array = FetchScriptArray(args, context.instance);
                const int32_t count = ReadElementCount(transfer, ScriptValueTraits<K>::kMinimumStreamSize);
                if (!ResizeScriptArray(args, array, count))
                    return;
                if (const size_t blockSize = kSwapped ? 0 : BlockSize<K>(array); blockSize != 0)
                    ReadBlock<K>(transfer, array, blockSize);
                else
                    TransferElements<K>(transfer, args, array);
                StoreScriptArray(args, context.instance, array);
            }
            if constexpr (ScriptValueTraits<K>::kAligns)
                transfer.Align();
        }
    };

    template <ScriptFieldKind K>
    static void TransferElements(Transfer& transfer, const ScriptFieldStepArgs& args,
                                 const ScriptArrayRef& array)
    {
        for (int32_t index = 0; index < array.count; ++index)
            TransferValue<K>(transfer, ScriptArrayElement(array, static_cast<size_t>(index)),
                             args.elementClass, true, array.array.Get());
    }

    template <ScriptFieldKind K>
    static void ReadBlock(Transfer& transfer, const ScriptArrayRef& array, size_t blockSize)
    {
        char* data = ScriptArrayElement(array, 0);
        transfer.ReadDirect(data, blockSize);
        if constexpr (K == ScriptFieldKind::kBool)
        {
            for (size_t index = 0; index < blockSize; ++index)
                data[index] = data[index] != 0 ? 1 : 0;
        }
    }

    static void Nested(const ScriptFieldStepArgs& args, ScriptFieldStepContext& context)
    {
        const ScriptFieldStep* subSteps = context.TakeSubSteps(args.subStepCount);
        RunSubSteps(args, subSteps, context.transfer, NestedInstanceRef(args, context.instance));
    }

    static void NestedArray(const ScriptFieldStepArgs& args, ScriptFieldStepContext& context)
    {
        const ScriptFieldStep* subSteps = context.TakeSubSteps(args.subStepCount);
        Transfer& transfer = context.GetTransfer<Transfer>();
        ScriptArrayRef array;
        if constexpr (kWriting)
        {
            if (!FetchScriptArrayForWriting(args, context.instance, array))
                return;
            transfer.GetCachedWriter().Write(array.count);
        }
        else
        {
            // An element's fields may all be left out; a count still never
            // exceeds the bytes left.
            array = FetchScriptArray(args, context.instance);
            if (!ResizeScriptArray(args, array, ReadElementCount(transfer, 1)))
                return;
        }
        RunSubStepsOnElements(args, subSteps, context.transfer, array);
        if constexpr (!kWriting)
            StoreScriptArray(args, context.instance, array);
    }

    // Fields that lie back to back in the instance and in the stream, read
    // in one piece when the stream's current block holds all of their bytes;
    // otherwise the field steps that follow read them one by one, so a short
    // stream fills exactly the fields it holds.
    static void Block(const ScriptFieldStepArgs& args, ScriptFieldStepContext& context)
    {
        Transfer& transfer = context.GetTransfer<Transfer>();
        if (transfer.GetCachedReader().ReadIfInCurrentBlock(context.FieldAddress(args.offset), args.byteCount))
            context.TakeSubSteps(args.subStepCount);
    }

    static ScriptFieldStepTable MakeTable()
    {
        return MakeStepTable<Field, Array>(&Nested, &NestedArray,
                                           &SerializationCallbackStep<kWriting, !kWriting>);
    }
};
