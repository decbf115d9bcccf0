#pragma once

// ChallengeListPanel: one page of the challenge screen, the challenges of
// one kind as cards: the player's current challenges, the event challenges
// (with the friends' count) or every objective of the game. The current and
// event lists follow the account and are built on their first rebuild; the
// objectives are built as the panel wakes. A list whose length changed is
// built again, so no card is left showing an entry that is gone.

#include "game/common/ListScreenKeys.h"
#include "game/data/ChallengeDefinition.h"
#include "game/data/GameLogger.h"
#include "game/gameplay/EntryTimer.h"
#include "platform/brisol/List.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UITextLabel.h"

namespace Game
{
class ChallengeListPanel : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ChallengeListPanel, OrvexEngine::MonoBehaviour)

public:
    using ChallengeList = brisol::List<brisol::Ref<ChallengeDefinition>>;
    using ObjectList = brisol::List<brisol::Ref<OrvexEngine::GameObject>>;

    static constexpr char kCurrentMode[] = "current";
    static constexpr char kEventMode[] = "events";
    static constexpr char kAllMode[] = "all";
    static constexpr char kContainerChild[] = "Cards";
    static constexpr char kCardPath[] = "ui/cards/ChallengeCard";
    static constexpr const char* kFriendsFormatKey = ListScreenKeys::kFriendsFormatKey;

    void ctor();
    void Awake();
    void Rebuild();
    void Refresh();

    static GameLogger& Logger();

    brisol::Ref<EntryTimer> timer;
    brisol::Ref<brisol::String> mode;
    brisol::Ref<Toolkit::UITextLabel> countLabel;
    brisol::Ref<OrvexEngine::GameObject> container;
    brisol::Ref<ObjectList> cards;
    brisol::Ref<ChallengeList> entries;
    bool built = false;

private:
    bool IsMode(const char* text) const;
    // The list this panel's mode shows, in its mode's order.
    brisol::Ref<ChallengeList> ModeEntries();
    void ShowTimer(const brisol::Ref<ChallengeList>& list);
    void ShowFriendCount();
    void Build();
    void BindCards();
    void DestroyCards();
    brisol::Ref<OrvexEngine::GameObject> CreateCard(const brisol::Ref<ChallengeDefinition>& entry);
};
} // namespace Game
