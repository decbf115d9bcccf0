/*
 * Maps a built-in resource's name and class id to the instance id of its object, and loads or
 * deletes the object through that id. InitializeResources turns the static row table into
 * m_Resources, a vector kept sorted by name and then class id, which registration and lookup both
 * search through LowerBound. GetResource goes from name to instance id to object and checks the
 * object's class before handing it out. m_AllowLoadingAll gates that path; UnloadAll resets it
 * along with the table, so InitializeResources has to run again before the rows can be found.
 */
#include "Runtime/Serialize/BuiltinResourceManager.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ObjectTables.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/PersistentManager.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace
{
// A name alone is not unique: Arial.ttf stands here as a Material, a Font and a Texture2D with
// local identifiers 10100, 10102 and 10103, so the class id belongs to the key. Two rows with the
// same name and class would collapse into one entry holding the later row's instance id. The rows
// need no sorted order, since RegisterResource finds the place of each.
constexpr BuiltinResourceRow kBuiltinResourceRows[] = {
    {"Internal-ErrorShader.shader", ClassID::Shader, 17},
    {"Camera-DepthNormalTexture.shader", ClassID::Shader, 62},
    {"Internal-PrePassCollectShadows.shader", ClassID::Shader, 64},
    {"Internal-CombineDepthNormals.shader", ClassID::Shader, 65},
    {"Internal-BlitCopy.shader", ClassID::Shader, 66},
    {"Internal-Clear.shader", ClassID::Shader, 68},
    {"Internal-Colored.shader", ClassID::Shader, 69},
    {"Internal-SplashShadowCaster.shader", ClassID::Shader, 70},
    {"Internal-SplashShadowBlur.shader", ClassID::Shader, 71},
    {"Internal-SplashShadowReceiver.shader", ClassID::Shader, 72},
    {"Internal-SplashShadowReceiverSimple.shader", ClassID::Shader, 73},
    {"Internal-Flare.shader", ClassID::Shader, 102},
    {"Internal-Halo.shader", ClassID::Shader, 105},
    {"Soft.psd", ClassID::Texture2D, 10001},
    {"Internal-GUITextureClip.shader", ClassID::Shader, 9000},
    {"Internal-GUITextureClipText.shader", ClassID::Shader, 9001},
    {"Internal-GUITexture.shader", ClassID::Shader, 9002},
    {"Internal-GUITextureBlit.shader", ClassID::Shader, 9003},
    {"Arial.ttf", ClassID::Material, 10100},
    {"Font.shader", ClassID::Shader, 10101},
    {"Arial.ttf", ClassID::Font, 10102},
    {"Arial.ttf", ClassID::Texture2D, 10103},
    {"Font.mat", ClassID::Material, 10104},
    {"Cube.fbx", ClassID::Mesh, 10202},
    {"New-Cylinder.fbx", ClassID::Mesh, 10206},
    {"New-Sphere.fbx", ClassID::Mesh, 10207},
    {"New-Capsule.fbx", ClassID::Mesh, 10208},
    {"New-Plane.fbx", ClassID::Mesh, 10209},
    {"Quad.fbx", ClassID::Mesh, 10210},
    {"icosphere.fbx", ClassID::Mesh, 10211},
    {"icosahedron.fbx", ClassID::Mesh, 10212},
    {"pyramid.fbx", ClassID::Mesh, 10213},
    {"Sphere.fbx", ClassID::Mesh, 10200},
    {"Cylinder.fbx", ClassID::Mesh, 10203},
    {"Plane.fbx", ClassID::Mesh, 10204},
    {"Capsule.fbx", ClassID::Mesh, 10205},
    {"EscToExit_back.png", ClassID::Texture2D, 10401},
    {"EscToExit_text.png", ClassID::Texture2D, 10402},
    {"WarningSign.psd", ClassID::Texture2D, 10411},
    {"Sprites-Default.shader", ClassID::Shader, 10753},
    {"Sprites-Default.mat", ClassID::Material, 10754},
    {"GameSkin/GameSkin.guiskin", ClassID::MonoBehaviour, 11000},
    {"GameSkin/box.png", ClassID::Texture2D, 11001},
    {"GameSkin/button active.png", ClassID::Texture2D, 11002},
    {"GameSkin/button hover.png", ClassID::Texture2D, 11003},
    {"GameSkin/button on hover.png", ClassID::Texture2D, 11004},
    {"GameSkin/button on.png", ClassID::Texture2D, 11005},
    {"GameSkin/button.png", ClassID::Texture2D, 11006},
    {"GameSkin/horizontal scrollbar thumb.png", ClassID::Texture2D, 11007},
    {"GameSkin/horizontal scrollbar.png", ClassID::Texture2D, 11008},
    {"GameSkin/horizontalslider.png", ClassID::Texture2D, 11009},
    {"GameSkin/slider thumb active.png", ClassID::Texture2D, 11010},
    {"GameSkin/slider thumb.png", ClassID::Texture2D, 11011},
    {"GameSkin/slidert humb hover.png", ClassID::Texture2D, 11012},
    {"GameSkin/toggle active.png", ClassID::Texture2D, 11013},
    {"GameSkin/toggle hover.png", ClassID::Texture2D, 11014},
    {"GameSkin/toggle on hover.png", ClassID::Texture2D, 11015},
    {"GameSkin/toggle on.png", ClassID::Texture2D, 11016},
    {"GameSkin/toggle on active.png", ClassID::Texture2D, 11017},
    {"GameSkin/toggle.png", ClassID::Texture2D, 11018},
    {"GameSkin/vertical scrollbar thumb.png", ClassID::Texture2D, 11019},
    {"GameSkin/vertical scrollbar.png", ClassID::Texture2D, 11020},
    {"GameSkin/verticalslider.png", ClassID::Texture2D, 11021},
    {"GameSkin/window on.png", ClassID::Texture2D, 11022},
    {"GameSkin/window.png", ClassID::Texture2D, 11023},
    {"GameSkin/textfield.png", ClassID::Texture2D, 11024},
    {"GameSkin/textfield on.png", ClassID::Texture2D, 11025},
    {"GameSkin/textfield hover.png", ClassID::Texture2D, 11026},
    {"DeveloperConsole", ClassID::MonoScript, 11998},
    {"UserAuthorizationDialog", ClassID::MonoScript, 11999},
    {"GUISkin", ClassID::MonoScript, 12001},
};

// What may be served before every resource is allowed.
constexpr std::array<const char*, 6> kAlwaysServed = {
    "Internal-Halo.shader", "Internal-GUITexture.shader", "Soft.psd",
    "UI/UI-Default.shader", "UI/UI-DefaultFont.shader",   "Normal-Diffuse.shader",
};

// Compares contents, exactly and case-sensitively. Passing this test just opens the gate in
// GetResource; the name must still be registered to yield an instance id.
bool IsAlwaysServed(const std::string& name)
{
    return std::any_of(kAlwaysServed.begin(), kAlwaysServed.end(),
                       [&name](const char* served) { return name == served; });
}
} // namespace

