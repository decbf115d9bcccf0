#pragma once

// What the tutorial and the one-time hints show: the prompts, which the test
// sees faded at once, the hints, the captions, gone at once too, which as on
// the HUD lets the step move on, the panel's introductions and the turn
// messages.

#include "game/gameplay/RunController.h"

#include <string>
#include <utility>
#include <vector>

class RecordingTutorialHud : public Game::TutorialHudLink
{
public:
    bool ShowStepPrompt(int32_t step) override
    {
        prompts.push_back(step);
        return true;
    }
    float PromptAlpha() override { return 0.0f; }
    void SetPromptAlpha(float) override {}
    bool IsPromptActive() override { return false; }
    void SetPromptActive(bool) override {}
    void ShowActionHint(int32_t hint) override { hints.push_back(hint); }
    bool ShowAfterTutorialPrompt() override
    {
        ++afterTutorialPrompts;
        return true;
    }
    bool ShowJunctionPrompt() override
    {
        ++junctionPrompts;
        return true;
    }
    void ShowPanelIntroduction(bool items) override { introductions.push_back(items); }
    void ShowTurnMessage(const std::string& text, float arrowDegrees) override
    {
        turnMessages.emplace_back(text, arrowDegrees);
    }
    void ShowCaption(const std::string& text) override
    {
        captionTexts.push_back(text);
        ++captions;
        captionUp = true;
    }
    // The frame after, the caption has gone.
    void EndFrame()
    {
        if (captionUp && controller != nullptr)
            controller->tutorialStepReady = true;
        captionUp = false;
    }
    bool IsCaptionShown() override { return false; }

    Game::GameController* controller = nullptr;
    bool captionUp = false;
    std::vector<int32_t> prompts;
    std::vector<int32_t> hints;
    int afterTutorialPrompts = 0;
    int junctionPrompts = 0;
    std::vector<bool> introductions;
    std::vector<std::pair<std::string, float>> turnMessages;
    std::vector<std::string> captionTexts;
    int captions = 0;
};
