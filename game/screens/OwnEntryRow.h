#pragma once

// OwnEntryRow: the holder of the player's pinned score row. Waking, it
// builds the row from the row prefab under itself and keeps the row's
// entry view; switching it on or off switches its background, its parts
// and the row's widgets together.

#include "game/data/GameLogger.h"
#include "platform/brisol/List.h"
#include "scriptapi/Behaviour.h"
#include "scriptapi/MonoBehaviour.h"

#include <memory>

namespace Game
{
class PlayerEntryView;

class OwnEntryRow : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(OwnEntryRow, OrvexEngine::MonoBehaviour)

public:
    using BehaviourList = brisol::List<brisol::Ref<OrvexEngine::Behaviour>>;

    void ctor();
    void Awake();
    void SetEnabled(bool enabled);

    brisol::Ref<PlayerEntryView> Entry;
    brisol::Ref<OrvexEngine::Behaviour> Background;
    brisol::Ref<BehaviourList> Parts;

    static inline std::shared_ptr<GameLogger> Log;
};
} // namespace Game
