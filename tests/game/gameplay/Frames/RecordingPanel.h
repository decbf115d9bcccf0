#pragma once

// A power-up panel link that records what the run controller asks of it, in
// order, and answers whether its columns have a button to introduce.

#include "game/gameplay/RunControllerLinks.h"

#include <string>
#include <vector>

class RecordingPanel : public Game::RunPanelLink
{
public:
    void ShowPanelForRun() override { calls.push_back("show"); }
    void SlidePanelOut() override { calls.push_back("slide out"); }
    void RestartPanelSlideOut() override { calls.push_back("restart slide-out"); }
    void HidePanelHints() override { calls.push_back("hide hints"); }
    void SetPanelButtonsTouchable(bool touchable) override
    {
        calls.push_back(touchable ? "touchable" : "untouchable");
    }
    void ResetPanelUsedBits() override { calls.push_back("reset used bits"); }
    bool PanelHasUpgrade() override { return hasUpgrade; }
    bool PanelHasItem() override { return hasItem; }

    std::vector<std::string> calls;
    bool hasUpgrade = false;
    bool hasItem = false;
};
