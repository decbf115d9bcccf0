/*
 * Turns a content description into live engine objects and serializes them, as a player's data
 * files or as one asset bundle. Build records and checks the files, produces the objects, fills
 * the described ones, derives the computed ones (preload lists, resource manager, bundle object)
 * from them and fills those; SerializeFiles then writes the bytes. m_Files owns the files and
 * their objects, and m_ByInstanceID indexes them once they are produced. Producing everything
 * before filling lets references point forward or in circles. Errors gather in m_Messages, and
 * Build stops between phases where later steps would rely on what failed.
 */
#include "BundleBuilder.h"

#include "BuilderEngine.h"
#include "Importers.h"
#include "ObjectFiller.h"
#include "ObjectReferences.h"

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Serialize/GlobalManagers.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFileWriter.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>

namespace
{
constexpr int64_t kPreloadDataLocalID = 1;

// Changes ASCII letters only, so the result does not depend on the locale and the bytes of UTF-8
// characters pass through unchanged.
std::string Lowercase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The build index of "level<digits>", else -1.
int LevelIndex(const std::string& name)
{
    // At most six digits are taken, which keeps stoi in range. Leading zeros are refused, so
    // "level0" gives 0 but "level01" gives -1: an index has a single spelling, and the lookups of
    // "level" plus a number elsewhere rely on it.
    const std::string prefix = "level";
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
        return -1;
    for (size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return -1;
    if (name.size() > prefix.size() + 1 && name[prefix.size()] == '0')
        return -1;
    return std::stoi(name.substr(prefix.size()));
}

std::string SharedAssetsName(int level)
{
    return "sharedassets" + std::to_string(level) + ".assets";
}

// A scene is known by its file's name without the extension, as a loaded
// bundle lists its scenes.
std::string SceneNameOf(const std::string& scenePath)
{
    // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole text is kept. Only
    // the last dot is cut: "Assets/Town.v2.unity" becomes "Town.v2".
    std::string name = scenePath.substr(scenePath.rfind('/') + 1);
    if (const size_t dot = name.rfind('.'); dot != std::string::npos)
        name.resize(dot);
    return name;
}

// In a bundle of scenes the first scene's shared assets hold the bundle
// object beside their preload list at local id 1.
constexpr int64_t kSceneBundleObjectLocalID = 2;

ContentValue ListOf(std::vector<ContentValue> elements)
{
    ContentValue list;
    list.kind = ContentValue::Kind::kList;
    list.elements = std::move(elements);
    return list;
}

ContentValue Text(const std::string& text)
{
    ContentValue value;
    value.kind = ContentValue::Kind::kString;
    value.text = text;
    return value;
}

ContentValue Number(int64_t number)
{
    ContentValue value;
    value.kind = ContentValue::Kind::kNumber;
    value.text = std::to_string(number);
    return value;
}

ContentValue Record(std::vector<ContentMember> members)
{
    ContentValue record;
    record.kind = ContentValue::Kind::kRecord;
    record.members = std::move(members);
    return record;
}

// Every reference written in a value, in order.
void CollectWrittenReferences(const ContentValue& value, std::vector<const ContentValue*>& references)
{
    // The collected pointers lead into the value itself, so they hold only while it is left
    // unchanged. The order found here decides the order in which PlanFill visits the targets.
    if (value.kind == ContentValue::Kind::kReference)
        references.push_back(&value);
    for (const ContentValue& element : value.elements)
        CollectWrittenReferences(element, references);
    for (const auto& member : value.members)
        CollectWrittenReferences(member.value, references);
}
} // namespace

BundleBuilder::BundleBuilder(const ContentDescription& content, BuildMessages& messages)
    : m_Content(content), m_Messages(messages)
{
}

BundleBuilder::~BundleBuilder() = default;

BundleBuilder::BuiltFile* BundleBuilder::FindFile(const std::string& name)
{
    // Matches the exact name the content uses, not the archive or path name, which can differ from
    // it.
    for (auto& file : m_Files)
        if (file->name == name)
            return file.get();
    return nullptr;
}

BundleBuilder::BuiltFile& BundleBuilder::AddFile(const std::string& name, const SourcePlace& place)
{
    // A file has three names: references in the content use name, the output is keyed by
    // archiveName, and pathName is what the persistent manager and the writer see. For a bundle
    // the last two are changed later while name stays. Files are held by pointer, so the returned
    // reference survives further additions.
    auto& file = *m_Files.emplace_back(std::make_unique<BuiltFile>());
    file.name = name;
    file.archiveName = name;
    // The built-in resources file is named by the path the engine remaps to the data folder's file.
    file.pathName = name == BuiltinResourceManager::kResourceFileName ? BuiltinResourceManager::kResourcePath : name;
    file.place = place;
    return file;
}

BundleBuilder::BuiltObject* BundleBuilder::FindObject(const std::string& fileName, int64_t localID)
{
    BuiltFile* file = FindFile(fileName);
    if (file == nullptr)
        return nullptr;
    auto found = file->byLocalID.find(localID);
    return found != file->byLocalID.end() ? found->second : nullptr;
}

BundleBuilder::BuiltObject& BundleBuilder::AddObject(BuiltFile& file, const ObjectDescription& description,
                                                     bool computed)
{
    // The object gets its own copy of the description, to which the Compute methods later append
    // fields. A repeated local id would replace the map entry while both objects stayed in the
    // list, so callers must rule that out first. Objects are held by pointer, which keeps the
    // addresses in the map valid as the list grows.
    auto& built = *file.objects.emplace_back(std::make_unique<BuiltObject>());
    built.description = description;
    built.file = &file;
    built.computed = computed;
    file.byLocalID[description.localID] = &built;
    return built;
}

BundleBuilder::BuiltObject* BundleBuilder::FindObjectByInstanceID(int32_t instanceID)
{
    // The index is filled by ProduceObjects, so nothing is found before then. Ids of objects
    // outside this build give null.
    auto found = m_ByInstanceID.find(instanceID);
    return found != m_ByInstanceID.end() ? found->second : nullptr;
}

BundleBuilder::BuiltObject* BundleBuilder::FindObjectOfClass(const std::string& fileName, const char* className)
{
    BuiltFile* file = FindFile(fileName);
    if (file == nullptr)
        return nullptr;
    // The class name must match exactly, so a derived class is not found; of several matches the
    // first described wins.
    for (auto& object : file->objects)
        if (object->description.className == className)
            return object.get();
    return nullptr;
}

bool BundleBuilder::CheckObject(const BuiltFile& file, const ObjectDescription& object)
{
    const SourcePlace& place = object.place;
    const int32_t classID = ClassNameToClassID(object.className.c_str());
    const ClassRTTI* rtti = ClassIDToRTTI(classID);
    if (classID == kNoClassID || rtti == nullptr)
    {
        m_Messages.Error(place, "unknown class '" + object.className + "'");
        return false;
    }
    // Production needs a factory, so a class without one is refused here, where the message can
    // still point at its place in the description.
    if (rtti->isAbstract || rtti->factory == nullptr)
    {
        m_Messages.Error(place, "class '" + object.className + "' is abstract");
        return false;
    }
    if (object.localID == 0)
    {
        m_Messages.Error(place, "local id 0 names no object");
        return false;
    }
    // Only objects accepted so far are in the map, so a description refused by an earlier check
    // does not take up its id.
    if (auto other = file.byLocalID.find(object.localID); other != file.byLocalID.end())
    {
        m_Messages.Error(place, "local id " + std::to_string(object.localID) + " is used twice (first on line " +
                                    std::to_string(other->second->description.place.line) + ")");
        return false;
    }
    // In the global managers file the local id follows from the manager's slot in the table: the
    // class expected in slot 4 must have local id 5. Other objects in that file may use any free
    // id.
    if (file.name == kGlobalManagersFileName && IsClassDerivedFrom(classID, ClassID::GlobalGameManager))
    {
        int32_t slot = -1;
        for (int32_t index = 0; index < kGlobalManagerCount && slot == -1; ++index)
            if (GetManagerTable().expectedClassIDs[index] == classID)
                slot = index;
        if (slot == -1)
        {
            m_Messages.Error(place, object.className + " has no slot among the global managers");
            return false;
        }
        if (object.localID != slot + 1)
        {
            m_Messages.Error(place, object.className + " is manager " + std::to_string(slot) +
                                        " and belongs at local id " + std::to_string(slot + 1));
            return false;
        }
    }
    return true;
}

void BundleBuilder::AddFiles()
{
    for (const FileDescription& description : m_Content.files)
    {
        // Names are compared without regard to case, so "Level0" and "level0" clash although
        // FindFile would tell them apart. A refused file is skipped and the loop goes on, so one
        // run can report several errors.
        bool clash = false;
        for (const auto& file : m_Files)
            clash = clash || Lowercase(file->name) == Lowercase(description.name);
        if (clash)
        {
            m_Messages.Error(description.place, "another description names the file '" + description.name + "'");
            continue;
        }
        BuiltFile& file = AddFile(description.name, description.place);
        file.scenePath = description.scenePath;
        // These files get a PreloadData at local id 1 from AddPreloadData, which does not look for
        // a described object there. The rfind at position 0 is a test for the prefix.
        const bool holdsPreloadData = description.name == kGlobalManagersAssetsFileName ||
                                      description.name.rfind("sharedassets", 0) == 0;
        for (const ObjectDescription& object : description.objects)
        {
            if (holdsPreloadData && object.localID == kPreloadDataLocalID)
            {
                m_Messages.Error(object.place, "local id 1 of " + description.name +
                                                   " holds the preload data the builder computes");
                continue;
            }
            // A ResourceManager is described by the content but counts as computed: it is filled
            // after its container has been derived, and the reachability walks leave it out.
            if (CheckObject(file, object))
                AddObject(file, object, object.className == "ResourceManager");
        }
    }
}

void BundleBuilder::AddPreloadData(const std::string& fileName)
{
    BuiltFile* file = FindFile(fileName);
    if (file == nullptr)
        file = &AddFile(fileName, {fileName, 0});
    ObjectDescription preload;
    preload.className = "PreloadData";
    preload.localID = kPreloadDataLocalID;
    preload.place = {file->name, 0};
    AddObject(*file, preload, true);
}

void BundleBuilder::CheckLevels()
{
    std::set<int> levels;
    for (const auto& file : m_Files)
    {
        // Level files and scene paths go together: a level must name its scene, and no other file
        // may.
        const int level = LevelIndex(file->name);
        if (level >= 0 && file->scenePath.empty())
            m_Messages.Error(file->place, file->name + " needs the scene's path: scene \"Assets/...\"");
        if (level < 0 && !file->scenePath.empty())
            m_Messages.Error(file->place, "only level files (level0, level1, ...) name a scene");
        if (level >= 0)
            levels.insert(level);
    }
    // The set is in ascending order, so each level is compared with the one before it. With levels
    // 0, 1 and 3 the message is that level3 has no level2, and counting goes on from 4, so a gap
    // is reported once. Later loops stop at the first missing level and would leave out the rest
    // if gaps got through.
    int expected = 0;
    for (int level : levels)
    {
        if (level != expected)
            m_Messages.Error(FindFile("level" + std::to_string(level))->place,
                             "level" + std::to_string(level) + " has no level" + std::to_string(expected) +
                                 " before it");
        expected = level + 1;
    }
    // NameSceneFiles and AddAssetBundleObject use a level's shared assets without a null check, so
    // the file must exist for each level from here on.
    for (int level : levels)
        AddPreloadData(SharedAssetsName(level));
    if (FindFile(kGlobalManagersFileName) != nullptr)
        AddPreloadData(kGlobalManagersAssetsFileName);
}

void BundleBuilder::ProduceObjects()
{
    PersistentManager& persistent = GetPersistentManager();
    for (auto& file : m_Files)
    {
        for (auto& built : file->objects)
        {
            // The instance id is derived from the path name and the local id, so the path must be
            // final by now; for a bundle PlaceBundleFiles has to run first.
            built->instanceID = persistent.GetInstanceIDFromPathAndLocalID(file->pathName, built->description.localID);
            built->object =
                ProduceContentObject(ClassNameToClassID(built->description.className.c_str()), built->instanceID);
            // A failed object still goes into the index with a null pointer. Both build paths
            // check for errors right after this method, before anything uses it.
            if (built->object == nullptr)
                m_Messages.Error(built->description.place, "cannot make a " + built->description.className);
            m_ByInstanceID[built->instanceID] = built.get();
        }
    }
}

// What an object refers to is filled before it (a script component reads
// its script's class), cycles broken where they close; an explicit stack
// keeps long chains off the call stack. A script component's reference holds
// the target's script object, which exists only once the target is filled:
// where such a reference closes a cycle the component is filled again after
// all the others.
BundleBuilder::FillPlan BundleBuilder::PlanFill()
{
    FillPlan plan;
    std::set<BuiltObject*> visited;
    std::set<BuiltObject*> ordered;
    auto referencedBy = [this](BuiltObject& built) {
        std::vector<const ContentValue*> references;
        for (const FieldSetting& field : built.description.fields)
            CollectWrittenReferences(field.value, references);
        std::vector<BuiltObject*> targets;
        for (const ContentValue* reference : references)
        {
            // A reference without a file name means the object's own file. Targets that cannot be
            // found are passed over here, since Resolve reports them during the fill, and computed
            // ones are left out because they are filled last.
            const std::string fileName = reference->text.empty() ? built.file->name : reference->text;
            if (BuiltObject* target = FindObject(fileName, reference->localID); target != nullptr && !target->computed)
                targets.push_back(target);
        }
        return targets;
    };
    struct Frame
    {
        BuiltObject* object;
        std::vector<BuiltObject*> targets;
        size_t next;
        bool closesCycle;
    };
    for (auto& file : m_Files)
    {
        for (auto& start : file->objects)
        {
            if (start->computed || !visited.insert(start.get()).second)
                continue;
            // An object is in visited from the moment it is pushed and in ordered once it is
            // popped, so one that is visited but not ordered is still on the stack. If A refers to
            // B and B back to A, B finds A unfinished and is marked; the order becomes B, A, and B
            // is filled again if it is a MonoBehaviour.
            std::vector<Frame> stack;
            stack.push_back({start.get(), referencedBy(*start), 0, false});
            while (!stack.empty())
            {
                Frame& top = stack.back();
                if (top.next < top.targets.size())
                {
                    // The index moves on before the push, because pushing may reallocate the stack
                    // and leave top dangling. The continue then fetches the top frame anew. An
                    // object that refers to itself does not count as a cycle.
                    BuiltObject* target = top.targets[top.next++];
                    if (visited.insert(target).second)
                        stack.push_back({target, referencedBy(*target), 0, false});
                    else if (target != top.object && ordered.count(target) == 0)
                        top.closesCycle = true;
                    continue;
                }
                plan.order.push_back(top.object);
                ordered.insert(top.object);
                if (top.closesCycle && top.object->description.className == "MonoBehaviour")
                    plan.refill.push_back(top.object);
                stack.pop_back();
            }
        }
    }
    return plan;
}

void BundleBuilder::FillDescribedObjects()
{
    const FillPlan plan = PlanFill();
    for (BuiltObject* built : plan.order)
        FillObject(*built);
    // The second pass sets the fields only; going through the member FillObject would run the
    // object's importer again.
    for (BuiltObject* built : plan.refill)
        FillFields(*built);
}

bool BundleBuilder::Resolve(const BuiltFile& from, const ContentValue& reference, int32_t& instanceID,
                            std::string& error)
{
    // A file described by the content goes before a dependency of the same name, as dependencies
    // are tried only when no such file exists. On failure the error is set and the instance id is
    // left as it was.
    const std::string fileName = reference.text.empty() ? from.name : reference.text;
    if (FindFile(fileName) == nullptr && ResolveInDependency(fileName, reference.localID, instanceID))
        return true;
    if (FindFile(fileName) == nullptr)
    {
        error = "bad reference: the content describes no file '" + fileName + "'";
        return false;
    }
    BuiltObject* target = FindObject(fileName, reference.localID);
    if (target == nullptr)
    {
        error = "bad reference: " + fileName + " has no object " + std::to_string(reference.localID);
        return false;
    }
    instanceID = target->instanceID;
    return true;
}

bool BundleBuilder::ResolveInDependency(const std::string& fileName, int64_t localID, int32_t& instanceID)
{
    // Such a name is a bundle, a slash and a file inside it: "UI/CAB-ui" leads to
    // "archive:/CAB-ui/CAB-ui". The bundle must be among the declared dependencies, compared
    // without case. The file and local id are taken as written, so a wrong one is not noticed
    // here.
    const size_t slash = fileName.find('/');
    if (!m_BuildsAssetBundle || slash == std::string::npos)
        return false;
    const std::string bundle = Lowercase(fileName.substr(0, slash));
    bool named = false;
    for (const std::string& dependency : m_AssetBundle.dependencies)
        named = named || Lowercase(dependency) == bundle;
    if (!named)
        return false;
    // Where the dependency's file is once that bundle is loaded; the writer
    // makes it one of this file's externals.
    instanceID = GetPersistentManager().GetInstanceIDFromPathAndLocalID(
        "archive:/CAB-" + bundle + "/" + fileName.substr(slash + 1), localID);
    return true;
}

ContentValue BundleBuilder::ReferenceTo(int32_t instanceID)
{
    // The inverse of Resolve, and only for ids of objects in this build, since the lookup is used
    // without a null check. The file name is always written out, so the reference means the same
    // from whichever file holds it.
    const BuiltObject* built = FindObjectByInstanceID(instanceID);
    ContentValue reference;
    reference.kind = ContentValue::Kind::kReference;
    reference.text = built->file->name;
    reference.localID = built->description.localID;
    return reference;
}

void BundleBuilder::ImportObject(BuiltObject& built)
{
    namespace fs = std::filesystem;
    // The path is normalized before the check, so "art/../ui/a.atlas" passes as "ui/a.atlas",
    // while "art/../../a.atlas" becomes "../a.atlas" and is refused.
    const fs::path relative = fs::path(built.description.importPath).lexically_normal();
    if (relative.is_absolute() || relative.empty() || *relative.begin() == "..")
    {
        m_Messages.Error(built.description.place, "'from' names a file inside the content folder");
        return;
    }
    const std::string path = (fs::path(m_Content.folder) / relative).string();
    ImportFunction import = FindImporter(path);
    if (import == nullptr)
    {
        m_Messages.Error(built.description.place, "no importer reads '" + built.description.importPath + "'");
        return;
    }
    // Importers write complete lines with their own place, so the lines are added to the errors as
    // they are, even when the import succeeds. An importer that fails without a word gets a
    // message at the object's place instead.
    std::ostringstream messages;
    const bool imported = import(path, *built.object, messages);
    std::istringstream lines(messages.str());
    for (std::string line; std::getline(lines, line);)
        m_Messages.errors.push_back(line);
    if (!imported && messages.str().empty())
        m_Messages.Error(built.description.place, "cannot import '" + built.description.importPath + "'");
}

void BundleBuilder::FillObject(BuiltObject& built)
{
    // Fields come before the import because an importer may depend on them: the atlas importer
    // chooses its data by the component's script, which is one of those fields.
    FillFields(built);
    if (!built.description.importPath.empty())
        ImportObject(built);
}

void BundleBuilder::FillFields(BuiltObject& built)
{
    // Computed objects take this route too, so the references made by ReferenceTo are resolved
    // just like written ones. The call below needs its leading colons to reach the free function
    // rather than this class's member of the same name.
    const BuiltFile& file = *built.file;
    // Outside a serialized file a reference is the instance id and a zero path id.
    ReferenceResolver resolve = [this, &file](const ContentValue& reference, int32_t& fileID, int64_t& pathID,
                                              std::string& error) {
        pathID = 0;
        return Resolve(file, reference, fileID, error);
    };
    ::FillObject(*built.object, built.description.place, built.description.fields, resolve, m_Messages);
}

void BundleBuilder::ComputeScenes()
{
    // The scene paths are listed in level order, so a path's position in the list is its level
    // number. Content without levels needs no BuildSettings.
    std::vector<ContentValue> scenes;
    const BuiltFile* first = nullptr;
    for (int level = 0; const BuiltFile* file = FindFile("level" + std::to_string(level)); ++level)
    {
        scenes.push_back(Text(file->scenePath));
        first = first != nullptr ? first : file;
    }
    if (first == nullptr)
        return;
    BuiltObject* build = FindObjectOfClass(kGlobalManagersFileName, "BuildSettings");
    if (build == nullptr)
    {
        m_Messages.Error(first->place, "the levels need a BuildSettings in globalgamemanagers");
        return;
    }
    // BuildSettings is an ordinary described object, so this field must be added before
    // FillDescribedObjects runs or it would never be applied.
    build->description.fields.push_back({{"scenes"}, ListOf(std::move(scenes)), first->place});
}

void BundleBuilder::ComputePreloadLists()
{
    // The walk follows the live objects, so they must already be filled. Computed objects are
    // hidden from it, as their own fields are still to come.
    auto lookup = [this](int32_t id) -> Object* {
        BuiltObject* built = FindObjectByInstanceID(id);
        return built != nullptr && !built->computed ? built->object : nullptr;
    };
    std::vector<std::pair<std::string, std::string>> roots = {{kGlobalManagersFileName, kGlobalManagersAssetsFileName}};
    for (int level = 0; FindFile("level" + std::to_string(level)) != nullptr; ++level)
        roots.emplace_back("level" + std::to_string(level), SharedAssetsName(level));
    for (const auto& [rootName, preloadFileName] : roots)
    {
        BuiltFile* root = FindFile(rootName);
        BuiltObject* preload = FindObject(preloadFileName, kPreloadDataLocalID);
        // Either file may be missing, as in a bundle without global managers, and such a pair is
        // skipped.
        if (root == nullptr || preload == nullptr)
            continue;
        std::vector<int32_t> starts;
        for (auto& built : root->objects)
            starts.push_back(built->instanceID);
        std::vector<ContentValue> assets;
        // Only objects outside the root file are listed: a texture in sharedassets0.assets used by
        // a component in level0 is listed, the component itself is not.
        for (int32_t id : CollectReachable(starts, lookup))
            if (FindObjectByInstanceID(id)->file != root)
                assets.push_back(ReferenceTo(id));
        preload->description.fields.push_back({{"m_Assets"}, ListOf(std::move(assets)), preload->description.place});
    }
}

std::vector<BundleBuilder::ResourceEntry> BundleBuilder::ResourceObjects()
{
    std::vector<ResourceEntry> resources;
    for (auto& file : m_Files)
        for (auto& built : file->objects)
        {
            // An object gives one entry for its path and one for each alias, so a path with two
            // aliases makes three entries for the same object.
            if (!built->description.resourcePath.empty())
                resources.push_back({Lowercase(built->description.resourcePath), built.get()});
            for (const std::string& alias : built->description.resourceAliases)
                resources.push_back({Lowercase(alias), built.get()});
        }
    // The containers are searched by lower-case path, in path order.
    std::stable_sort(resources.begin(), resources.end(),
                     [](const ResourceEntry& a, const ResourceEntry& b) { return a.path < b.path; });
    return resources;
}

void BundleBuilder::ComputeResources()
{
    // The entries come sorted by path, so equal paths stand side by side and the check below need
    // only compare neighbours. The same path given twice for one object is no clash.
    const std::vector<ResourceEntry> resources = ResourceObjects();
    BuiltObject* manager = FindObjectOfClass(kGlobalManagersFileName, "ResourceManager");
    if (manager == nullptr)
    {
        // A missing manager matters only when something has a resource path; otherwise there is
        // nothing to list.
        if (!resources.empty())
            m_Messages.Error(resources.front().object->description.place,
                             "resources need a ResourceManager in globalgamemanagers");
        return;
    }
    // One path finds one object: a second would be shadowed by the first.
    for (size_t i = 1; i < resources.size(); ++i)
        if (resources[i].path == resources[i - 1].path && resources[i].object != resources[i - 1].object)
            m_Messages.Error(resources[i].object->description.place,
                             "the resource path \"" + resources[i].path + "\" also finds the object of line " +
                                 std::to_string(resources[i - 1].object->description.place.line));
    auto lookup = [this](int32_t id) -> Object* {
        BuiltObject* built = FindObjectByInstanceID(id);
        return built != nullptr && !built->computed ? built->object : nullptr;
    };
    std::vector<ContentValue> container;
    std::vector<ContentValue> dependencies;
    std::set<BuiltObject*> listed;
    for (const ResourceEntry& entry : resources)
    {
        BuiltObject* resource = entry.object;
        container.push_back(Record({{"first", Text(entry.path)}, {"second", ReferenceTo(resource->instanceID)}}));
        // An object found by several paths lists what it needs once.
        if (!listed.insert(resource).second)
            continue;
        // The walk's result can include the object it started from, which is not its own
        // dependency. An object that needs nothing else gets no dependency record at all.
        std::vector<ContentValue> needed;
        for (int32_t id : CollectReachable({resource->instanceID}, lookup))
            if (id != resource->instanceID)
                needed.push_back(ReferenceTo(id));
        if (!needed.empty())
            dependencies.push_back(
                Record({{"m_Object", ReferenceTo(resource->instanceID)}, {"m_Dependencies", ListOf(std::move(needed))}}));
    }
    // The lists go into the description, not the live object; FillComputedObjects applies them
    // afterwards.
    const SourcePlace& place = manager->description.place;
    manager->description.fields.push_back({{"m_Container"}, ListOf(std::move(container)), place});
    manager->description.fields.push_back({{"m_DependentAssets"}, ListOf(std::move(dependencies)), place});
}

void BundleBuilder::SetAssetBundleTarget(const AssetBundleTarget& target)
{
    // Must be called before Build: the flag sends Build down the bundle path and lets references
    // reach into the dependencies.
    m_BuildsAssetBundle = true;
    m_AssetBundle = target;
}

// levelN becomes "BuildPlayer-<scene>" and its shared assets
// "BuildPlayer-<scene>.sharedAssets": what loading the scene by name opens.
void BundleBuilder::NameSceneFiles()
{
    // Scene names must differ within a bundle even when their folders differ, because the folder
    // is not part of the archive name.
    std::set<std::string> names;
    for (int level = 0; BuiltFile* file = FindFile("level" + std::to_string(level)); ++level)
    {
        const std::string scene = SceneNameOf(file->scenePath);
        // Paths are split at forward slashes only, so a path written with backslashes would keep
        // its folders in the name and is refused.
        if (scene.empty() || scene.find('\\') != std::string::npos)
        {
            m_Messages.Error(file->place, "the scene's path \"" + file->scenePath + "\" names no scene file");
            continue;
        }
        if (!names.insert(scene).second)
        {
            m_Messages.Error(file->place, "another level of the bundle is also named '" + scene + "'");
            continue;
        }
        // Only the archive name changes, so references and lookups go on using level0 and
        // sharedassets0.assets. For "Assets/Town.unity" the files become "BuildPlayer-Town" and
        // "BuildPlayer-Town.sharedAssets".
        file->archiveName = "BuildPlayer-" + scene;
        FindFile(SharedAssetsName(level))->archiveName = file->archiveName + ".sharedAssets";
    }
}

// A bundle's files are reached where the loaded bundle mounts them: in the
// folder its first file names ("CAB-<name>", or the first scene's
// "BuildPlayer-<scene>").
void BundleBuilder::PlaceBundleFiles()
{
    // For scenes the bundle's file name is that of the first shared assets, so cutting at the last
    // dot turns "BuildPlayer-Town.sharedAssets" into "BuildPlayer-Town". This must run after
    // AddAssetBundleObject, which sets that name and may add a file, and before ProduceObjects,
    // which derives ids from these paths.
    std::string folder = m_BundleFileName;
    if (m_StreamsScenes)
        folder.resize(folder.rfind('.'));
    for (auto& file : m_Files)
        file->pathName = "archive:/" + folder + "/" + file->archiveName;
}

void BundleBuilder::AddAssetBundleObject()
{
    ObjectDescription bundle;
    bundle.className = "AssetBundle";
    if (m_StreamsScenes)
    {
        // NameSceneFiles must have run by now, since the archive name is copied here. The preload
        // data already holds local id 1 of this file, so the bundle object takes id 2 and a
        // described object there is an error.
        BuiltFile& shared = *FindFile(SharedAssetsName(0));
        m_BundleFileName = shared.archiveName;
        if (auto taken = shared.byLocalID.find(kSceneBundleObjectLocalID); taken != shared.byLocalID.end())
        {
            m_Messages.Error(taken->second->description.place,
                             "local id 2 of " + shared.name + " holds the bundle object the builder computes");
            return;
        }
        bundle.localID = kSceneBundleObjectLocalID;
        bundle.place = shared.place;
        m_BundleObject = &AddObject(shared, bundle, true);
        return;
    }
    // A bundle of assets gets an extra file for its bundle object alone, so local id 1 is free
    // there. On a clash m_BundleObject stays unset, and the caller must stop before it is used.
    m_BundleFileName = "CAB-" + Lowercase(m_AssetBundle.name);
    if (FindFile(m_BundleFileName) != nullptr)
    {
        m_Messages.Error(FindFile(m_BundleFileName)->place, "the bundle's own file is named " + m_BundleFileName);
        return;
    }
    BuiltFile& file = AddFile(m_BundleFileName, {m_BundleFileName, 0});
    bundle.localID = 1;
    bundle.place = file.place;
    m_BundleObject = &AddObject(file, bundle, true);
}

// Each object with a resource path is an entry under that path,
// lower-cased; its preload slice is the asset and what it reaches inside the
// bundle, so loading the asset loads what it needs.
void BundleBuilder::ComputeAssetContainer(std::vector<ContentValue>& preloadTable,
                                          std::vector<ContentValue>& container)
{
    auto lookup = [this](int32_t id) -> Object* {
        BuiltObject* built = FindObjectByInstanceID(id);
        return built != nullptr && !built->computed ? built->object : nullptr;
    };
    // An object found by several paths shares one slice.
    std::map<BuiltObject*, std::pair<int64_t, int64_t>> slices;
    for (const ResourceEntry& entry : ResourceObjects())
    {
        BuiltObject* resource = entry.object;
        auto slice = slices.find(resource);
        // Slices lie one after another in the table: if the first asset reaches two others it gets
        // start 0 and size 3, and a second that reaches one gets start 3 and size 2. Something
        // both assets need is listed in both slices, because a slice is one unbroken range. The
        // asset itself comes first in its slice.
        if (slice == slices.end())
        {
            const int64_t first = static_cast<int64_t>(preloadTable.size());
            preloadTable.push_back(ReferenceTo(resource->instanceID));
            for (int32_t id : CollectReachable({resource->instanceID}, lookup))
                if (id != resource->instanceID)
                    preloadTable.push_back(ReferenceTo(id));
            slice = slices.emplace(resource, std::make_pair(first, static_cast<int64_t>(preloadTable.size()) - first))
                        .first;
        }
        const auto [start, size] = slice->second;
        container.push_back(Record({{"first", Text(entry.path)},
                                    {"second", Record({{"preloadIndex", Number(start)},
                                                       {"preloadSize", Number(size)},
                                                       {"asset", ReferenceTo(resource->instanceID)}})}}));
    }
}

// One entry per scene under its path as written: scenes are loaded by their
// exact names. A scene load reads its own preload list, so the entries name
// no asset and no slice.
void BundleBuilder::ComputeSceneContainer(std::vector<ContentValue>& container)
{
    for (int level = 0; const BuiltFile* file = FindFile("level" + std::to_string(level)); ++level)
        container.push_back(Record(
            {{"first", Text(file->scenePath)},
             {"second", Record({{"preloadIndex", Number(0)}, {"preloadSize", Number(0)}, {"asset", ContentValue()}})}}));
}

void BundleBuilder::ComputeAssetBundle()
{
    std::vector<ContentValue> preloadTable;
    std::vector<ContentValue> container;
    if (m_StreamsScenes)
        ComputeSceneContainer(container);
    else
        ComputeAssetContainer(preloadTable, container);
    std::vector<ContentValue> dependencies;
    // Dependency names are lowered just as in ResolveInDependency, so the list agrees with the
    // "CAB-" paths that references into those bundles use.
    for (const std::string& name : m_AssetBundle.dependencies)
        dependencies.push_back(Text(Lowercase(name)));
    ContentValue streamsScenes;
    streamsScenes.kind = ContentValue::Kind::kBool;
    streamsScenes.text = m_StreamsScenes ? "true" : "false";
    // The values become fields of the bundle object's description and reach the object in
    // FillComputedObjects. For scenes the preload table is still written, but empty.
    const SourcePlace& place = m_BundleObject->description.place;
    auto& fields = m_BundleObject->description.fields;
    fields.push_back({{"m_Name"}, Text(Lowercase(m_AssetBundle.name)), place});
    fields.push_back({{"m_PreloadTable"}, ListOf(std::move(preloadTable)), place});
    fields.push_back({{"m_Container"}, ListOf(std::move(container)), place});
    fields.push_back({{"m_RuntimeCompatibility"}, Number(1), place});
    fields.push_back({{"m_AssetBundleName"}, Text(Lowercase(m_AssetBundle.name)), place});
    fields.push_back({{"m_Dependencies"}, ListOf(std::move(dependencies)), place});
    fields.push_back({{"m_IsStreamedSceneAssetBundle"}, streamsScenes, place});
}

void BundleBuilder::FillComputedObjects()
{
    // PlanFill passes over computed objects, so this is where they get their values. It must
    // follow the Compute methods: a field appended after it would not reach the object.
    for (auto& file : m_Files)
        for (auto& built : file->objects)
            if (built->computed)
                FillObject(*built);
}

// Level descriptions make a bundle of scenes; any other files one of assets.
bool BundleBuilder::BuildAssetBundle()
{
    AddFiles();
    // One file with a scene path is enough to make this a bundle of scenes; CheckLevels then
    // objects to such a path on a file that is not a level.
    for (const auto& file : m_Files)
        m_StreamsScenes = m_StreamsScenes || !file->scenePath.empty();
    if (m_StreamsScenes)
    {
        CheckLevels();
        for (const ResourceEntry& resource : ResourceObjects())
            m_Messages.Error(resource.object->description.place, "a bundle of scenes lists its scenes, not resources");
        // Naming relies on gapless levels that each have shared assets, so it is skipped once a
        // check has failed.
        if (!m_Messages.Failed())
            NameSceneFiles();
    }
    if (!m_Messages.Failed())
        AddAssetBundleObject();
    if (m_Messages.Failed())
        return false;
    // The paths settle the instance ids, so they are placed before production. The preload lists
    // and the container follow the fill because they walk the references the filled objects hold.
    PlaceBundleFiles();
    ProduceObjects();
    if (m_Messages.Failed())
        return false;
    FillDescribedObjects();
    ComputePreloadLists();
    ComputeAssetBundle();
    FillComputedObjects();
    return !m_Messages.Failed();
}

bool BundleBuilder::Build()
{
    if (m_BuildsAssetBundle)
        return BuildAssetBundle();
    AddFiles();
    CheckLevels();
    if (m_Messages.Failed())
        return false;
    ProduceObjects();
    if (m_Messages.Failed())
        return false;
    // The scene list goes into a described object and so comes before the fill, while the preload
    // lists and resources are read from filled objects and so come after it. Swapping either would
    // leave out the scenes or the assets that are reached.
    ComputeScenes();
    FillDescribedObjects();
    ComputePreloadLists();
    ComputeResources();
    FillComputedObjects();
    return !m_Messages.Failed();
}

bool BundleBuilder::SerializeFiles(std::map<std::string, std::vector<uint8_t>>& files)
{
    for (auto& file : m_Files)
    {
        SerializedFileWriter writer(GetPersistentManager());
        std::vector<BuiltObject*> objects;
        for (auto& built : file->objects)
            objects.push_back(built.get());
        // Objects are written in order of local id, whatever order the content describes them in.
        // Only the local list of pointers is sorted; the file keeps its own order.
        std::sort(objects.begin(), objects.end(), [](const BuiltObject* a, const BuiltObject* b) {
            return a->description.localID < b->description.localID;
        });
        for (BuiltObject* built : objects)
            writer.AddObject(built->description.localID, *built->object);
        dynamic_array<uint8_t> bytes(kMemTempAlloc);
        // The writer gets the path name, by which the persistent manager knows the file, while the
        // result is stored under the archive name. If one file fails, those already written stay
        // in the map and false is returned.
        if (!writer.WriteToMemory(file->pathName.c_str(), bytes))
        {
            m_Messages.Error(file->place, "cannot write " + file->name);
            return false;
        }
        files[file->archiveName].assign(bytes.begin(), bytes.end());
    }
    // Data files left by the importers are added last, so one with the same name as a serialized
    // file would replace it.
    for (const auto& [name, bytes] : GetImportedDataFiles())
        files[name] = bytes;
    return true;
}
