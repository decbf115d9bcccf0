#pragma once

// ContentPackButton: the card of one downloadable pack: title, description,
// icon, a status text and one of two state objects (available or
// installed, each with its button, whose taps go to the list), and the new
// mark of the environments while the save data counts them unseen.

#include "game/common/ListScreenKeys.h"
#include "game/data/SaveDataStore.h"
#include "game/gameplay/BadgeDisplay.h"
#include "game/screens/ContentPackList.h"
#include "scriptapi/Behaviour.h"

namespace Game
{
class ContentPackButton : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ContentPackButton, OrvexEngine::MonoBehaviour)

public:
    using ObjectList = brisol::List<brisol::Ref<OrvexEngine::GameObject>>;

    static constexpr char kTitlePath[] = "Title";
    static constexpr char kDescriptionPath[] = "Description";
    static constexpr char kIconPath[] = "Icon";
    static constexpr char kStatusPath[] = "Status";
    static constexpr const char* kInstalledKey = ListScreenKeys::kInstalledKey;
    static constexpr const char* kAvailableKey = ListScreenKeys::kDownloadKey;
    static constexpr int32_t kAvailableState = 0;
    static constexpr int32_t kInstalledState = 1;
    // Only this entry ever shows the new mark.
    static constexpr int32_t kBadgedEntry = 1;

    void ctor();
    void Awake();
    void Start();
    void Bind(brisol::Ref<ContentPackEntry> bound);
    void Refresh();
    void RefreshBadge();
    void ShowState(int32_t index);

    int32_t ownerIndex = 0;
    brisol::Ref<OrvexEngine::GameObject> owner;
    brisol::Ref<OrvexEngine::Behaviour> buttonBehaviour;
    brisol::Ref<ObjectList> stateObjects;
    brisol::Ref<ContentPackEntry> entry;
    brisol::Ref<SaveDataStore> saveData;
    brisol::Ref<BadgeDisplay> badge;

private:
    void SetKey(const char* path, const brisol::Ref<brisol::String>& key);
};
} // namespace Game
