#pragma once

// RunCounterLabels: the live score, coins and distance of the current run.
// The distance keeps its fraction (the statistics screens show whole
// units).

#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UITextLabel.h"

namespace Game
{
class PlayerCharacter;

class RunCounterLabels : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(RunCounterLabels, OrvexEngine::MonoBehaviour)

public:
    void Start();
    void Update();
    // The distance as the label shows it.
    static std::string DistanceText(float distance);

    brisol::Ref<PlayerCharacter> player;
    brisol::Ref<Toolkit::UITextLabel> scoreLabel;
    brisol::Ref<Toolkit::UITextLabel> distanceLabel;
    brisol::Ref<Toolkit::UITextLabel> coinsLabel;

private:
    void WriteLabels();
};
} // namespace Game
