/*
 * Gives popups their shared behaviour: a logger on waking, a backdrop on start and a hold on the
 * UI manager while enabled. OnEnable and OnDisable are a pair around the manager's blocker list,
 * so a subclass that overrides either one has to call the base version to keep the list and the
 * input mask in step.
 */
#include "game/screens/UIPopup.h"

#include "game/common/ScreenNames.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/UIManager.h"
#include "scriptapi/Transform.h"

namespace Game
{
BRISOL_REGISTER(UIPopup, "Bilm", "Game")
void UIPopup::Bind(brisol::ClassBuilder<UIPopup>& c)
{
    c.Field("backdrop", &UIPopup::backdrop, brisol::kFieldPrivate);
    c.Method<&UIPopup::Awake>("Awake");
    c.Method<&UIPopup::Start>("Start");
    c.Method<&UIPopup::OnEnable>("OnEnable");
    c.Method<&UIPopup::OnDisable>("OnDisable");
    c.Method<&UIPopup::EnsureLogger>("EnsureLogger");
}

void UIPopup::Awake()
{
    EnsureLogger();
}

void UIPopup::EnsureLogger()
{
    if (!*Logger)
        Logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
}

void UIPopup::Start()
{
    backdrop = PrefabResources::Instantiate(PrefabResources::Load(ScreenNames::kBackdropPrefab));
    if (!backdrop)
        return;
    const brisol::Ref<OrvexEngine::Transform> holder =
        get_transform()->Find(brisol::NewStringFromUTF8(ScreenNames::kPopupContentChild));
    const brisol::Ref<OrvexEngine::Transform> placed = backdrop->get_transform();
    // The parent is set first because the position and scale below are relative to it.
    placed->set_parent(holder);
    placed->set_localPosition(OrvexEngine::Vector3(0.0f, 0.0f, kBackdropDepth));
    placed->set_localScale(OrvexEngine::Vector3(kBackdropSize, kBackdropSize, 1.0f));
}

void UIPopup::OnEnable()
{
    if (const brisol::Ref<UIManager> manager = *UIManager::Instance; manager)
    {
        manager->SetPopupInputMask(true);
        manager->AddBlocker(brisol::Ref<brisol::Object>(this));
    }
}

void UIPopup::OnDisable()
{
    // The touches stay narrowed while another popup is still open.
    if (const brisol::Ref<UIManager> manager = *UIManager::Instance; manager)
    {
        // The popup leaves the list before the list is read; otherwise its own entry would keep
        // the mask on. With two open, closing one leaves the mask on and closing the other lifts
        // it.
        manager->RemoveBlocker(brisol::Ref<brisol::Object>(this));
        manager->SetPopupInputMask(!manager->IsBlockerListEmpty());
    }
}
} // namespace Game