std::span<const BuiltinResourceRow> GetBuiltinResourceRows()
{
    return kBuiltinResourceRows;
}

// A second run leaves no duplicates, because a row already present just gets its instance id
// overwritten.
void BuiltinResourceManager::InitializeResources()
{
    PersistentManager& persistent = GetPersistentManager();
    for (const BuiltinResourceRow& row : kBuiltinResourceRows)
        RegisterResource(row.classID, row.name,
                         persistent.GetInstanceIDFromPathAndLocalID(kResourcePath, row.localIdentifier));
    m_AllowLoadingAll = true;
}

// Returns the first entry not ordered before the key. That may be the end or an entry with another
// name or class, so callers test for equality themselves. The key holds a pointer to the name,
// which avoids copying the string.
std::vector<BuiltinResourceManager::Resource>::const_iterator
BuiltinResourceManager::LowerBound(int32_t classID, const std::string& name) const
{
    // Names compare bytewise, then class ids.
    return std::lower_bound(m_Resources.begin(), m_Resources.end(), std::make_pair(&name, classID),
                            [](const Resource& resource, const std::pair<const std::string*, int32_t>& key)
                            {
                                // One three-way compare serves both tests. Uppercase sorts before
                                // lowercase, so Sphere.fbx comes before icosphere.fbx; among the
                                // Arial.ttf entries the class id decides.
                                const int order = resource.name.compare(*key.first);
                                return order < 0 || (order == 0 && resource.classID < key.second);
                            });
}

void BuiltinResourceManager::RegisterResource(int32_t classID, const std::string& name, int32_t instanceID)
{
    const auto position = LowerBound(classID, name);
    if (position != m_Resources.end() && position->name == name && position->classID == classID)
    {
        // LowerBound yields a const_iterator, so the entry is reached by its index to be written.
        m_Resources[static_cast<size_t>(position - m_Resources.begin())].instanceID = instanceID;
        return;
    }
    // Inserting at the lower bound keeps the order that the binary search depends on.
    m_Resources.insert(position, Resource{name, classID, instanceID});
}

// The class must match exactly: asking for a base class of the registered one gives 0, although
// the IsDerivedFrom test in GetResource would accept a derived object.
int32_t BuiltinResourceManager::GetInstanceID(int32_t classID, const std::string& name) const
{
    const auto found = LowerBound(classID, name);
    return found != m_Resources.end() && found->name == name && found->classID == classID ? found->instanceID
                                                                                          : 0;
}

Object* BuiltinResourceManager::GetResource(int32_t classID, const std::string& name) const
{
    if (!m_AllowLoadingAll && !IsAlwaysServed(name))
        return nullptr;
    // An unregistered name passes on the id 0 here, and a null result ends in the same error as an
    // object of the wrong class.
    Object* object = PPtrDereference(GetInstanceID(classID, name));
    if (object != nullptr && object->IsDerivedFrom(classID))
        return object;
    const std::string message = "The resource " + name + " could not be loaded from the resource file!";
    ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError);
    return nullptr;
}

void BuiltinResourceManager::UnloadAll()
{
    // The loop needs the instance ids, so the table is cleared afterwards. Looking up live objects
    // avoids loading a resource just to delete it.
    for (const Resource& resource : m_Resources)
    {
        if (Object* object = FindLiveObject(resource.instanceID))
            DeleteObjectUnderLock(object);
    }
    m_Resources.clear();
    m_AllowLoadingAll = false;
}

BuiltinResourceManager& GetBuiltinResourceManager()
{
    // Constructed on the first call, with an empty table and the gate closed.
    static BuiltinResourceManager manager;
    return manager;
}
