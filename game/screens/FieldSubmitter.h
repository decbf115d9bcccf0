#pragma once

// FieldSubmitter: prepares a one-field form request to the configured
// submission address with the reply bound to a target object, and hands it
// to the game's request queue, which in this game sends nothing.

#include "game/data/GameLogger.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"

#include <memory>

namespace Game
{
class FieldSubmitter : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(FieldSubmitter, OrvexEngine::MonoBehaviour)

public:
    void Awake();
    void Submit(brisol::Ref<OrvexEngine::GameObject> target, brisol::Ref<brisol::String> value);

    static inline brisol::ClassStatic<std::shared_ptr<GameLogger>> Logger;
};
} // namespace Game
