#include "tests/game/objects/PickupDoubles.h"

BRISOL_REGISTER_NAMED(PickupDoubles::RewardRunner, "Bilm", "PickupDoubles", "RewardRunner")
void PickupDoubles::RewardRunner::Bind(brisol::ClassBuilder<RewardRunner>& c)
{
    // The compiler checks the method pointer but not the text beside it. After a rename the string
    // has to be changed by hand, or the method stays bound under its old name.
    c.Method<&RewardRunner::IsPowerUpActive>("IsPowerUpActive");
    c.Method<&RewardRunner::StartMagnet>("StartMagnet");
    c.Method<&RewardRunner::StartBoost>("StartBoost");
    c.Method<&RewardRunner::StartHitShield>("StartHitShield");
    c.Method<&RewardRunner::EndHitShield>("EndHitShield");
    c.Method<&RewardRunner::AddGems>("AddGems");
    c.Method<&RewardRunner::ChargePowerMeter>("ChargePowerMeter");
    c.Method<&RewardRunner::get_PickupTarget>("get_PickupTarget");
    c.Method<&RewardRunner::get_CurrentPiece>("get_CurrentPiece");
}

// Bind adds nothing, so this double is registered as a type with no bound methods of its own.
BRISOL_REGISTER_NAMED(PickupDoubles::TierController, "Bilm", "PickupDoubles", "TierController")
void PickupDoubles::TierController::Bind(brisol::ClassBuilder<TierController>&) {}

BRISOL_REGISTER_NAMED(PickupDoubles::RecordingRunHud, "Bilm", "PickupDoubles", "RecordingRunHud")
void PickupDoubles::RecordingRunHud::Bind(brisol::ClassBuilder<RecordingRunHud>& c)
{
    // Properties are bound through their getters, under the full name with the get_ prefix.
    c.Method<&RecordingRunHud::get_HudCamera>("get_HudCamera");
    c.Method<&RecordingRunHud::get_CoinParticles>("get_CoinParticles");
    c.Method<&RecordingRunHud::get_Counters>("get_Counters");
    c.Method<&RecordingRunHud::get_IsNoticeOpen>("get_IsNoticeOpen");
    c.Method<&RecordingRunHud::EmitCoinParticle>("EmitCoinParticle");
    c.Method<&RecordingRunHud::BeginHide>("BeginHide");
    c.Method<&RecordingRunHud::EndHide>("EndHide");
}

BRISOL_REGISTER_NAMED(PickupDoubles::RecordingUIManager, "Bilm", "PickupDoubles", "RecordingUIManager")
void PickupDoubles::RecordingUIManager::Bind(brisol::ClassBuilder<RecordingUIManager>& c)
{
    c.Method<&RecordingUIManager::get_RunHud>("get_RunHud");
    c.Method<&RecordingUIManager::get_WorldCamera>("get_WorldCamera");
    c.Method<&RecordingUIManager::ShowTrackHint>("ShowTrackHint");
}

namespace PickupDoubles
{
// A new double needs its place in this list as well as its own macro and Bind.
void RegisterPickupDoubles()
{
    brisol::RegisterClasses<RewardRunner, TierController, RecordingRunHud, RecordingUIManager>();
}
} // namespace PickupDoubles
