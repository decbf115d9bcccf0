#include "game/common/DebugCommandNames.h"
#include "game/hud/GameDebugConsole.h"
#include "scriptapi/GUILayout.h"
#include "scriptapi/Screen.h"

#include <cstdint>
#include <limits>
#include <string>

namespace Game
{
namespace
{
using brisol::Ref;
using OrvexEngine::GUILayout;
using OrvexEngine::GUILayoutParams;

constexpr float kTitleSpace = 10.0f;
constexpr float kEntryWidth = 160.0f;
constexpr float kPageButtonWidth = 75.0f;
// A menu button is 35 thousandths of the screen's height tall.
constexpr float kButtonHeightPerMille = 35.0f;

Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.data(), text.size());
}

GUILayoutParams FixedSize(float width)
{
    GUILayoutParams params = brisol::NewArray(OrvexEngine::GUILayoutParam::StaticClass(), 2);
    const float height =
        static_cast<float>(OrvexEngine::Screen::get_height()) * kButtonHeightPerMille / 1000.0f;
    params->SetObject(0, GUILayout::FixedWidth(width).Get());
    params->SetObject(1, GUILayout::FixedHeight(height).Get());
    return params;
}
} // namespace

// The console's Draw leaves its button row open, so the menu goes on in
// that row's layout below the console.
void GameDebugConsole::DrawMenu()
{
    Draw();
    if (!get_visible())
        return;
    menuButtonCount = 0;
    GUILayout::Spacer(kTitleSpace);
    GUILayout::Label(Text(DebugText::kMenuTitle), nullptr);
    for (const DebugMenuEntry& entry : kDebugMenuEntries)
        MenuButton(entry.label, entry.argument);
    // The pages have no bounds: one outside the entries shows none. Only the
    // ends of the page number stop a step, which would otherwise overflow.
    GUILayout::BeginRow(nullptr);
    if (GUILayout::Button(Text(DebugText::kMenuPrevious), FixedSize(kPageButtonWidth)) &&
        *menuPage > std::numeric_limits<int32_t>::min())
        menuPage = *menuPage - 1;
    if (GUILayout::Button(Text(DebugText::kMenuNext), FixedSize(kPageButtonWidth)) &&
        *menuPage < std::numeric_limits<int32_t>::max())
        menuPage = *menuPage + 1;
    GUILayout::EndRow();
    GUILayout::Label(Text(DebugText::kMenuPageCaption + std::to_string(*menuPage)), nullptr);
}

void GameDebugConsole::MenuButton(const std::string& label, const std::string& argument)
{
    if (*menuPage == *menuButtonCount / kDebugMenuPageSize)
    {
        const std::string caption = label + DebugText::kMenuSeparator + argument;
        if (GUILayout::Button(Text(caption), FixedSize(kEntryWidth)))
            Execute(Text(label + " " + argument));
    }
    menuButtonCount = *menuButtonCount + 1;
}
} // namespace Game
