#pragma once

// FrameRateLabel: a development display of the frame rate in the toolkit
// label on its object, averaged over each half second and coloured red below
// 10 frames a second, yellow below 30, green from 30. Every frame's sample
// also goes to the frame-rate graph when there is one.

#include "scriptapi/Color.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UITextLabel.h"

#include <cstdint>

namespace Game
{
using brisol::Ref;

class FrameRateLabel : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(FrameRateLabel, OrvexEngine::MonoBehaviour)

public:
    static constexpr float kRedBelow = 10.0f;
    static constexpr float kYellowBelow = 30.0f;
    static constexpr OrvexEngine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr OrvexEngine::Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr OrvexEngine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

    void ctor();
    void Start();
    void Update();

    float UpdateInterval = 0.5f;
    float Accumulated = 0.0f;
    int32_t Frames = 0;
    float TimeLeft = 0.0f;
    Ref<Toolkit::UITextLabel> Label;

private:
    void Show(float fps);
};
} // namespace Game
