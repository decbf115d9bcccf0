#pragma once

#include "Runtime/Allocator/ChainedAllocator.h"
#include "Runtime/Serialize/OffsetPtr.h"
#include "Runtime/Serialize/SerializeTraits.h"

#include <cstddef>
#include <cstdint>
#include <new>

// The arrays of a clip's position-independent blob, and the container view
// through which every transfer kind reads and writes them as ordinary lists.
//
// A view has room for `capacity` elements at `storage`. A read may announce
// more elements than that: the surplus is transferred into one scratch
// element and dropped, so the stream stays in step and nothing is written
// past the room.
template <class T>
class BlobArrayView
{
public:
    using value_type = T;

    class Iterator
    {
    public:
        Iterator(BlobArrayView* view, size_t index) : m_View(view), m_Index(index) {}
        T& operator*() const { return m_View->At(m_Index); }
        Iterator& operator++()
        {
            ++m_Index;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_Index != other.m_Index; }

    private:
        BlobArrayView* m_View;
        size_t m_Index;
    };

    size_t size() const { return m_Size; }
    Iterator begin() { return Iterator(this, 0); }
    Iterator end() { return Iterator(this, m_Size); }

    // Announces the element count a read found on the stream.
    void resize(size_t count)
    {
        m_Size = count;
        m_Room = Prepare(count);
    }

protected:
    BlobArrayView(T* storage, size_t size, size_t room) : m_Storage(storage), m_Size(size), m_Room(room) {}
    virtual ~BlobArrayView() = default;
    // Makes room for `count` elements; returns how many fit.
    virtual size_t Prepare(size_t count) = 0;
    void SetStorage(T* storage) { m_Storage = storage; }

private:
    T& At(size_t index) { return index < m_Room ? m_Storage[index] : m_Scratch; }

    T* m_Storage;
    size_t m_Size;
    size_t m_Room;
    T m_Scratch{};
};

// An inline array of fixed capacity (type name "staticvector") and its count.
template <class T, size_t kCapacity>
struct StaticArray
{
    T m_Data[kCapacity];
    uint32_t m_Size = kCapacity;

    StaticArray() = default;
    explicit StaticArray(const T& fill)
    {
        for (T& element : m_Data)
            element = fill;
    }
    // A count read in place may claim more than the room holds.
    size_t size() const { return m_Size < kCapacity ? m_Size : kCapacity; }
    T& operator[](size_t index) { return m_Data[index]; }
    const T& operator[](size_t index) const { return m_Data[index]; }
};

template <class T, size_t kCapacity>
class StaticArrayView final : public BlobArrayView<T>
{
public:
    explicit StaticArrayView(StaticArray<T, kCapacity>& array)
        : BlobArrayView<T>(array.m_Data, array.size(), kCapacity), m_Array(array)
    {
    }

private:
    size_t Prepare(size_t count) override
    {
        m_Array.m_Size = static_cast<uint32_t>(count < kCapacity ? count : kCapacity);
        return m_Array.m_Size;
    }

    StaticArray<T, kCapacity>& m_Array;
};

// `count` elements somewhere in the blob, reached through a self-relative
// offset (0 when there are none).
template <class T>
struct OffsetArray
{
    uint32_t m_Count = 0;
    OffsetPtr<T> m_Data;

    OffsetArray() = default;
    OffsetArray(const OffsetArray&) = delete;
    OffsetArray& operator=(const OffsetArray&) = delete;

    T* data() { return m_Data.Get(); }
    const T* data() const { return m_Data.Get(); }
    // A count without elements behind it holds nothing.
    uint32_t size() const { return m_Data.IsNull() ? 0 : m_Count; }
};

// Reads of an offset array take fresh storage from the transfer's blob
// allocator; when there is none, or it runs dry, the array stays empty and
// the elements on the stream are passed over.
template <class T>
class OffsetArrayView final : public BlobArrayView<T>
{
public:
    OffsetArrayView(OffsetArray<T>& array, ChainedAllocator* allocator)
        : BlobArrayView<T>(array.data(), array.size(), array.size()), m_Array(array), m_Allocator(allocator)
    {
    }

private:
    size_t Prepare(size_t count) override
    {
        T* storage = nullptr;
        if (count != 0 && m_Allocator != nullptr && count <= SIZE_MAX / sizeof(T))
            storage = static_cast<T*>(m_Allocator->Allocate(count * sizeof(T), alignof(T) < 4 ? 4 : alignof(T)));
        if (storage != nullptr)
            for (size_t i = 0; i < count; ++i)
                new (storage + i) T();
        m_Array.m_Count = storage != nullptr ? static_cast<uint32_t>(count) : 0;
        m_Array.m_Data.Set(storage);
        this->SetStorage(storage);
        return m_Array.m_Count;
    }

