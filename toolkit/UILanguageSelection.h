#pragma once

// Fills the popup list beside it with the localisation service's languages
// and switches the service to the one the player picks.

#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UIPopupList.h"

namespace Toolkit
{

class UILanguageSelection : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UILanguageSelection, OrvexEngine::MonoBehaviour)

public:
    void Start();
    void OnLanguageSelected(brisol::Ref<brisol::String> language);

    brisol::Ref<UIPopupList> list;

private:
    void FillList();
};

} // namespace Toolkit
