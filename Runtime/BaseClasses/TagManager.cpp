/*
 * Maps tags and layers between names and numbers in both directions, and keeps an ordered list of
 * sorting layers. Reset fills the tables with the built-in entries; a reading Transfer calls Reset
 * first, then adds the stored user tags and layers through the same two register functions. There
 * the first registration wins and a clash is logged, so built-in entries prevail over stored ones.
 * Tag and layer lookups that miss return -1 or an empty name, while an unknown sorting layer is
 * valued like the default one.
 */
#include "Runtime/BaseClasses/TagManager.h"

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Utilities/FormatString.h"

#include <type_traits>

namespace
{
// The name lists are stored with this meta flag word.
constexpr TransferMetaFlags kNameListMetaFlags = 0x800;
constexpr int32_t kTransferVersion = 2;

// The name lookups return references, so a miss needs an empty string that outlives the call.
const std::string& EmptyName()
{
    static const std::string empty;
    return empty;
}

struct DefaultTag
{
    int32_t id;
    const char* name;
};

// Registration order matters only for duplicate reports; it is kept stable.
constexpr DefaultTag kDefaultTags[] = {
    {0, "Untagged"},   {1, "Respawn"},        {2, "Finish"}, {3, "EditorOnly"},
    {5, "MainCamera"}, {7, "GameController"}, {6, "Player"},
};

// Ids missing from this table, such as 3, have an empty name after Reset.
constexpr DefaultTag kDefaultLayers[] = {
    {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"},
};
} // namespace

template <class TransferFunction>
void SortingLayerEntry::Transfer(TransferFunction& transfer)
{
    TRANSFER(name);
    TRANSFER_WITH_FLAGS(uniqueID, kMetaAlignBytes);
}

TagManager::TagManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

void TagManager::Reset()
{
    m_TagByName.clear();
    m_NameByTag.clear();
    m_LayerByName.clear();
    for (std::string& name : m_LayerNames)
        name.clear();
    m_SortingLayers.assign(1, SortingLayerEntry{"Default", 0});
    m_DefaultSortingLayerPosition = 0;
    for (const DefaultTag& tag : kDefaultTags)
        RegisterDefaultTag(tag.id, tag.name);
    for (const DefaultTag& layer : kDefaultLayers)
        RegisterDefaultLayer(layer.id, layer.name);
}

// The two maps are filled independently. If a stored user tag is called "Player", that name still
// resolves to 6, but the user tag's own id also maps to "Player", so later tags keep their
// numbers.
void TagManager::RegisterDefaultTag(int32_t tag, const std::string& name)
{
    if (!m_TagByName.emplace(name, tag).second && !name.empty())
        ReportLogMessage(("Default GameObject Tag: " + name + " already registered").c_str(), 0, "", 0,
                         kLogModeLog, GetInstanceID());
    if (!m_NameByTag.emplace(tag, name).second)
        ReportLogMessage(("Default GameObject Tag for name: " + name + " already registered").c_str(), 0, "",
                         0, kLogModeLog, GetInstanceID());
}

// The layer indexes m_LayerNames unchecked, so callers must pass 0 to kLayerCount - 1. Repeated
// empty names are not reported, since many layers may be unnamed.
void TagManager::RegisterDefaultLayer(int32_t layer, const std::string& name)
{
    if (!m_LayerByName.emplace(name, layer).second && !name.empty())
        ReportLogMessage(("Default GameObject BitMask: " + name + " already registered").c_str(), 0, "", 0,
                         kLogModeLog, GetInstanceID());
    std::string& slot = m_LayerNames[layer];
    if (!slot.empty())
    {
        ReportLogMessage(("Default GameObject BitMask for name: " + name + " already registered").c_str(), 0,
                         "", 0, kLogModeLog, GetInstanceID());
        return;
    }
    slot = name;
}

// A miss is -1 because 0 is a real tag, "Untagged".
int32_t TagManager::StringToTag(const std::string& name) const
{
    auto found = m_TagByName.find(name);
    return found == m_TagByName.end() ? -1 : found->second;
}

const std::string& TagManager::TagToString(int32_t tag) const
{
    auto found = m_NameByTag.find(tag);
    return found == m_NameByTag.end() ? EmptyName() : found->second;
}

int32_t TagManager::StringToLayer(const std::string& name) const
{
    auto found = m_LayerByName.find(name);
    return found == m_LayerByName.end() ? -1 : found->second;
}

// The index is unsigned, so one test covers both ends: a -1 from StringToLayer arrives as
// 4294967295 and is reported as out of bounds.
const std::string& TagManager::LayerToString(uint32_t layer) const
{
    if (layer >= static_cast<uint32_t>(kLayerCount))
    {
        ReportLogMessage("Layer index out of bounds", 0, "", 0, kLogModeError, 0);
        return EmptyName();
    }
    return m_LayerNames[layer];
}

int32_t TagManager::FindSortingLayer(uint32_t uniqueID) const
{
    for (size_t position = 0; position < m_SortingLayers.size(); ++position)
    {
        if (m_SortingLayers[position].uniqueID == uniqueID)
            return static_cast<int32_t>(position);
    }
    return -1;
}

// The value is the layer's position relative to the default layer, so layers listed before it are
// negative. With the ids 7, 0, 9 the default position is 1, and 7 gives -1, 0 gives 0 and 9 gives
// 1.
int32_t TagManager::GetSortingLayerValueFromUniqueID(uint32_t uniqueID) const
{
    if (uniqueID == 0)
        return 0;
    const int32_t position = FindSortingLayer(uniqueID);
    return position < 0 ? 0 : position - m_DefaultSortingLayerPosition;
}

// Makes sure the list has an entry with id 0. Inserting it in front shifts the others up: 7, 9
// becomes 0, 7, 9, so 7 is then valued 1 and 9 is valued 2.
void TagManager::AddDefaultSortingLayerIfNeeded()
{
    if (FindSortingLayer(0) >= 0)
        return;
    m_SortingLayers.insert(m_SortingLayers.begin(), SortingLayerEntry{"Default", 0});
    m_DefaultSortingLayerPosition = 0;
}

// A name's index in the list is its layer number. Names below kFirstUserLayer are skipped because
// Reset has already registered the built-in ones, and names past kLayerCount are ignored.
void TagManager::RegisterUserLayers(const std::vector<EngineString>& names)
{
    const size_t count = names.size() < static_cast<size_t>(kLayerCount) ? names.size() : kLayerCount;
    for (size_t layer = kFirstUserLayer; layer < count; ++layer)
        RegisterDefaultLayer(static_cast<int32_t>(layer), names[layer].c_str());
}

template <class TransferFunction>
void TagManager::TransferLayerNames(TransferFunction& transfer)
{
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        // The first stored form kept one field per layer.
        if (transfer.IsStoredVersion(1))
        {
            for (int32_t layer = 0; layer < kLayerCount; ++layer)
            {
                EngineString name;
                const std::string field = layer < kFirstUserLayer ? FormatString("Builtin Layer %d", layer)
                                                                  : FormatString("User Layer %d", layer);
                transfer.Transfer(name, field.c_str());
                // Built-in fields are transferred too, but their names are dropped. A user field
                // that was not read registers nothing.
                if (layer >= kFirstUserLayer && transfer.DidReadLastField())
                    RegisterDefaultLayer(layer, name.c_str());
            }
            return;
        }
    }
    std::vector<EngineString> layers;
    if constexpr (!TransferFunction::IsReading())
    {
        // Writes every slot, built-in and empty ones included, so that list index and layer number
        // agree when read back.
        for (const std::string& name : m_LayerNames)
            layers.emplace_back(name.c_str());
    }
    transfer.Transfer(layers, "layers", kNameListMetaFlags);
    if constexpr (TransferFunction::IsReading())
        RegisterUserLayers(layers);
}

