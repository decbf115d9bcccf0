/*
 * Draws the panel afresh on each GUI event, reading the address from the configuration every time,
 * so a changed setting shows at the next draw.
 */
#include "game/services/LinkPanel.h"

#include "game/data/GameConfig.h"
#include "platform/brisol/String.h"
#include "scriptapi/Application.h"
#include "scriptapi/GUILayout.h"

namespace Game
{
using OrvexEngine::GUILayout;

BRISOL_REGISTER(LinkPanel, "Bilm", "Game")
void LinkPanel::Bind(brisol::ClassBuilder<LinkPanel>& c)
{
    c.Method<&LinkPanel::DrawPanel>("DrawPanel");
}

void LinkPanel::DrawPanel()
{
    const brisol::Ref<brisol::String> url =
        brisol::NewStringFromUTF8(GameConfig::GetString(kUrlKey, kDefaultUrl).c_str());
    GUILayout::Label(brisol::NewStringFromUTF8(kFirstLine), nullptr);
    // The row must be closed by EndRow on every path, so the click is handled without returning
    // early.
    GUILayout::BeginRow(nullptr);
    GUILayout::Label(brisol::NewStringFromUTF8(kRowText), nullptr);
    if (GUILayout::Button(url, nullptr))
        OrvexEngine::Application::OpenURL(url);
    GUILayout::EndRow();
}
} // namespace Game
