/*
 * Binds the tuning fields to their runtime names, fills in the defaults and keeps the shared
 * instance in a class static. Awake and OnEnable both go through Register, which replaces whatever
 * instance was stored before. The defaults set in ctor stand until scene data or the run's own
 * code writes over them.
 */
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
    // The string is the name the runtime knows the field by, so a member renamed in C++ keeps its
    // bound name as long as the string stays.
    c.Field("BonusEnabled", &RunTuning::BonusEnabled);
    c.Field("BonusHeight", &RunTuning::BonusHeight);
    c.Field("magnetRangeSquared", &RunTuning::magnetRangeSquared);
    c.Field("magnetPull", &RunTuning::magnetPull);
    c.Field("magnetMaxSpeed", &RunTuning::magnetMaxSpeed);
    c.Field("accelerationRate", &RunTuning::accelerationRate);
    c.Field("reserveA", &RunTuning::reserveA);
    c.Field("boostBrakeThreshold", &RunTuning::boostBrakeThreshold);
    c.Field("reserveB", &RunTuning::reserveB);
    c.Field("sectionThreshold", &RunTuning::sectionThreshold);
    c.Field("RingCountMax", &RunTuning::RingCountMax);
    c.Field("RingCountMin", &RunTuning::RingCountMin);
    c.Field("RingGap", &RunTuning::RingGap);
    c.Field("BonusGap", &RunTuning::BonusGap);
    c.Field("GemGap", &RunTuning::GemGap);
    c.Field("TokenGap", &RunTuning::TokenGap);
    c.Field("TokenLimit", &RunTuning::TokenLimit);
    c.Field("BonusTurnGap", &RunTuning::BonusTurnGap);
    c.Field("bestDistanceA", &RunTuning::bestDistanceA);
    c.Field("bestDistanceB", &RunTuning::bestDistanceB);
    c.Field("RingsEnabled", &RunTuning::RingsEnabled);
    c.Field("RingKind1", &RunTuning::RingKind1);
    c.Field("RingKind2", &RunTuning::RingKind2);
    c.Field("reserveFlag", &RunTuning::reserveFlag);
    c.Field("reserveC", &RunTuning::reserveC);
    c.Field("reserveD", &RunTuning::reserveD);
    c.Field("BonusChance", &RunTuning::BonusChance);
    c.Field("TokenChance", &RunTuning::TokenChance);
    c.Field("CoinBagChance", &RunTuning::CoinBagChance);
    c.Field("MagnetChance", &RunTuning::MagnetChance);
    c.Field("BoostChance", &RunTuning::BoostChance);
    c.Field("GuardChance", &RunTuning::GuardChance);
    c.Field("ScoreBonusChance", &RunTuning::ScoreBonusChance);
    c.Method<&RunTuning::Register>("Register");
    c.Method<&RunTuning::get_instance>("get_instance");
    c.Method<&RunTuning::set_instance>("set_instance");
}

void RunTuning::ctor()
{
    BonusEnabled = true;
    BonusHeight = 2.75f;
    magnetRangeSquared = 1200.0f;
    magnetPull = 500.0f;
    magnetMaxSpeed = 25.0f;
    // With this default the boost brake comes to -0.01 * 150 = -1.5.
    accelerationRate = 150.0f;
    reserveA = 2.0f;
    boostBrakeThreshold = 50.0f;
    reserveB = 2.0f;
    sectionThreshold = 15.0f;
    // The upper bound is exclusive, so these defaults give coin lines of 10 to 24.
    RingCountMax = 25;
    RingCountMin = 10;
    RingGap = 50.0f;
    BonusGap = 500.0f;
    GemGap = 500.0f;
    TokenGap = 500.0f;
    TokenLimit = 2;
    BonusTurnGap = 20.0f;
    // Placeholders until the run start copies in the player's own distances.
    bestDistanceA = 500.0f;
    bestDistanceB = 1000.0f;
    RingsEnabled = true;
    RingKind1 = false;
    RingKind2 = false;
    reserveFlag = true;
    reserveC = 0.5f;
    reserveD = 2.5f;
    BonusChance = 1.0f;
    // On a scale where 1 is certain, a token comes up one time in ten.
    TokenChance = 0.1f;
    CoinBagChance = 1.0f;
    MagnetChance = 1.0f;
    BoostChance = 1.0f;
    GuardChance = 1.0f;
    ScoreBonusChance = 1.0f;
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
    // Stored without looking at the old value, so registering the same component twice does no
    // harm.
    s_Instance = brisol::Ref<RunTuning>(this);
}

brisol::Ref<RunTuning> RunTuning::get_instance()
{
    // Creates nothing: the caller gets what Register or set_instance stored last.
    return s_Instance.Get();
}

void RunTuning::set_instance(brisol::Ref<RunTuning> value)
{
    s_Instance = value;
}
} // namespace Game
