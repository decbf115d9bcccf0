/*
 * Builds the bytes of serialized test files by hand and brings the persistent manager up and down
 * around a test. Build gathers metadata and object data in two buffers, because an object's record
 * needs the offset and size its data got, and joins them at the end. The order in LinkedAsset's
 * Transfer and the bytes Build stores must agree: link count, links, value.
 */
#include "tests/Runtime/Serialize/PersistentManagerFixture.h"

#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

#include <algorithm>

template <class TransferFunction>
void LinkedAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(links, "links", kMetaStrongReference);
    TRANSFER(value);
    if constexpr (TransferFunction::IsReading())
    {
        // Called after both fields are read but before the object's read returns, so a hook can
        // call back into the manager in the middle of a load.
        if (s_DuringRead)
            s_DuringRead();
    }
}

ORVEX_IMPLEMENT_SERIALIZE(LinkedAsset)

TypeTree GeneratedTree(int32_t classID)
{
    Object* probe = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    TypeTree tree;
    GenerateTypeTree(*probe, tree, kSerializedFileAlwaysOption | 0x2000);
    DeleteObjectUnderLock(probe);
    return tree;
}

dynamic_array<uint8_t> LinkedAssetFile::Build() const
{
    std::vector<int32_t> classIDs;
    for (const StoredAsset& object : objects)
    {
        if (std::find(classIDs.begin(), classIDs.end(), object.classID) == classIDs.end())
            classIDs.push_back(object.classID);
    }
    FileBytes m;
    m.Text(kEngineVersionString).I32(9).U8(1).I32(static_cast<int32_t>(classIDs.size()));
    for (int32_t classID : classIDs)
    {
        const bool own = classID == LinkedAsset::kClassID && tree.has_value();
        // A class nobody registered stores an empty tree.
        m.I32(classID).Zeros(16).Tree(own ? *tree : ClassIDToRTTI(classID) != nullptr ? GeneratedTree(classID)
                                                                                       : FlatTree("Unknown", {}),
                                      15);
    }
    m.I32(static_cast<int32_t>(objects.size()));
    FileBytes data;
    for (const StoredAsset& object : objects)
    {
        // Padding goes in before the start is taken, so it never counts as part of an object. An
        // asset with one link has 4 + 12 + 4 = 20 bytes; the next one starts at 24 while the
        // stored size stays 20.
        while (data.size() % 8 != 0)
            data.U8(0);
        const uint32_t start = static_cast<uint32_t>(data.size());
        if (object.raw)
        {
            data.Append(object.raw->bytes());
        }
        else if (object.classID == LinkedAsset::kClassID)
        {
            data.I32(static_cast<int32_t>(object.links.size()));
            for (const auto& [fileID, pathID] : object.links)
                data.I32(fileID).I64(pathID);
            data.I32(object.value).Zeros(extraBytes);
        }
        m.Align4().I64(object.localID).U32(start).U32(static_cast<uint32_t>(data.size()) - start);
        m.I32(object.classID).U16(static_cast<uint32_t>(object.classID)).U16(0xFFFF).U8(0);
    }
    m.I32(0).I32(static_cast<int32_t>(externals.size()));
    for (const std::string& external : externals)
        m.Text("").Zeros(16).I32(0).Text(external.c_str());
    m.Text("");
    // Rounds up to a multiple of 16: with 100 bytes of metadata, 135 / 16 gives 8 and the data
    // starts at 128.
    const uint32_t dataOffset = static_cast<uint32_t>((20 + m.size() + 15) / 16 * 16);
    return LeadingMetadataFile(version, false, m, data, dataOffset);
}

bool LinkedAssetFile::WriteTo(const std::string& path) const
{
    const dynamic_array<uint8_t> bytes = Build();
    return WriteBytesToFile(bytes.data(), bytes.size(), path.c_str());
}

void PersistentManagerTest::SetUp()
{
    ObjectTablesFixture::SetUp();
    CreateFileSystem();
    CreateAsyncReadManager();
    InitPersistentManager();
    LinkedAsset::s_DuringRead = nullptr;
}

void PersistentManagerTest::TearDown()
{
    // The hook is static and may capture a test's locals by reference. Those are gone by now, so
    // it must not outlive the test.
    LinkedAsset::s_DuringRead = nullptr;
    // Everything the loads registered goes before the manager does.
    std::vector<Object*> live;
    // Pointers are gathered first, so that no deletion happens while the map is being iterated.
    if (InstanceIDMap* map = GetInstanceIDMap())
    {
        for (const auto& entry : *map)
            live.push_back(entry.second);
    }
    for (Object* object : live)
        DeleteObjectUnderLock(object);
    CleanupPersistentManager();
    DestroyAsyncReadManager();
    DestroyFileSystem();
    ObjectTablesFixture::TearDown();
}
