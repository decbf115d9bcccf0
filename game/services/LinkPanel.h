#pragma once

// LinkPanel: a developer panel drawn with the immediate-mode GUI: a line of
// text, then a row with a second text and a button showing a web address,
// which opens that address in the system's browser once per click. The
// address is a setting, so a build can point it elsewhere.

#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class LinkPanel : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(LinkPanel, OrvexEngine::MonoBehaviour)

public:
    static constexpr const char* kUrlKey = "LinkPanelUrl";
    static constexpr const char* kDefaultUrl = "https://bilm.example/";
    static constexpr const char* kFirstLine = "Bilm runs on Orvex.";
    static constexpr const char* kRowText = "More at";

    void ctor() {}
    void OnGUI() { DrawPanel(); }
    void DrawPanel();
};
} // namespace Game
