#include "Runtime/Player/PlayerClassList.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Graphics/GraphicsSettings.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Resources/ResourceManager.h"

void RegisterPlayerClasses()
{
#define ORVEX_REGISTER_PLAYER_CLASS(name) RegisterEngineClassOf<name>();
    ORVEX_REGISTERED_PLAYER_CLASSES(ORVEX_REGISTER_PLAYER_CLASS)
#undef ORVEX_REGISTER_PLAYER_CLASS
}
