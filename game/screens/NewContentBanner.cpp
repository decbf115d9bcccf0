/*
 * Shows or hides a store list's strip of new entries and fits the list to the result. Show asks
 * the save data for the count, sets the banner and its label, then hands the outcome to Fit, which
 * sizes the clipping and moves the list's parent. The home position lives in the object Show is
 * called on, not in the banner passed to it, so one such object should keep serving the same list
 * parent.
 */
#include "game/screens/NewContentBanner.h"

#include "game/data/LocalizationService.h"
#include "game/data/SaveDataStore.h"
#include "game/data/ServiceRegistry.h"
#include "game/screens/PrefabResources.h"
#include "scriptapi/Transform.h"

#include <string>

namespace Game
{
namespace
{
using brisol::Ref;

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

std::string Localised(const char* key)
{
    const Ref<brisol::String> text = LocalizationService::GetOrCreate()->Get(brisol::NewStringFromUTF8(key));
    // A missing translation shows the key itself instead of an empty label.
    return text.IsNull() ? std::string(key) : text->ToUTF8();
}
} // namespace

BRISOL_REGISTER(NewContentBanner, "Bilm", "Game")
void NewContentBanner::Bind(brisol::ClassBuilder<NewContentBanner>& c)
{
    c.Field("countLabel", &NewContentBanner::countLabel);
    c.Method<&NewContentBanner::Show>("Show");
}

std::string NewContentBanner::CountText(int32_t count)
{
    if (count == 1)
        return Localised(kOneNewKey);
    std::string text = Localised(kManyNewKey);
    // Only the first "{0}" is replaced, and 3 is its length: "{0} new" with 5 gives "5 new". A
    // text without it is returned unchanged.
    if (const size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(count));
    return text;
}

void NewContentBanner::Show(Ref<Toolkit::UIPanel> listPanel, Ref<OrvexEngine::GameObject> listParent,
                            int32_t kind, Ref<NewContentBanner> banner)
{
    const Ref<SaveDataStore> save = ServiceRegistry::Find<SaveDataStore>();
    // Without save data the count is 0, which takes the same path as nothing new: banner hidden,
    // list at full height.
    const int32_t count = save ? save->CountMarks(kind) : 0;
    const bool shown = count > 0 && Alive(Ref<brisol::Object>(banner.Get()));
    if (Alive(Ref<brisol::Object>(banner.Get())))
    {
        banner->get_gameObject()->SetActive(shown);
        if (shown && Alive(Ref<brisol::Object>(banner->countLabel.Get())))
            banner->countLabel->set_text(brisol::NewStringFromUTF8(CountText(count).c_str()));
    }
    // Runs even when the banner is gone; shown is false then, so the list gets its plain layout.
    Fit(listPanel, listParent, shown);
}

void NewContentBanner::Fit(const Ref<Toolkit::UIPanel>& listPanel,
                           const Ref<OrvexEngine::GameObject>& listParent, bool shown)
{
    const float height = shown ? kShownClipHeight : kPlainClipHeight;
    if (Alive(Ref<brisol::Object>(listPanel.Get())))
    {
        OrvexEngine::Vector4 area = listPanel->get_clipArea();
        area.w = height;
        listPanel->set_clipArea(area);
    }
    if (!Alive(Ref<brisol::Object>(listParent.Get())))
        return;
    const Ref<OrvexEngine::Transform> parent = listParent->get_transform();
    // Taken once, before the first move. Reading it again later would pick up an already lowered
    // position and push the list further down at each showing.
    if (!m_HomeTaken)
    {
        m_ParentHome = parent->get_localPosition();
        m_HomeTaken = true;
    }
    // Down by half the room the clipping gives up, so the list's top meets
    // the banner's bottom.
    OrvexEngine::Vector3 position = m_ParentHome;
    // Always counted from the home position: shown gives (680 - 607) * 0.5 = 36.5 down, hidden
    // gives 0 and so puts the list back.
    position.y -= (kPlainClipHeight - height) * 0.5f;
    parent->set_localPosition(position);
}
} // namespace Game
