#pragma once

// RunStatsPanel: the statistics panel that also shows the current run: its
// score multiplier, distance and score above the player's bests and
// lifetime totals. Every enable writes the values of that moment.

#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class RunStatsPanel : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(RunStatsPanel, OrvexEngine::MonoBehaviour)

public:
    static constexpr char kMultiplierChild[] = "Multiplier";
    static constexpr char kDistanceChild[] = "Distance";
    static constexpr char kScoreChild[] = "Score";

    void OnEnable() { Refresh(); }
    void Refresh();

    brisol::Ref<OrvexEngine::GameObject> runPanel;
    brisol::Ref<OrvexEngine::GameObject> bestsPanel;
    brisol::Ref<OrvexEngine::GameObject> totalsPanel;
};
} // namespace Game
