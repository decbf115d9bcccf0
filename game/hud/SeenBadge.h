#pragma once

// SeenBadge: watches whether its list card lies wholly inside the visible
// area of the list's scroll panel. While it does, the badge sprite takes
// the seen atlas and the card's content is recorded as seen (which clears
// the new-content badges elsewhere); otherwise it keeps the unseen atlas.
// The list the card sits in (the object carrying the panel, the card's
// grandparent) tells what the card shows.

#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"

namespace Game
{
class SaveDataStore;

class SeenBadge : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(SeenBadge, OrvexEngine::MonoBehaviour)

public:
    static constexpr char kSpriteChild[] = "Badge";
    static constexpr int32_t kNoCategory = 11;
    static constexpr int32_t kKindCount = 6;
    // The lists' names, by card kind.
    static const char* const kContainerNames[kKindCount];

    void Start();
    void Update();
    void Classify();
    void SetSeen(bool seen);

    brisol::Ref<Toolkit::UISprite> sprite;
    brisol::Ref<Toolkit::UIPanel> panel;
    OrvexEngine::Vector3 edgeOffset;
    int32_t category = 0;
    int32_t secondCategory = kNoCategory;
    int32_t contentId = 0;
    brisol::Ref<Toolkit::UIAtlas> unseenAtlas;
    brisol::Ref<Toolkit::UIAtlas> seenAtlas;

private:
    brisol::Ref<SaveDataStore> m_Save;
    // The sprite's transform, read every frame.
    brisol::Ref<OrvexEngine::Transform> m_SpriteTransform;
};
} // namespace Game
