#pragma once

// Serialized files of a small asset class written byte by byte to a temporary
// folder, and a running persistent manager over them.

#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Files/AsyncReadManager.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/EngineLiterals.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "tests/Runtime/Serialize/SerializedFileBytes.h"
#include "tests/support/ObjectTablesFixture.h"
#include "tests/support/TemporaryHome.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// An asset with (strong) references to other objects and a number, in that
// order.
class LinkedAsset : public EditorExtension
{
    ORVEX_DECLARE_CLASS(LinkedAsset, EditorExtension, 220, false)
    ORVEX_DECLARE_SERIALIZE(LinkedAsset)
public:
    LinkedAsset(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode), links(label) {}
    void AwakeFromLoad(AwakeFromLoadMode mode) override { awakeModes.push_back(mode); }
    void CheckConsistency() override
    {
        Super::CheckConsistency();
        checksBeforeAwake += awakeModes.empty() ? 1 : 0;
    }

    dynamic_array<PPtr<Object>> links;
    int32_t value = 0;
    std::vector<AwakeFromLoadMode> awakeModes;
    int checksBeforeAwake = 0;

    // Runs inside every read of an asset's data, while its file is being read.
    static inline std::function<void()> s_DuringRead;
};

// One stored object: `raw` when given, else a LinkedAsset's links as (file
// id, path id) and value; objects of other classes store nothing else.
struct StoredAsset
{
    int64_t localID;
    int32_t value;
    std::vector<std::pair<int32_t, int64_t>> links;
    int32_t classID = LinkedAsset::kClassID;
    std::optional<FileBytes> raw = std::nullopt;
};

// A version-15 little-endian file of LinkedAssets. `tree` replaces the
// generated stored tree of LinkedAsset; `extraBytes` pads each object's
// stored data.
struct LinkedAssetFile
{
    LinkedAssetFile() = default;
    LinkedAssetFile(std::vector<StoredAsset> stored, std::vector<std::string> externalPaths = {})
        : objects(std::move(stored)), externals(std::move(externalPaths))
    {
    }

    std::vector<StoredAsset> objects;
    std::vector<std::string> externals;
    std::optional<TypeTree> tree;
    uint32_t extraBytes = 0;
    int32_t version = 15;

    dynamic_array<uint8_t> Build() const;
    bool WriteTo(const std::string& path) const;
};

// The tree a class generates now.
TypeTree GeneratedTree(int32_t classID);
inline TypeTree LinkedAssetTree()
{
    return GeneratedTree(LinkedAsset::kClassID);
}

class PersistentManagerTest : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterEngineClassOf<LinkedAsset>(); }
    void SetUp() override;
    void TearDown() override;

    PersistentManager& Manager() { return GetPersistentManager(); }
    std::string Path(const std::string& name) const { return m_Folder / name; }
    int32_t IDOf(const std::string& name, int64_t localID)
    {
        return Manager().GetInstanceIDFromPathAndLocalID(Path(name), localID);
    }
    void Write(const std::string& name, const LinkedAssetFile& file) { ASSERT_TRUE(file.WriteTo(Path(name))); }
    LinkedAsset* Loaded(const std::string& name, int64_t localID)
    {
        return PPtr<LinkedAsset>(IDOf(name, localID)).Dereference();
    }

private:
    TemporaryFolder m_Folder;
};
