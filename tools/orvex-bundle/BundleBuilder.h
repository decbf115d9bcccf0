#pragma once

// Builds the player's data files from a content description: one engine
// object per described object, filled through its class's routines; the
// preload lists, the resource container and the build's scene list computed;
// every file written with the engine's serialized-file writer.

#include "ContentDescription.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Object;

// What makes a build an asset bundle instead of a player's data folder.
struct AssetBundleTarget
{
    std::string name;
    std::vector<std::string> dependencies;
};

class BundleBuilder
{
public:
    BundleBuilder(const ContentDescription& content, BuildMessages& messages);
    ~BundleBuilder();
    BundleBuilder(const BundleBuilder&) = delete;
    BundleBuilder& operator=(const BundleBuilder&) = delete;

    // Before Build: the files become the bundle's, reached under its archive
    // paths, and an AssetBundle object in a file of its own describes them.
    void SetAssetBundleTarget(const AssetBundleTarget& target);
    // The bundle's file holding the AssetBundle, which the archive lists
    // first: "CAB-<name>", or for a bundle of scenes the first scene's
    // "BuildPlayer-<scene>.sharedAssets". Known once Build has run.
    std::string AssetBundleFileName() const { return m_BundleFileName; }

    // Makes and fills every object; false when any description is at fault.
    // Needs the builder engine running.
    bool Build();

    // The written form of each data file, by its name in the data folder.
    // False when a file cannot be written.
    bool SerializeFiles(std::map<std::string, std::vector<uint8_t>>& files);

private:
    struct BuiltFile;
    struct BuiltObject
    {
        ObjectDescription description; // computed fields are appended to its own
        BuiltFile* file = nullptr;
        int32_t instanceID = 0;
        Object* object = nullptr;
        bool computed = false; // filled after everything else: preload lists, resource container
    };
    struct BuiltFile
    {
        std::string name;        // as the descriptions name it
        std::string archiveName; // the data file's name (in a bundle, its archive entry)
        std::string pathName;    // how references from other files name it
        std::string scenePath;
        SourcePlace place;
        std::vector<std::unique_ptr<BuiltObject>> objects;
        std::map<int64_t, BuiltObject*> byLocalID;
    };

    void AddFiles();
    BuiltFile& AddFile(const std::string& name, const SourcePlace& place);
    BuiltObject& AddObject(BuiltFile& file, const ObjectDescription& description, bool computed);
    BuiltFile* FindFile(const std::string& name);
    BuiltObject* FindObject(const std::string& fileName, int64_t localID);
    BuiltObject* FindObjectByInstanceID(int32_t instanceID);
    BuiltObject* FindObjectOfClass(const std::string& fileName, const char* className);
    void CheckLevels();
    void AddPreloadData(const std::string& fileName);
    bool CheckObject(const BuiltFile& file, const ObjectDescription& object);
    void ProduceObjects();
    struct FillPlan
    {
        std::vector<BuiltObject*> order;
        // Script components holding a reference that closed a cycle: filled
        // before their target had its script, so filled once more at the end.
        std::vector<BuiltObject*> refill;
    };
    FillPlan PlanFill();
    void FillDescribedObjects();
    void FillObject(BuiltObject& built);
    void FillFields(BuiltObject& built);
    void ImportObject(BuiltObject& built);
    bool Resolve(const BuiltFile& from, const ContentValue& reference, int32_t& instanceID, std::string& error);
    // "BUNDLE/FILE" names a file of a dependency bundle.
    bool ResolveInDependency(const std::string& fileName, int64_t localID, int32_t& instanceID);
    ContentValue ReferenceTo(int32_t instanceID);
    void ComputeScenes();
    void ComputePreloadLists();
    void ComputeResources();
    bool BuildAssetBundle();
    void NameSceneFiles();
    void PlaceBundleFiles();
    void AddAssetBundleObject();
    void ComputeAssetBundle();
    void ComputeSceneContainer(std::vector<ContentValue>& container);
    void ComputeAssetContainer(std::vector<ContentValue>& preloadTable, std::vector<ContentValue>& container);
    void FillComputedObjects();
    // A resource path and the object it finds: an object may have several.
    struct ResourceEntry
    {
        std::string path;
        BuiltObject* object;
    };
    std::vector<ResourceEntry> ResourceObjects();

    const ContentDescription& m_Content;
    BuildMessages& m_Messages;
    std::vector<std::unique_ptr<BuiltFile>> m_Files;
    std::map<int32_t, BuiltObject*> m_ByInstanceID;
    bool m_BuildsAssetBundle = false;
    bool m_StreamsScenes = false; // the bundle's files are scenes, listed by name in its container
    AssetBundleTarget m_AssetBundle;
    std::string m_BundleFileName;
    BuiltObject* m_BundleObject = nullptr;
};
