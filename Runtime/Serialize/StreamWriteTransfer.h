#pragma once

#include "Runtime/Serialize/CachedWriter.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/TransferBase.h"

#include <type_traits>

class SerializedFileWriteTarget;

// Writes the stream form: values back to back in the machine's byte order,
// padding only where a routine aligns; arrays as an int32 count and the
// elements; references as int32 file id and int64 path id.
class StreamWriteTransfer : public TransferBase
{
public:
    // Every writer of the player passes this target-platform code.
    static constexpr int32_t kPlayerTargetPlatform = -2;

    explicit StreamWriteTransfer(TransferInstructionFlags flags = kNoTransferInstructionFlags,
                                 int32_t targetPlatform = kPlayerTargetPlatform)
        : TransferBase(flags), m_TargetPlatform(targetPlatform)
    {
    }

    static constexpr bool IsWriting() { return true; }

    CachedWriter& GetCachedWriter() { return m_Cache; }
    // References of a serialized-file write go through this target instead
    // of the installed persistent manager.
    void SetWriteTarget(SerializedFileWriteTarget* target) { m_WriteTarget = target; }
    int32_t GetTargetPlatform() const { return m_TargetPlatform; }

    template <class T>
    void Transfer(T& data, const char*, TransferMetaFlags = kNoTransferMetaFlags)
    {
        SerializeTraits<T>::Transfer(data, *this);
    }

    template <class T>
    void TransferBasicData(T& data)
    {
        m_Cache.Write(data);
    }

    template <class Container>
    void TransferSTLStyleArray(Container& data, TransferMetaFlags = kNoTransferMetaFlags)
    {
        using Element = typename Container::value_type;
        const int32_t count = static_cast<int32_t>(data.size());
        m_Cache.Write(count);
        if constexpr (SerializeTraits<Element>::kIsBasicType && requires { data.data(); })
        {
            m_Cache.WriteBytes(data.data(), data.size() * sizeof(Element));
        }
        else
        {
            for (auto& element : data)
                SerializeTraits<Element>::Transfer(element, *this);
        }
    }

    template <class Container>
    void TransferSTLStyleMap(Container& data, TransferMetaFlags = kNoTransferMetaFlags)
    {
        using Element = typename NonConstContainerValue<typename Container::value_type>::type;
        const int32_t count = static_cast<int32_t>(data.size());
        m_Cache.Write(count);
        for (const auto& element : data)
        {
            // Writing leaves the element as it is; the copy only sheds the key's const.
            Element copy(element);
            SerializeTraits<Element>::Transfer(copy, *this);
        }
    }

    void TransferPPtr(int32_t& instanceID);

    void TransferTypelessData(const char*, uint32_t& byteCount, TransferMetaFlags = kNoTransferMetaFlags)
    {
        m_Cache.Write(static_cast<int32_t>(byteCount));
    }
    void TransferTypelessDataData(uint32_t byteCount, const void* bytes)
    {
        m_Cache.WriteBytes(bytes, byteCount);
        m_Cache.Align4();
    }

    void Align() { m_Cache.Align4(); }

private:
    CachedWriter m_Cache;
    int32_t m_TargetPlatform;
    SerializedFileWriteTarget* m_WriteTarget = nullptr;
};
