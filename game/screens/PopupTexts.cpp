/*
 * Finds a component on the child's own game object and changes it: a localisation link, a label or
 * a script behaviour. Each function checks first that the child is alive and then that the lookup
 * found something, so an absent child or component changes nothing.
 */
#include "game/screens/PopupTexts.h"

#include "game/screens/PrefabResources.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UILocalize.h"
#include "toolkit/UITextLabel.h"

namespace Game::PopupTexts
{
namespace
{
bool Alive(const brisol::Ref<OrvexEngine::Component>& child)
{
    return PrefabResources::Alive(brisol::Ref<brisol::Object>(child.Get()));
}
} // namespace

void SetKey(const brisol::Ref<OrvexEngine::Component>& child, const brisol::Ref<brisol::String>& key)
{
    if (!Alive(child))
        return;
    const brisol::Ref<Toolkit::UILocalize> localize =
        child->get_gameObject()->GetComponent<Toolkit::UILocalize>();
    if (!localize)
        return;
    // Both fields are set before Localize runs, because that call is what brings the new key's
    // text up.
    localize->useFormat = false;
    localize->key = key;
    localize->Localize();
}

void SetLabelEnabled(const brisol::Ref<OrvexEngine::Component>& child, bool enabled)
{
    if (!Alive(child))
        return;
    if (const brisol::Ref<Toolkit::UITextLabel> label =
            child->get_gameObject()->GetComponent<Toolkit::UITextLabel>())
        label->set_enabled(enabled);
}

void SetBehaviourEnabled(const brisol::Ref<OrvexEngine::Component>& child, bool enabled)
{
    if (!Alive(child))
        return;
    // Asking for the base type matches whatever script is found first; other scripts on the same
    // object keep their state.
    if (const brisol::Ref<OrvexEngine::MonoBehaviour> behaviour =
            child->get_gameObject()->GetComponent<OrvexEngine::MonoBehaviour>())
        behaviour->set_enabled(enabled);
}
} // namespace Game::PopupTexts
