#pragma once

#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Serialize/TypeTree.h"

#include <cstddef>
#include <cstdint>

class Object;

// Builds a type tree from a class's transfer routine: every field the routine
// visits becomes a node below the active one, with its name, type name, byte
// size, version and meta flags, and the offset of its data inside the described
// object when the data lies there.
class TypeTreeGenTransfer : public TransferBase
{
public:
    // `object` and `objectSize` describe the memory whose field offsets are
    // recorded; a null object records none.
    TypeTreeGenTransfer(TypeTree& tree, TransferInstructionFlags flags, const void* object,
                        size_t objectSize);

    // A second range of recorded offsets (the script instance of a script
    // component); its offsets are stored with bit 31 set.
    void SetScriptObject(const void* object, size_t objectSize);

    // The first call names the root; later calls open a child of the active
    // node, which becomes active.
    void BeginTransfer(const char* name, const char* typeName, const void* data, TransferMetaFlags metaFlags);
    void EndTransfer();
    // An array node with its "size" child; the routine then transfers one
    // element named "data".
    void BeginArrayTransfer(const char* name, const char* typeName, const void* sizeData,
                            TransferMetaFlags metaFlags);
    void EndArrayTransfer();
    void SetVersion(int version);
    void Align();

    TypeTreeNode& GetActiveNode() { return m_Tree.GetNode(m_Active); }

    template <class T>
    void Transfer(T& data, const char* name, TransferMetaFlags metaFlags = kNoTransferMetaFlags)
    {
        BeginTransfer(name, SerializeTraits<T>::GetTypeString(), &data, metaFlags);
        SerializeTraits<T>::Transfer(data, *this);
        EndTransfer();
    }

    template <class T>
    void TransferBasicData(T&)
    {
        GetActiveNode().m_ByteSize = static_cast<int32_t>(sizeof(T));
    }

    template <class Container>
    void TransferSTLStyleArray(Container& data, TransferMetaFlags metaFlags = kNoTransferMetaFlags)
    {
        TransferArrayOf<typename Container::value_type>(&data, metaFlags);
    }

    template <class Container>
    void TransferSTLStyleMap(Container& data, TransferMetaFlags metaFlags = kNoTransferMetaFlags)
    {
        TransferArrayOf<typename NonConstContainerValue<typename Container::value_type>::type>(&data,
                                                                                               metaFlags);
    }

    void TransferPPtr(int32_t& instanceID);

    void TransferTypelessData(const char* name, uint32_t& byteCount,
                              TransferMetaFlags metaFlags = kNoTransferMetaFlags);
    void TransferTypelessDataData(uint32_t, const void*) {}

private:
    // One element stands for all: it lives outside the described object, so
    // it records no offset.
    template <class Element>
    void TransferArrayOf(const void* container, TransferMetaFlags metaFlags)
    {
        BeginArrayTransfer("Array", "Array", container, metaFlags);
        Element element{};
        Transfer(element, "data");
        EndArrayTransfer();
    }

    void RecordByteOffset(uint32_t node, const void* data);

    TypeTree& m_Tree;
    uint32_t m_Active = 0;
    bool m_RootNamed = false;
    const uint8_t* m_Object;
    size_t m_ObjectSize;
    const uint8_t* m_ScriptObject = nullptr;
    size_t m_ScriptObjectSize = 0;
    int32_t m_NextIndex = 0;
};

// Resets the tree and fills it from the object's routine: a root "Base" of the
// object's class name, its fields below. The recorded offsets are relative to
// the object's address and bounded by its class's instance size.
void GenerateTypeTree(Object& object, TypeTree& tree, TransferInstructionFlags flags);
