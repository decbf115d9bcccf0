#pragma once

#include "game/common/ScreenNames.h"

// NewContentBanner: the strip above a store list that tells how many
// entries of its kind were downloaded and are new. While it shows, the list
// moves down under it and its clipping shrinks by the strip's height; once
// nothing is new it hides and the list takes its room back.

#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Vector3.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UITextLabel.h"

namespace Game
{
class NewContentBanner : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(NewContentBanner, OrvexEngine::MonoBehaviour)

public:
    static constexpr float kShownClipHeight = 607.0f;
    static constexpr float kPlainClipHeight = 680.0f;
    static constexpr const char* kOneNewKey = ScreenNames::kOneNewKey;
    // Its text holds "{0}" where the count goes.
    static constexpr const char* kManyNewKey = ScreenNames::kManyNewKey;

    // Shows `banner` when the save data marks entries of the kind as newly
    // downloaded, else hides it, and fits the list to it.
    void Show(brisol::Ref<Toolkit::UIPanel> listPanel, brisol::Ref<OrvexEngine::GameObject> listParent,
              int32_t kind, brisol::Ref<NewContentBanner> banner);
    // The banner's text for a count of new entries.
    static std::string CountText(int32_t count);

    brisol::Ref<Toolkit::UITextLabel> countLabel;

private:
    void Fit(const brisol::Ref<Toolkit::UIPanel>& listPanel,
             const brisol::Ref<OrvexEngine::GameObject>& listParent, bool shown);

    // Where the list's parent sits without the banner, taken at the first fit.
    OrvexEngine::Vector3 m_ParentHome;
    bool m_HomeTaken = false;
};
} // namespace Game
