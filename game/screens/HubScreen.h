#pragma once

// HubScreen: the menu page that opens every destination screen. A tapped
// button sends its game object; its name picks the destination, which is
// prepared (its tab), shown, and the hub hides. The platform layer opens a
// destination named from outside the same way. Showing the hub puts the game
// into its menu state.

#include "game/gameplay/BadgeDisplay.h"
#include "game/screens/GameScreen.h"
#include "platform/brisol/String.h"

namespace Game
{
class HubScreen : public GameScreen
{
    BRISOL_CLASS(HubScreen, GameScreen)

public:
    // The destinations, by index: the names of the hub's buttons.
    static constexpr int32_t kDestinationCount = 13;
    static const char* const kDestinationNames[kDestinationCount];
    // A configuration switch that moves the two buttons onto their slots.
    static constexpr char kLayoutKey[] = "ui.hub.layout";
    static constexpr char kLayoutValue[] = "slots";

    void Awake() override;
    void Start();
    void Show() override;
    void Hide() override;
    void OnButton(brisol::Ref<OrvexEngine::GameObject> button);
    void OpenDestination(brisol::Ref<brisol::String> name);
    void SetBadge(int32_t key, int32_t count);
    void SetButtonsActive(bool active);
    // The destination index of a name; -1 for none of the thirteen.
    static int32_t DestinationIndex(const std::string& name);

    brisol::Ref<brisol::String> get_pendingDestination() { return pendingDestination; }
    void set_pendingDestination(brisol::Ref<brisol::String> value) { pendingDestination = value; }

    brisol::Ref<OrvexEngine::GameObject> buttonA;
    brisol::Ref<OrvexEngine::GameObject> buttonB;
    brisol::Ref<OrvexEngine::GameObject> slotA;
    brisol::Ref<OrvexEngine::GameObject> slotB;
    brisol::Ref<BadgeDisplay> badge;
    brisol::Ref<brisol::String> pendingDestination;

private:
    // Shows the destination screen at that index prepared; false when the
    // hub stays (the referral store, a missing screen).
    bool ShowDestination(int32_t index);
};
} // namespace Game
