#pragma once

#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <utility>
#include <vector>

// Decides what instance id a visited reference gets. metaFlags are the flags of
// the reference field ORed with those of every field around it.
class GenerateIDFunctor
{
public:
    virtual ~GenerateIDFunctor() = default;
    virtual int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags metaFlags) = 0;
};

// Visits every reference of an object and hands its instance id to a functor;
// with write-back set, the reference takes the id the functor returns. Plain
// data is passed over; structures and containers that can hold references
// are walked.
class PPtrRemapTransfer : public TransferBase
{
public:
    explicit PPtrRemapTransfer(TransferInstructionFlags flags = kNoTransferInstructionFlags,
                               bool writeBack = true);

    static constexpr bool IsRemapPPtrTransfer() { return true; }

    void SetGenerateIDFunctor(GenerateIDFunctor* functor) { m_GenerateIDFunctor = functor; }
    GenerateIDFunctor* GetGenerateIDFunctor() const { return m_GenerateIDFunctor; }
    bool IsWritingBack() const { return m_ReadPPtrs; }

    void PushMetaFlag(TransferMetaFlags flags);
    void PopMetaFlag();
    TransferMetaFlags GetMetaFlags() const { return m_CachedMetaFlags; }

    template <class T>
    void Transfer(T& data, const char*, TransferMetaFlags metaFlags = kNoTransferMetaFlags)
    {
        if constexpr (SerializeTraits<T>::kMightContainPPtr)
        {
            if (metaFlags != kNoTransferMetaFlags)
            {
                PushMetaFlag(metaFlags);
                SerializeTraits<T>::Transfer(data, *this);
                PopMetaFlag();
            }
            else
            {
                SerializeTraits<T>::Transfer(data, *this);
            }
        }
    }

    template <class T>
    void TransferBasicData(T&)
    {
    }

    template <class Container>
    void TransferSTLStyleArray(Container& data, TransferMetaFlags metaFlags = kNoTransferMetaFlags)
    {
        using Element = typename Container::value_type;
        if constexpr (SerializeTraits<Element>::kMightContainPPtr)
        {
            if (metaFlags != kNoTransferMetaFlags)
                PushMetaFlag(metaFlags);
            for (auto& element : data)
                SerializeTraits<Element>::Transfer(element, *this);
            if (metaFlags != kNoTransferMetaFlags)
                PopMetaFlag();
        }
    }

    // Keys may change, so the elements are visited as copies and the
    // container is rebuilt from them in its own order.
    template <class Container>
    void TransferSTLStyleMap(Container& data, TransferMetaFlags metaFlags = kNoTransferMetaFlags)
    {
        using Element = typename NonConstContainerValue<typename Container::value_type>::type;
        if constexpr (SerializeTraits<Element>::kMightContainPPtr)
        {
            std::vector<Element> elements(data.begin(), data.end());
            if (metaFlags != kNoTransferMetaFlags)
                PushMetaFlag(metaFlags);
            for (auto& element : elements)
                SerializeTraits<Element>::Transfer(element, *this);
            if (metaFlags != kNoTransferMetaFlags)
                PopMetaFlag();
            if (m_ReadPPtrs)
            {
                data.clear();
                for (auto& element : elements)
                    data.insert(std::move(element));
            }
        }
    }

    void TransferPPtr(int32_t& instanceID);

    void TransferTypelessData(const char*, uint32_t&, TransferMetaFlags = kNoTransferMetaFlags) {}
    void TransferTypelessDataData(uint32_t, const void*) {}

    void Align() {}

private:
    GenerateIDFunctor* m_GenerateIDFunctor = nullptr;
    dynamic_array<TransferMetaFlags> m_MetaFlagStack;
    TransferMetaFlags m_CachedMetaFlags = kNoTransferMetaFlags;
    bool m_ReadPPtrs;
};

// Redirects ids through a table of (old id, new id) pairs sorted by old id;
// ids not in the table stay.
class RemapFunctorTempRemapTable : public GenerateIDFunctor
{
public:
    using RemapTable = dynamic_array<std::pair<int32_t, int32_t>>;

    explicit RemapFunctorTempRemapTable(const RemapTable& table) : m_Table(table) {}
    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags metaFlags) override;

private:
    const RemapTable& m_Table;
};
