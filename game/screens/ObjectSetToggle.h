#pragma once

// ObjectSetToggle: switches three objects of a prefab between two
// arrangements, the first object alone or the other two without it. It
// wakes showing the first.

#include "platform/brisol/ClassStatics.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class ObjectSetToggle : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ObjectSetToggle, OrvexEngine::MonoBehaviour)

public:
    void Awake();
    void ShowPrimary();
    void ShowSecondary();

    brisol::Ref<OrvexEngine::GameObject> primaryObject;
    brisol::Ref<OrvexEngine::GameObject> secondaryObjectA;
    brisol::Ref<OrvexEngine::GameObject> secondaryObjectB;

    // The toggle that woke last.
    static inline brisol::ClassStatic<brisol::Ref<ObjectSetToggle>> Instance;

private:
    void Arrange(bool primary);
};
} // namespace Game