    OffsetArray<T>& m_Array;
    ChainedAllocator* m_Allocator;
};

// A transfer that lays records out as a position-independent blob in their
// in-memory form, offsets and all, rather than as a stream of fields.
template <class TransferFunction>
concept BlobLayoutTransfer = requires { TransferFunction::GetOffsetWidth(); };

template <class T, size_t kCapacity>
struct SerializeTraits<StaticArray<T, kCapacity>>
{
    static const char* GetTypeString() { return "staticvector"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;

    template <class TransferFunction>
    static void Transfer(StaticArray<T, kCapacity>& data, TransferFunction& transfer)
    {
        if constexpr (BlobLayoutTransfer<TransferFunction>)
        {
            // In place, as the record holds it: every slot, then the count.
            for (T& element : data.m_Data)
                transfer.Transfer(element, "data");
            transfer.Transfer(data.m_Size, "size");
        }
        else
        {
            StaticArrayView<T, kCapacity> view(data);
            transfer.TransferSTLStyleArray(view, kNoTransferMetaFlags);
        }
    }
};

// The blob allocator a transfer's reads take storage from (its user data).
template <class TransferFunction>
ChainedAllocator* BlobAllocatorOf(TransferFunction& transfer)
{
    return static_cast<ChainedAllocator*>(transfer.GetUserData());
}

// An offset array as a "vector" field; a blob layout keeps the count and the
// offset where the record holds them, the elements in a block of their own.
template <class T, class TransferFunction>
void TransferOffsetArray(OffsetArray<T>& array, const char* name, TransferFunction& transfer)
{
    if constexpr (BlobLayoutTransfer<TransferFunction>)
    {
        // As one member, so the writer aligns it as memory does: an array after
        // a 4-byte field starts at the next 8-byte boundary, not right behind.
        transfer.Transfer(array, name);
    }
    else
    {
        OffsetArrayView<T> view(array, BlobAllocatorOf(transfer));
        transfer.Transfer(view, name);
    }
}

// Only blob layouts transfer the array itself: the count and the offset in
// place, the elements in a block of their own.
template <class T>
struct SerializeTraits<OffsetArray<T>>
{
    static const char* GetTypeString() { return "vector"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;

    template <class TransferFunction>
    static void Transfer(OffsetArray<T>& array, TransferFunction& transfer)
    {
        transfer.Transfer(array.m_Count, "size");
        transfer.TransferOffsetPtrArray(array.m_Data, array.m_Count, "data");
    }
};

template <class T>
struct SerializeTraits<OffsetArrayView<T>>
{
    static const char* GetTypeString() { return "vector"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;

    template <class TransferFunction>
    static void Transfer(OffsetArrayView<T>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data, kNoTransferMetaFlags);
    }
};

// An offset pointer as a field of type "OffsetPtr" whose one child "data" is
// the target. A missing target is taken from the blob allocator first, so
// after any transfer the pointer names a record (unless the allocator ran dry).
template <class T>
struct OffsetPtrField
{
    OffsetPtr<T>& pointer;
    ChainedAllocator* allocator;

    static const char* GetTypeString() { return "OffsetPtr"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        if (pointer.IsNull() && allocator != nullptr)
            if (void* memory = allocator->Allocate(sizeof(T), alignof(T) < 4 ? 4 : alignof(T)))
                pointer.Set(new (memory) T());
        if (T* target = pointer.Get())
        {
            transfer.Transfer(*target, "data");
        }
        else
        {
            T scratch{};
            transfer.Transfer(scratch, "data");
        }
    }
};

template <class T, class TransferFunction>
void TransferOffsetPtr(OffsetPtr<T>& pointer, const char* name, TransferFunction& transfer)
{
    if constexpr (BlobLayoutTransfer<TransferFunction>)
    {
        transfer.TransferOffsetPtr(pointer, name);
    }
    else
    {
        OffsetPtrField<T> field{pointer, BlobAllocatorOf(transfer)};
        transfer.Transfer(field, name);
    }
}
