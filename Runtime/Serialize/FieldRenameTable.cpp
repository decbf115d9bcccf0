/*
 * Maps a type and a field's current name to the set of names that field had before. The
 * engine-wide table fills itself from the constant list when constructed, and
 * RegisterFieldRenameConversion adds to it later. Register stores texts through Keep, which either
 * returns the caller's pointer or makes one shared copy, depending on how the table was built.
 * Find is the read side and changes nothing.
 */
#include "Runtime/Serialize/FieldRenameTable.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Modules/RuntimeStatic.h"

#include <new>

namespace
{
// One rename, listed as type, old name, new name; lookups go the other way, from the new name to
// the old.
struct FieldRename
{
    const char* typeName;
    const char* oldName;
    const char* newName;
};

// Fields the engine's classes renamed over time; data stored under the old
// names is still read into the new fields.
constexpr FieldRename kEngineFieldRenames[] = {
    {"Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible"},
    {"Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics"},
    {"AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings"},
    {"AnimationClip", "m_UseCompression", "m_Compressed"},
    {"AvatarConstant", "m_Skeleton", "m_AvatarSkeleton"},
    {"AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose"},
    {"Camera", "is ortho graphic", "orthographic"},
    {"CharacterInfo", "width", "advance"},
    {"ControllerConstant", "m_HumanLayerArray", "m_LayerArray"},
    {"ControllerConstant", "m_HumanLayerCount", "m_LayerCount"},
    {"GUISkin", "customStyles", "m_CustomStyles"},
    {"Light", "m_IndirectIntensity", "m_BounceIntensity"},
    {"LineRenderer", "m_WorldSpace", "m_UseWorldSpace"},
    {"MeshFilter", "m_LodMesh", "m_Mesh"},
    {"MonoBehaviour", "m_EditorClassIdentifier", "m_ScriptingClassIdentifier"},
    {"PhysicMaterial", "bouncyness", "bounciness"},
    {"PhysicsManager", "m_BounceTreshold", "m_BounceThreshold"},
    {"PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb"},
    {"PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb"},
    {"PlayerSettings", "enableHWStatistics", "submitAnalytics"},
    {"PlayerSettings", "iPhoneBundleIdentifier", "bundleIdentifier"},
    {"PlayerSettings", "iPhoneBundleVersion", "bundleVersion"},
    {"Projector", "m_IsOrthoGraphic", "m_Orthographic"},
    {"Projector", "m_OrthoGraphicSize", "m_OrthographicSize"},
    {"RectTransform", "m_Position", "m_AnchoredPosition"},
    {"RenderSettings", "m_Ambient", "m_AmbientLight"},
    {"RenderSettings", "m_AmbientSkyboxAmount", "m_AmbientIntensity"},
    {"SkinnedMeshRenderer", "m_Animation", "m_DisableAnimationWhenOffscreen"},
    {"SkinnedMeshRenderer", "m_LodMesh", "m_Mesh"},
    {"StateConstant", "m_ID", "m_PathID"},
};

class EngineFieldRenameTable : public FieldRenameTable
{
public:
    // Passing false stores the pointers as they are, which holds because the list consists of
    // string literals that live as long as the process.
    EngineFieldRenameTable() : FieldRenameTable(false)
    {
        for (const FieldRename& rename : kEngineFieldRenames)
            Register(rename.typeName, rename.oldName, rename.newName);
    }
};

RuntimeStatic<EngineFieldRenameTable> s_FieldRenameTable(kMemSerialization, 16, "Serialize",
                                                         "FieldRenameTable",
                                                         kRuntimeStaticConstructAtInitialization, 0);
} // namespace

FieldRenameTable::FieldRenameTable(bool copyStrings)
    : m_Renames(TextLess(), LabelledAllocator<std::pair<const Key, NameSet>>(kMemSerialization)),
      m_OwnedTexts(TextLess(), LabelledAllocator<const char*>(kMemSerialization)), m_CopyStrings(copyStrings)
{
}

FieldRenameTable::~FieldRenameTable()
{
    // The map goes first because its keys and sets point at the texts freed below. A table that
    // does not copy has an empty m_OwnedTexts, so the callers' strings are left alone.
    m_Renames.clear();
    for (const char* text : m_OwnedTexts)
        FreeWithLabel(const_cast<char*>(text), kMemSerialization);
}

const char* FieldRenameTable::Keep(const char* text)
{
    if (!m_CopyStrings)
        return text;
    // Equal texts share one copy, so a type name registered with ten fields is duplicated once. It
    // also means each owned text is freed just once.
    const auto found = m_OwnedTexts.find(text);
    if (found != m_OwnedTexts.end())
        return *found;
    const size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(ORVEX_MALLOC(kMemSerialization, size));
    if (copy == nullptr)
        throw std::bad_alloc();
    std::memcpy(copy, text, size);
    // The set is both the search structure for later calls and the list of what the destructor
    // must free.
    m_OwnedTexts.insert(copy);
    return copy;
}

void FieldRenameTable::Register(const char* typeName, const char* oldFieldName, const char* newFieldName)
{
    // This key borrows the caller's pointers and serves the search alone; the stored key is built
    // from Keep, so a copying table never holds on to them.
    const Key key(typeName, newFieldName);
    auto entry = m_Renames.find(key);
    if (entry == m_Renames.end())
    {
        entry = m_Renames
                    .emplace(Key(Keep(typeName), Keep(newFieldName)),
                             NameSet(TextLess(), LabelledAllocator<const char*>(kMemSerialization)))
                    .first;
    }
    // One new name can collect several old ones. Repeating a registration changes nothing, and the
    // check comes before Keep so that no copy is made for it.
    if (entry->second.find(oldFieldName) == entry->second.end())
        entry->second.insert(Keep(oldFieldName));
}

const FieldRenameTable::NameSet* FieldRenameTable::Find(const FieldRenameTable* table, const char* typeName,
                                                        const char* newFieldName)
{
    if (table == nullptr)
        return nullptr;
    // Both parts must match: ("MeshFilter", "m_Mesh") in the engine table yields a set holding
    // "m_LodMesh", while "m_Mesh" under an unlisted type yields null. The pointer leads into the
    // map's own node, so later registrations leave it valid, though they may add names to the set.
    // It ends with the table.
    const auto entry = table->m_Renames.find(Key(typeName, newFieldName));
    return entry != table->m_Renames.end() ? &entry->second : nullptr;
}

FieldRenameTable& GetFieldRenameTable()
{
    // EnsureConstructed lets a registration that runs before start-up find a table already holding
    // the engine's renames.
    return s_FieldRenameTable.EnsureConstructed();
}

void RegisterFieldRenameConversion(const char* typeName, const char* oldFieldName, const char* newFieldName)
{
    GetFieldRenameTable().Register(typeName, oldFieldName, newFieldName);
}
