#pragma once

// The children the store cards share by name (the character card and the
// consumable card use the same ones), and tolerant writers of them: a card
// prefab without one of the children simply shows less.

#include "scriptapi/GameObject.h"
#include "platform/brisol/String.h"
#include "scriptapi/Color.h"

#include <string>

namespace Game::CardParts
{
inline constexpr char kButtonChild[] = "Button";
// The buy button: three levels down, where the lists look for the card
// above the button they hear from.
inline constexpr char kActionChild[] = "Body/Offer/Action";
inline constexpr char kNameChild[] = "Name";
inline constexpr char kIconChild[] = "Icon";
inline constexpr char kDescriptionChild[] = "Description";
inline constexpr char kSecondarySpriteChild[] = "Secondary";
inline constexpr char kStatusChild[] = "Status";
inline constexpr char kCountChild[] = "Count";
inline constexpr char kCaptionChild[] = "Caption";
inline constexpr char kSecondCaptionChild[] = "Caption2";
// The status text of an owned character or a full item stack.
inline constexpr char kStatusText[] = "MAX";

brisol::Ref<OrvexEngine::GameObject> Child(const brisol::Ref<OrvexEngine::GameObject>& card, const char* name);
// The click-forwarding component of the object (or of its child) sends to
// the target.
void SetClickTarget(const brisol::Ref<OrvexEngine::GameObject>& object,
                    const brisol::Ref<OrvexEngine::GameObject>& target);
void SetClickTarget(const brisol::Ref<OrvexEngine::GameObject>& card, const char* child,
                    const brisol::Ref<OrvexEngine::GameObject>& target);
void SetKey(const brisol::Ref<OrvexEngine::GameObject>& card, const char* child, const brisol::Ref<brisol::String>& key);
void SetText(const brisol::Ref<OrvexEngine::GameObject>& card, const char* child, const std::string& text);
void SetSprite(const brisol::Ref<OrvexEngine::GameObject>& card, const char* child,
               const brisol::Ref<brisol::String>& spriteName);
void SetEnabled(const brisol::Ref<OrvexEngine::GameObject>& card, const char* child, bool enabled);
void SetColor(const brisol::Ref<OrvexEngine::GameObject>& card, const char* child, OrvexEngine::Color color);
} // namespace Game::CardParts
