#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Strings/EngineString.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One sorting layer; uniqueID 0 is the "Default" layer.
struct SortingLayerEntry
{
    EngineString name;
    uint32_t uniqueID = 0;

    static const char* GetTypeString() { return "SortingLayerEntry"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Names of game-object tags, of the 32 layers and of the sorting layers.
// Game objects store only the numbers; this manager translates them.
class TagManager : public GlobalGameManager
{
    ORVEX_DECLARE_CLASS(TagManager, GlobalGameManager, ClassID::TagManager, false)
    ORVEX_DECLARE_SERIALIZE(TagManager)
public:
    static constexpr int32_t kLayerCount = 32;
    // Tags read from data are numbered from here.
    static constexpr int32_t kFirstUserTag = 20000;
    static constexpr int32_t kLastUserTag = 30000;
    // Layers below this are built in; data never renames them.
    static constexpr int32_t kFirstUserLayer = 8;

    TagManager(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;

    // A name or id registered earlier keeps its first registration; the
    // duplicate is logged.
    void RegisterDefaultTag(int32_t tag, const std::string& name);
    void RegisterDefaultLayer(int32_t layer, const std::string& name);

    // -1 when the name is not registered.
    int32_t StringToTag(const std::string& name) const;
    // The empty text when the id is not registered.
    const std::string& TagToString(int32_t tag) const;
    // -1 when the name is not registered.
    int32_t StringToLayer(const std::string& name) const;
    // Logs an error and gives the empty text for an index of 32 or more.
    const std::string& LayerToString(uint32_t layer) const;

    // The major sort key of renderers: the layer's position relative to
    // "Default"; 0 for an unknown id.
    int32_t GetSortingLayerValueFromUniqueID(uint32_t uniqueID) const;
    void AddDefaultSortingLayerIfNeeded();

    const std::vector<SortingLayerEntry>& GetSortingLayers() const { return m_SortingLayers; }
    int32_t GetDefaultSortingLayerPosition() const { return m_DefaultSortingLayerPosition; }

private:
    template <class TransferFunction>
    void TransferLayerNames(TransferFunction& transfer);
    void RegisterUserLayers(const std::vector<EngineString>& names);
    int32_t FindSortingLayer(uint32_t uniqueID) const;

    std::map<std::string, int32_t> m_TagByName;
    std::map<int32_t, std::string> m_NameByTag;
    std::map<std::string, int32_t> m_LayerByName;
    std::string m_LayerNames[kLayerCount];
    std::vector<SortingLayerEntry> m_SortingLayers;
    int32_t m_DefaultSortingLayerPosition = 0;
};

// The manager of slot 2; null before the global managers are loaded.
TagManager* GetTagManager();
