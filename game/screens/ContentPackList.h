#pragma once

// ContentPackList: the downloadable content on the content list's first
// page: the interface's high-resolution pack and the environments, one
// button each, whose tap starts the UI manager's download prompts. A device
// that needs no high-resolution pack is offered only the environments.

#include "platform/brisol/List.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
// One offered pack as its button shows it.
class ContentPackEntry : public brisol::Object
{
    BRISOL_CLASS(ContentPackEntry, brisol::Object)

public:
    void ctor(int32_t entryIndex, brisol::Ref<brisol::String> title, brisol::Ref<brisol::String> description,
              brisol::Ref<brisol::String> icon, bool isInstalled, bool isAvailable);

    brisol::Ref<brisol::String> titleKey;
    brisol::Ref<brisol::String> descriptionKey;
    brisol::Ref<brisol::String> iconName;
    bool installed = false;
    bool available = false;
    int32_t index = 0;
};

class ContentPackList : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ContentPackList, OrvexEngine::MonoBehaviour)

public:
    using ObjectList = brisol::List<brisol::Ref<OrvexEngine::GameObject>>;
    using EntryList = brisol::List<brisol::Ref<ContentPackEntry>>;

    static constexpr int32_t kAtlasPackEntry = 0;
    static constexpr int32_t kEnvironmentEntry = 1;
    static constexpr char kContainerPath[] = "Grid";
    static constexpr char kButtonPath[] = "ui/cards/ContentPackButton";
    static constexpr char kButtonPrefix[] = "Pack";
    // The entry button is this many parents above the object its tap names.
    static constexpr int32_t kButtonDepth = 3;
    // The save data's category of the environments offered.
    static constexpr int32_t kSeenCategory = 6;

    void ctor();
    void Awake();
    void OnEnable();
    void Refresh();
    void OnPackButton(brisol::Ref<OrvexEngine::GameObject> pressed);

    int32_t ownerIndex = 0;
    brisol::Ref<OrvexEngine::GameObject> container;
    brisol::Ref<ObjectList> buttons;
    brisol::Ref<EntryList> entries;

private:
    void Build();
    brisol::Ref<ObjectList> BuildButtons();
    brisol::Ref<OrvexEngine::GameObject> CreateButton(const brisol::Ref<ContentPackEntry>& entry,
                                                      const brisol::Ref<OrvexEngine::GameObject>& parent);
    void UpdateEntryStates();
    void Reposition();
    static std::string ButtonName(int32_t index);
};
} // namespace Game
