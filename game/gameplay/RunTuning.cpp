#include "game/gameplay/RunTuning.h"

#include "platform/brisol/ClassStatics.h"

namespace Game
{
namespace
{
brisol::ClassStatic<brisol::Ref<RunTuning>> s_Instance;
} // namespace

BRISOL_REGISTER(RunTuning, "Bilm", "Game")
void RunTuning::Bind(brisol::ClassBuilder<RunTuning>& c)
{
    c.Field("sectionReached", &RunTuning::sectionReached);
    c.Field("placementSpacing", &RunTuning::placementSpacing);
    c.Field("magnetRangeSquared", &RunTuning::magnetRangeSquared);
    c.Field("magnetPull", &RunTuning::magnetPull);
    c.Field("magnetMaxSpeed", &RunTuning::magnetMaxSpeed);
    c.Field("accelerationRate", &RunTuning::accelerationRate);
    c.Field("reserveA", &RunTuning::reserveA);
    c.Field("boostBrakeThreshold", &RunTuning::boostBrakeThreshold);
    c.Field("reserveB", &RunTuning::reserveB);
    c.Field("sectionThreshold", &RunTuning::sectionThreshold);
    c.Field("stageCountA", &RunTuning::stageCountA);
    c.Field("stageCountB", &RunTuning::stageCountB);
    c.Field("stageDistance", &RunTuning::stageDistance);
    c.Field("debugDistanceA", &RunTuning::debugDistanceA);
    c.Field("earlyGemsDistance", &RunTuning::earlyGemsDistance);
    c.Field("debugDistanceC", &RunTuning::debugDistanceC);
    c.Field("placementCount", &RunTuning::placementCount);
    c.Field("placementRange", &RunTuning::placementRange);
    c.Field("bestDistanceA", &RunTuning::bestDistanceA);
    c.Field("bestDistanceB", &RunTuning::bestDistanceB);
    c.Field("stageFlag", &RunTuning::stageFlag);
    c.Field("passedBestA", &RunTuning::passedBestA);
    c.Field("passedBestB", &RunTuning::passedBestB);
    c.Field("reserveFlag", &RunTuning::reserveFlag);
    c.Field("reserveC", &RunTuning::reserveC);
    c.Field("reserveD", &RunTuning::reserveD);
    c.Field("placementScale", &RunTuning::placementScale);
    c.Field("placementChance", &RunTuning::placementChance);
    c.Field("placementWeight1", &RunTuning::placementWeight1);
    c.Field("placementWeight2", &RunTuning::placementWeight2);
    c.Field("placementWeight3", &RunTuning::placementWeight3);
    c.Field("placementWeight4", &RunTuning::placementWeight4);
    c.Field("debugScale", &RunTuning::debugScale);
    c.Method<&RunTuning::Register>("Register");
    c.Method<&RunTuning::get_instance>("get_instance");
    c.Method<&RunTuning::set_instance>("set_instance");
}

void RunTuning::ctor()
{
    sectionReached = true;
    placementSpacing = 2.75f;
    magnetRangeSquared = 1200.0f;
    magnetPull = 500.0f;
    magnetMaxSpeed = 25.0f;
    accelerationRate = 150.0f;
    reserveA = 2.0f;
    boostBrakeThreshold = 50.0f;
    reserveB = 2.0f;
    sectionThreshold = 15.0f;
    stageCountA = 25;
    stageCountB = 10;
    stageDistance = 50.0f;
    debugDistanceA = 500.0f;
    earlyGemsDistance = 500.0f;
    debugDistanceC = 500.0f;
    placementCount = 2;
    placementRange = 20.0f;
    bestDistanceA = 500.0f;
    bestDistanceB = 1000.0f;
    stageFlag = true;
    passedBestA = false;
    passedBestB = false;
    reserveFlag = true;
    reserveC = 0.5f;
    reserveD = 2.5f;
    placementScale = 1.0f;
    placementChance = 0.1f;
    placementWeight1 = 1.0f;
    placementWeight2 = 1.0f;
    placementWeight3 = 1.0f;
    placementWeight4 = 1.0f;
    debugScale = 1.0f;
}

void RunTuning::Awake()
{
    Register();
}

void RunTuning::OnEnable()
{
    Register();
}

void RunTuning::Register()
{
    s_Instance = brisol::Ref<RunTuning>(this);
}

brisol::Ref<RunTuning> RunTuning::get_instance()
{
    return s_Instance.Get();
}

void RunTuning::set_instance(brisol::Ref<RunTuning> value)
{
    s_Instance = value;
}
} // namespace Game
