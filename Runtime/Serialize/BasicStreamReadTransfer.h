#pragma once

#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/SwapEndianBytes.h"
#include "Runtime/Serialize/TransferBase.h"

#include <algorithm>
#include <type_traits>

// Reads the stream form that StreamWriteTransfer writes. kSwapBytes reverses
// every multi-byte value after reading (data of the other byte order). Kind is
// the concrete transfer, handed on to the class routines.
//
// Counts come from the data, so a count that cannot fit in the bytes left is
// corrupt: it is reported through the reader's bounds check and read as 0.
template <class Kind, bool kSwapBytes>
class BasicStreamReadTransfer : public TransferBase
{
public:
    explicit BasicStreamReadTransfer(TransferInstructionFlags flags = kNoTransferInstructionFlags,
                                     MemLabelId label = kMemBaseObject)
        : TransferBase(flags), m_MemLabel(label)
    {
    }

    static constexpr bool IsReading() { return true; }

    CachedReader& GetCachedReader() { return m_Cache; }
    MemLabelId GetMemLabel() const { return m_MemLabel; }

    template <class T>
    void Transfer(T& data, const char*, TransferMetaFlags = kNoTransferMetaFlags)
    {
        SerializeTraits<T>::Transfer(data, Self());
    }

    template <class T>
    void TransferBasicData(T& data)
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            // Any stored byte other than 0 is true; a bool never holds another value.
            data = m_Cache.ReadUInt8() != 0;
        }
        else
        {
            m_Cache.Read(data);
            if constexpr (kSwapBytes)
                SwapEndianBytes(data);
        }
    }

    template <class Container>
    void TransferSTLStyleArray(Container& data, TransferMetaFlags = kNoTransferMetaFlags)
    {
        using Element = typename Container::value_type;
        const size_t count = ReadCount(MinimumStoredSize<Element>());
        ResizeContainer(data, count);
        if constexpr (SerializeTraits<Element>::kIsBasicType && !std::is_same_v<Element, bool> &&
                      requires { data.data(); })
        {
            m_Cache.ReadBytes(data.data(), count * sizeof(Element));
            if constexpr (kSwapBytes && sizeof(Element) > 1)
            {
                for (auto& element : data)
                    SwapEndianBytes(element);
            }
        }
        else
        {
            for (auto& element : data)
                SerializeTraits<Element>::Transfer(element, Self());
        }
    }

    template <class Container>
    void TransferSTLStyleMap(Container& data, TransferMetaFlags = kNoTransferMetaFlags)
    {
        using Element = typename NonConstContainerValue<typename Container::value_type>::type;
        const size_t count = ReadCount(MinimumStoredSize<Element>());
        data.clear();
        for (size_t i = 0; i < count; ++i)
        {
            Element element{};
            SerializeTraits<Element>::Transfer(element, Self());
            data.insert(std::move(element));
        }
    }

    void TransferPPtr(int32_t& instanceID);

    void TransferTypelessData(const char*, uint32_t& byteCount, TransferMetaFlags = kNoTransferMetaFlags)
    {
        byteCount = static_cast<uint32_t>(ReadCount(1));
    }
    // Reads the bytes into `bytes`, or skips them when it is null.
    void TransferTypelessDataData(uint32_t byteCount, void* bytes)
    {
        if (byteCount != 0)
        {
            if (bytes != nullptr)
                m_Cache.ReadBytes(bytes, byteCount);
            else
                m_Cache.Skip(byteCount);
        }
        // The writer pads after the bytes even when there are none.
        m_Cache.Align4();
    }

    // Raw bytes at the cursor, as the routine laid them out.
    void ReadDirect(void* destination, size_t size) { m_Cache.ReadBytes(destination, size); }

    void Align() { m_Cache.Align4(); }

private:
    Kind& Self() { return static_cast<Kind&>(*this); }

    template <class Element>
    static constexpr size_t MinimumStoredSize()
    {
        if constexpr (SerializeTraits<Element>::kIsBasicType)
            return sizeof(Element);
        else
            return 1;
    }

    // An int32 element count; 0 when the stored value is negative or more
    // elements than the bytes left could hold.
    size_t ReadCount(size_t minimumElementSize)
    {
        int32_t stored;
        m_Cache.Read(stored);
        if constexpr (kSwapBytes)
            SwapEndianBytes(stored);
        // A negative count becomes a huge one, which no range can hold.
        const size_t count = static_cast<uint32_t>(stored);
        return m_Cache.CheckReadable(count * minimumElementSize) ? count : 0;
    }

    CachedReader m_Cache;
    MemLabelId m_MemLabel;
};
