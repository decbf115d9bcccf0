#include "game/gameplay/RunnerState.h"

#include "game/common/EnginePresence.h"
#include "game/common/HazardNames.h"
#include "game/objects/ScreenOverlay.h"
#include "game/services/GameAudio.h"
#include "game/track/FogBurst.h"
#include "game/track/TrackPiece.h"
#include "scriptapi/RenderSettings.h"

#include <algorithm>
#include <iterator>

namespace Game
{
namespace
{
using OrvexEngine::Color;
using OrvexEngine::RenderSettings;

constexpr int kTunnelPiece = 281;
constexpr float kTunnelFogDensity = 0.06f;
constexpr float kTunnelFadeIn = 0.5f;
constexpr float kTunnelFadeOut = 1.3f;
constexpr float kTunnelFogEnd = 300.0f;
constexpr float kPieceEffectLead = 0.5f;
// The environment transition's pieces, whose burst the white-out's hold
// starts as it nears its end.
constexpr int32_t kTransitionPieces[] = {283, 284};
constexpr float kBurstRiseTime = 0.4f;
constexpr float kBurstPeak = 0.2f;
constexpr float kWhiteOutPropertyLead = 0.6f;
constexpr float kResetFadeOut = 1.0f;
constexpr int32_t kWhiteOutSound = 56;
// The body material's property that whitens the runner with the fog.
constexpr char kWhiteOutProperty[] = "_WhiteOut";
// The screen overlay's flash at a tunnel's start and its fade at the end;
// the dark fog box's fade and the fade back from it.
constexpr float kOverlayFadeIn = 0.5f;
constexpr float kOverlayFadeTarget = 1.0f;
constexpr float kTunnelOverlayFadeOut = 1.5f;
constexpr float kRestoreOverlayFadeOut = 0.5f;
constexpr float kHazeOverlayFade = 0.3f;

void StartTransitionBurst(const Ref<TrackPiece>& piece)
{
    if (!IsPresent(piece) ||
        std::find(std::begin(kTransitionPieces), std::end(kTransitionPieces), piece->PieceId) ==
            std::end(kTransitionPieces))
        return;
    if (const Ref<FogBurst> burst = piece->get_gameObject()->GetComponentInChildren<FogBurst>(); IsPresent(burst))
        burst->Begin(0.0f, kBurstRiseTime, kBurstPeak);
}

Ref<OrvexEngine::Material> WhiteOutMaterial(const Ref<OrvexEngine::Renderer>& renderer)
{
    if (renderer.IsNull())
        return nullptr;
    Ref<OrvexEngine::Material> material = renderer->get_sharedMaterial();
    if (material.IsNull() || !material->HasProperty(brisol::NewStringFromUTF8(kWhiteOutProperty)))
        return nullptr;
    return material;
}

void SetProperty(const Ref<OrvexEngine::Material>& material, float value)
{
    material->SetFloat(brisol::NewStringFromUTF8(kWhiteOutProperty), value);
}

float GetProperty(const Ref<OrvexEngine::Material>& material)
{
    return material->GetFloat(brisol::NewStringFromUTF8(kWhiteOutProperty));
}
} // namespace

void PlayerCharacter::StartWhiteOut(float fadeInTime, float holdTime)
{
    PlaySoundId(kWhiteOutSound);
    if (holdTime > 0.0f)
    {
        // The hold is a stage of its own: a fade-out asked for while no
        // white-out ran must not thin the fog, and end it, during the hold.
        whiteOutDirection = 0;
        whiteOutHoldTime = holdTime;
        whiteOutHold = true;
        whiteOutPieceEffect = true;
    }
    else
    {
        whiteOutDirection = 1;
    }
    whiteOutFadeInTime = fadeInTime;
    whiteOutActive = true;
}

bool PlayerCharacter::IsWhiteOutFull() const
{
    return RenderSettings::get_fogDensity() >= 1.0f;
}

void PlayerCharacter::StartWhiteOutFadeOut(float seconds)
{
    whiteOutDirection = -1;
    whiteOutFadeOutTime = seconds;
}

void PlayerCharacter::ResetWhiteOut()
{
    // Whatever stage it is at, the white-out thins back to the tunnel's fog
    // over a second; a hold left running would only fill it again.
    whiteOutHold = false;
    whiteOutPieceEffect = false;
    StartWhiteOutFadeOut(kResetFadeOut);
}

void PlayerCharacter::StartTunnelFogFadeOut()
{
    fogDirection = -1;
    fogFadeOutTime = kTunnelFadeOut;
    if (const Ref<ScreenOverlay> overlay = GetOverlay(); !overlay.IsNull())
        overlay->FadeOut(kTunnelOverlayFadeOut);
    else
        RunnerLog().Debug("PlayerCharacter: no screen overlay to fade out at the tunnel's end");
}

Ref<ScreenOverlay> PlayerCharacter::GetOverlay()
{
    const Ref<OrvexEngine::Transform> parent = run != nullptr ? run->get_startAreaParent() : nullptr;
    if (!IsPresent(parent))
        return nullptr;
    const Ref<ScreenOverlay> overlay = parent->GetComponentInChildren<ScreenOverlay>();
    return IsPresent(overlay) ? overlay : nullptr;
}

void PlayerCharacter::ResetFog()
{
    // Only the runner's own fog is cleared: a scene's fog stays as it was set.
    if (fogActive || whiteOutActive || fogTagged)
        RenderSettings::set_fogDensity(0.0f);
    fogTagged = false;
    if (const Ref<ScreenOverlay> overlay = GetOverlay(); !overlay.IsNull())
    {
        overlay->RestoreMaterial();
        overlay->SetFadeValue(0.0f);
    }
    fogActive = false;
    fogDirection = 0;
    whiteOutActive = whiteOutHold = whiteOutPieceEffect = false;
    whiteOutDirection = 0;
    whiteOutHoldTime = 0.0f;
}

void PlayerCharacter::UpdateTunnelFog(float dt)
{
    if (CurrentPiece != nullptr && CurrentPiece->Id() == kTunnelPiece && !fogActive)
    {
        RenderSettings::set_fogDensity(0.0f);
        fogActive = true;
        fogDirection = 1;
        RenderSettings::set_fogColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
        RenderSettings::set_fogStartDistance(0.0f);
        RenderSettings::set_fogEndDistance(kTunnelFogEnd);
        fogFadeInTime = kTunnelFadeIn;
        fogDensityTarget = kTunnelFogDensity;
        if (const Ref<ScreenOverlay> overlay = GetOverlay(); !overlay.IsNull())
        {
            overlay->SetWhite();
            overlay->FadeIn(kOverlayFadeIn, kOverlayFadeTarget);
        }
    }
    // A white-out holding or at full density keeps the tunnel fog where it
    // is. One that is fading waits for the tunnel fog to finish (see
    // UpdateWhiteOut), so the fog goes on: were both to wait, neither would
    // ever move again.
    if (!fogActive || (whiteOutActive && whiteOutDirection == 0))
        return;
    float density = RenderSettings::get_fogDensity();
    if (fogDirection == 1)
    {
        density += dt * fogDensityTarget / fogFadeInTime;
        if (density > fogDensityTarget)
            fogDirection = 0;
        RenderSettings::set_fogDensity(density);
    }
    else if (fogDirection == -1)
    {
        density -= dt * fogDensityTarget / fogFadeOutTime;
        if (density <= 0.0f)
        {
            fogDirection = 0;
            fogActive = false;
            density = 0.0f;
        }
        RenderSettings::set_fogDensity(density);
    }
}

void PlayerCharacter::UpdateWhiteOut(float dt)
{
    if (!whiteOutActive)
        return;
    if (whiteOutHold)
    {
        whiteOutHoldTime -= dt;
        if (whiteOutPieceEffect && whiteOutHoldTime <= kPieceEffectLead)
        {
            StartTransitionBurst(get_CurrentPiece());
            whiteOutPieceEffect = false;
        }
        if (whiteOutHoldTime <= 0.0f)
        {
            whiteOutHoldTime = 0.0f;
            whiteOutDirection = 1;
            whiteOutHold = false;
        }
    }
    // The tunnel's own fog finishes its fade first.
    if (fogDirection != 0)
        return;
    const Ref<OrvexEngine::Material> material = WhiteOutMaterial(modelRenderer);
    float density = RenderSettings::get_fogDensity();
    if (whiteOutDirection == 1)
    {
        density += dt / whiteOutFadeInTime;
        if (!material.IsNull())
            SetProperty(material, GetProperty(material) + dt / whiteOutFadeOutTime + kWhiteOutPropertyLead);
        if (density >= 1.0f)
        {
            density = 1.0f;
            whiteOutDirection = 0;
            if (!material.IsNull())
                SetProperty(material, 1.0f);
        }
        RenderSettings::set_fogDensity(density);
    }
    else if (whiteOutDirection == -1)
    {
        density -= dt / whiteOutFadeOutTime;
        if (!material.IsNull())
            SetProperty(material, GetProperty(material) - dt / whiteOutFadeOutTime);
        if (density <= fogDensityTarget)
        {
            whiteOutDirection = 0;
            whiteOutActive = false;
            density = fogDensityTarget;
            if (!material.IsNull())
                SetProperty(material, 0.0f);
        }
        RenderSettings::set_fogDensity(density);
    }
}

void PlayerCharacter::ApplyFogTag(const std::string& tag)
{
    const Ref<ScreenOverlay> overlay = GetOverlay();
    if (tag == kFogTags[0])
    {
        fogTagged = true;
        RenderSettings::set_fogDensity(0.015f);
        RenderSettings::set_fogStartDistance(5.0f);
        RenderSettings::set_fogEndDistance(100.0f);
        RenderSettings::set_fogColor(Color(0.745f, 0.957f, 0.98f, 1.0f));
        if (!overlay.IsNull())
            overlay->SetFadeValue(kHazeOverlayFade);
    }
    else if (tag == kFogTags[1])
    {
        fogTagged = true;
        RenderSettings::set_fogDensity(0.0f);
        RenderSettings::set_fogStartDistance(99.0f);
        RenderSettings::set_fogEndDistance(100.0f);
        if (!overlay.IsNull())
            overlay->SetFadeValue(0.0f);
    }
    else if (tag == kFogTags[2] && !overlay.IsNull())
    {
        overlay->SetBlack();
        overlay->FadeIn(kOverlayFadeIn, kOverlayFadeTarget);
    }
    else if (tag == kFogTags[3] && !overlay.IsNull())
    {
        overlay->RestoreColour();
        overlay->FadeOut(kRestoreOverlayFadeOut);
    }
}
} // namespace Game
