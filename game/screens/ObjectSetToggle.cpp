/*
 * Both Show methods go through Arrange, which sets all three objects on every call, so the result
 * does not depend on the earlier state. Awake publishes the toggle in Instance, where a later one
 * replaces it.
 */
#include "game/screens/ObjectSetToggle.h"

#include <utility>

namespace Game
{
BRISOL_REGISTER(ObjectSetToggle, "Bilm", "Game")
void ObjectSetToggle::Bind(brisol::ClassBuilder<ObjectSetToggle>& c)
{
    c.Field("primaryObject", &ObjectSetToggle::primaryObject);
    c.Field("secondaryObjectA", &ObjectSetToggle::secondaryObjectA);
    c.Field("secondaryObjectB", &ObjectSetToggle::secondaryObjectB);
    c.Method<&ObjectSetToggle::Awake>("Awake");
    c.Method<&ObjectSetToggle::ShowPrimary>("ShowPrimary");
    c.Method<&ObjectSetToggle::ShowSecondary>("ShowSecondary");
}

void ObjectSetToggle::Awake()
{
    Instance = brisol::Ref<ObjectSetToggle>(this);
    ShowPrimary();
}

void ObjectSetToggle::ShowPrimary()
{
    Arrange(true);
}

void ObjectSetToggle::ShowSecondary()
{
    Arrange(false);
}

void ObjectSetToggle::Arrange(bool primary)
{
    // With primary false the pairs come out as off, on, on.
    for (const auto& [object, shown] : {std::pair{primaryObject, primary}, std::pair{secondaryObjectA, !primary},
                                        std::pair{secondaryObjectB, !primary}})
    {
        // An empty reference is skipped, so a prefab may leave a slot unset.
        if (object)
            object->SetActiveRecursively(shown);
    }
}
} // namespace Game
