/*
 * Runs the registration functions of fifteen engine libraries one after another, the player's
 * first and the shaders' last. Nothing is returned or checked here, and no state is kept. A
 * library whose function isn't called here gets no registration from this function, so a new one
 * needs both its include and its call.
 */
#include "Runtime/Player/EngineInternalCalls.h"

#include "Runtime/Audio/AudioInternalCallList.h"
#include "Runtime/Animation/AnimationInternalCallList.h"
#include "Runtime/Camera/CameraInternalCallList.h"
#include "Runtime/Camera/RenderLoops/PassOptions.h"
#include "Runtime/Director/DirectorInternalCallList.h"
#include "Runtime/GUI/GUIInternalCallList.h"
#include "Runtime/Lighting/LightingInternalCallList.h"
#include "Runtime/Lines/LinesInternalCallList.h"
#include "Runtime/Meshes/MeshInternalCallList.h"
#include "Runtime/Networking/NetworkingInternalCallList.h"
#include "Runtime/Particles/ParticlesInternalCallList.h"
#include "Runtime/Physics/PhysicsInternalCallList.h"
#include "Runtime/Player/PlayerInternalCallList.h"
#include "Runtime/Shaders/ShaderInternalCallList.h"
#include "Runtime/Text/TextInternalCallList.h"
#include "Runtime/Textures/TextureInternalCallList.h"

void RegisterEngineInternalCalls()
{
    RegisterPlayerInternalCalls();
    RegisterLightingInternalCalls();
    RegisterAudioInternalCalls();
    RegisterAnimationInternalCalls();
    RegisterDirectorInternalCalls();
    RegisterParticlesInternalCalls();
    RegisterPhysicsInternalCalls();
    RegisterTextInternalCalls();
    RegisterCameraInternalCalls();
    RegisterGUIInternalCalls();
    RegisterMeshInternalCalls();
    RegisterLinesInternalCalls();
    RegisterTextureInternalCalls();
    RegisterNetworkingInternalCalls();
    // The pass test is handed over as a function and not called here; it's the one registration
    // that takes an argument.
    RegisterShaderInternalCalls(IsPassOptionsSatisfied);
}
