/*
 * Finds a named child of a card and writes one property of a component on it. The writers that
 * take a child name go through Child, which yields null for a dead card or an absent child, and
 * then test for the component they need. A missing piece therefore ends the call without an error,
 * and the caller is not told.
 */
#include "game/hud/CardParts.h"

#include "game/screens/PrefabResources.h"
#include "scriptapi/Transform.h"
#include "toolkit/UIButtons.h"
#include "toolkit/UILocalize.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITextLabel.h"
#include "toolkit/UIWidget.h"

namespace Game::CardParts
{
using brisol::Ref;

// The card must be alive before its transform is asked for the child. Callers have to expect null
// as an ordinary result.
Ref<OrvexEngine::GameObject> Child(const Ref<OrvexEngine::GameObject>& card, const char* name)
{
    if (!PrefabResources::Alive(Ref<brisol::Object>(card.Get())))
        return nullptr;
    const Ref<OrvexEngine::Transform> child = card->get_transform()->Find(brisol::NewStringFromUTF8(name));
    return child ? child->get_gameObject() : nullptr;
}

// Only the message component's target changes; an object without that component is left as it is.
void SetClickTarget(const Ref<OrvexEngine::GameObject>& object, const Ref<OrvexEngine::GameObject>& target)
{
    if (!PrefabResources::Alive(Ref<brisol::Object>(object.Get())))
        return;
    if (const Ref<Toolkit::UIButtonMessage> message = object->GetComponent<Toolkit::UIButtonMessage>())
        message->target = target;
}

// A child that was not found reaches the overload above as null and is left to its Alive check.
void SetClickTarget(const Ref<OrvexEngine::GameObject>& card, const char* child,
                    const Ref<OrvexEngine::GameObject>& target)
{
    SetClickTarget(Child(card, child), target);
}

// Takes a localisation key, not finished text; ready text such as a price goes through SetText.
void SetKey(const Ref<OrvexEngine::GameObject>& card, const char* child, const Ref<brisol::String>& key)
{
    if (const Ref<OrvexEngine::GameObject> object = Child(card, child))
    {
        if (const Ref<Toolkit::UILocalize> localize = object->GetComponent<Toolkit::UILocalize>())
            localize->SetKey(key);
    }
}

// The text is read as UTF-8 up to its first zero character.
void SetText(const Ref<OrvexEngine::GameObject>& card, const char* child, const std::string& text)
{
    if (const Ref<OrvexEngine::GameObject> object = Child(card, child))
    {
        if (const Ref<Toolkit::UITextLabel> label = object->GetComponent<Toolkit::UITextLabel>())
            label->set_text(brisol::NewStringFromUTF8(text.c_str()));
    }
}

void SetSprite(const Ref<OrvexEngine::GameObject>& card, const char* child, const Ref<brisol::String>& spriteName)
{
    if (const Ref<OrvexEngine::GameObject> object = Child(card, child))
    {
        if (const Ref<Toolkit::UISprite> sprite = object->GetComponent<Toolkit::UISprite>())
            sprite->set_spriteName(spriteName);
    }
}

// Switches the widget component, not the game object, so the child object itself stays active.
void SetEnabled(const Ref<OrvexEngine::GameObject>& card, const char* child, bool enabled)
{
    if (const Ref<OrvexEngine::GameObject> object = Child(card, child))
    {
        if (const Ref<Toolkit::UIWidget> widget = object->GetComponent<Toolkit::UIWidget>())
            widget->set_enabled(enabled);
    }
}

// Asks for the general UIWidget type, so the caller need not say which kind of widget the child
// carries.
void SetColor(const Ref<OrvexEngine::GameObject>& card, const char* child, OrvexEngine::Color color)
{
    if (const Ref<OrvexEngine::GameObject> object = Child(card, child))
    {
        if (const Ref<Toolkit::UIWidget> widget = object->GetComponent<Toolkit::UIWidget>())
            widget->set_color(color);
    }
}
} // namespace Game::CardParts
