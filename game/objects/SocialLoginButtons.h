#pragma once

// SocialLoginButtons: the options panel's three sign-in buttons, one per
// social service: one the game does not connect (always signed out), the
// social network and the game centre. Each button's label says whether the
// player is signed in there; a click signs in, or signs out of the social
// network when signed in. The label follows the services' sign-in answers.

#include "platform/brisol/Dictionary.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"

#include <cstdint>
#include <string>

namespace Game
{
class SocialLoginButtons : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(SocialLoginButtons, OrvexEngine::MonoBehaviour)

public:
    using StateMap = brisol::Dictionary<brisol::Ref<OrvexEngine::GameObject>, bool>;

    static constexpr const char* kServiceNames[3] = {"other", "twitter", "gamecenter"};
    static constexpr const char* kButtonNames[3] = {"OtherSignIn", "TwitterSignIn", "GameCenterSignIn"};
    // Each button's child carrying its localised label.
    static constexpr char kLabelChild[] = "Label";
    static constexpr char kSignedInKey[] = "ui.signin.signedIn";
    static constexpr char kSignedOutKey[] = "ui.signin.signedOut";

    void OnEnable();
    void OnDisable();
    void Start();

    static bool IsSignedIn(brisol::Ref<brisol::String> serviceName);
    void OnButtonClicked(brisol::Ref<OrvexEngine::GameObject> button);
    void SetButtonState(brisol::Ref<OrvexEngine::GameObject> button, bool signedIn);

    void OnTwitterSignedIn();
    void OnTwitterSignInFailed(brisol::Ref<brisol::String> error);
    void OnGameCenterSignedIn();
    void OnGameCenterSignInFailed(brisol::Ref<brisol::String> error);

    brisol::Ref<OrvexEngine::GameObject> OtherButton;
    brisol::Ref<OrvexEngine::GameObject> TwitterButton;
    brisol::Ref<OrvexEngine::GameObject> GameCenterButton;
    brisol::Ref<StateMap> SignedIn;

private:
    // Index 0, 1 or 2 of a name in the list, or -1.
    static int32_t IndexOf(const char* const (&names)[3], const std::string& name);
    static void SetColliderEnabled(const brisol::Ref<OrvexEngine::GameObject>& button, bool enabled);
};
} // namespace Game
