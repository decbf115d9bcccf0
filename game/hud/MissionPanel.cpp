#include "game/hud/MissionPanel.h"

#include "game/data/LocalizationService.h"
#include "game/data/StateRecord.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/RunResultsPanel.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/Transform.h"
#include "toolkit/UIWidget.h"

namespace Game
{
namespace
{
brisol::Ref<OrvexEngine::GameObject> Entry(const brisol::Ref<MissionPanel::ObjectList>& list, int32_t index)
{
    return list && index < list->get_Count() ? list->get_Item(index) : nullptr;
}

void SetActive(const brisol::Ref<OrvexEngine::GameObject>& target, bool active)
{
    if (target)
        target->SetActive(active);
}
} // namespace

BRISOL_REGISTER(MissionPanel, "Bilm", "Game")
void MissionPanel::Bind(brisol::ClassBuilder<MissionPanel>& c)
{
    c.Field("OwnerScreen", &MissionPanel::OwnerScreen);
    c.Field("LevelLabel", &MissionPanel::LevelLabel);
    c.Field("EmptySegments", &MissionPanel::EmptySegments);
    c.Field("FilledSegments", &MissionPanel::FilledSegments);
    c.Method<&MissionPanel::Awake>("Awake");
    c.Method<&MissionPanel::Show>("Show");
    c.Method<&MissionPanel::MarkPending>("MarkPending");
    c.Method<&MissionPanel::RefreshLevel>("RefreshLevel");
    c.Method<&MissionPanel::SetLevel>("SetLevel");
    c.Method<&MissionPanel::SetProgressSegments>("SetProgressSegments");
    c.Method<&MissionPanel::Close>("Close");
}

void MissionPanel::ctor()
{
    EmptySegments = brisol::New<ObjectList>();
    FilledSegments = brisol::New<ObjectList>();
}

void MissionPanel::Awake()
{
    Log = std::make_shared<GameLogger>(GetClass()->GetFullName());
}

void MissionPanel::Show()
{
    const brisol::Ref<StateRecord> record = StateRegistry::Instance()->GetPlayerRecord();
    CurrentLevel = ShownLevel = record->GetLevel();
    SetLevel(CurrentLevel);
    SetProgressSegments(record->GetLevelProgress());
    if (!*ResultsPending)
        return;
    ResultsPending = false;
    Close();
}

void MissionPanel::SetLevel(int32_t level)
{
    if (!LevelLabel)
        return;
    const std::string format =
        LocalizationService::GetOrCreate()->Get(brisol::NewStringFromUTF8(kLevelFormatKey))->ToUTF8();
    LevelLabel->set_text(brisol::NewStringFromUTF8((format + kLevelSeparator + std::to_string(level)).c_str()));
}

void MissionPanel::SetProgressSegments(float progress)
{
    const int32_t lit = progress > 0.8f ? 2 : progress > 0.5f ? 1 : progress > 0.1f ? 0 : -1;
    for (int32_t index = 0; index < 3; ++index)
    {
        const bool filled = index <= lit;
        SetActive(Entry(EmptySegments, index), !filled);
        const brisol::Ref<OrvexEngine::GameObject> segment = Entry(FilledSegments, index);
        SetActive(segment, filled);
        if (filled && segment)
        {
            if (const brisol::Ref<Toolkit::UIWidget> widget = segment->GetComponent<Toolkit::UIWidget>())
                widget->set_alpha(1.0f);
        }
    }
}

void MissionPanel::Close()
{
    if (!OwnerScreen)
        return;
    OwnerScreen->ShowSummaryPage();
    if (OwnerScreen->summaryPage)
    {
        if (const brisol::Ref<RunResultsPanel> summary = OwnerScreen->summaryPage->GetComponent<RunResultsPanel>())
            summary->Show();
    }
}
} // namespace Game