template <class TransferFunction>
void TagManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kTransferVersion);
    // The names hold no references.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    // Has to precede the registrations below: names left from before would otherwise win over the
    // ones being read.
    if constexpr (TransferFunction::IsReading())
        Reset();

    std::vector<EngineString> tags;
    if constexpr (!TransferFunction::IsReading())
    {
        // Only tags in the user range are written, in ascending id order; the built-in ones come
        // back through Reset.
        for (auto it = m_NameByTag.lower_bound(kFirstUserTag);
             it != m_NameByTag.end() && it->first <= kLastUserTag; ++it)
            tags.emplace_back(it->second.c_str());
    }
    transfer.Transfer(tags, "tags", kNameListMetaFlags);
    if constexpr (TransferFunction::IsReading())
    {
        // The file stores no tag ids, so they are dealt out again in list order. A list of "A", an
        // empty name and "B" gives A kFirstUserTag and B kFirstUserTag + 1.
        int32_t nextTag = kFirstUserTag;
        for (const EngineString& name : tags)
        {
            // Empty names take no id.
            if (!name.empty())
                RegisterDefaultTag(nextTag++, name.c_str());
        }
    }

    TransferLayerNames(transfer);

    if constexpr (TransferFunction::IsReading())
    {
        std::vector<SortingLayerEntry> sortingLayers;
        transfer.Transfer(sortingLayers, "m_SortingLayers");
        m_SortingLayers = std::move(sortingLayers);
        AddDefaultSortingLayerIfNeeded();
        // The default layer may stand anywhere in the stored list, so its position is looked up
        // again. The call above guarantees that it is found.
        m_DefaultSortingLayerPosition = FindSortingLayer(0);
    }
    else
    {
        transfer.Transfer(m_SortingLayers, "m_SortingLayers");
    }
}

ORVEX_IMPLEMENT_SERIALIZE(TagManager)

TagManager* GetTagManager()
{
    // The cast is unchecked and relies on the kTagManager slot holding a TagManager; null stays
    // null.
    return static_cast<TagManager*>(GetManagerByIndex(kTagManager));
}
