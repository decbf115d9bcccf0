#include "Runtime/IMGUI/GUIDefaultSkin.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"

namespace
{
// Skin 0's instance id, kept once found.
int32_t g_DefaultSkinID = 0;
} // namespace

brisol::Object* GetDefaultSkin(int32_t)
{
    // The skin's script first: a behaviour read before its script is ready
    // gets no script instance (the skin may be read again after a restart).
    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    PPtrDereference(resources.GetInstanceID(ClassID::MonoScript, "GUISkin"));
    if (PPtrDereference(g_DefaultSkinID) == nullptr)
    {
        Object* skin = resources.GetResource(ClassID::MonoBehaviour, "GameSkin/GameSkin.guiskin");
        g_DefaultSkinID = skin != nullptr ? skin->GetInstanceID() : 0;
    }
    return ScriptingWrapperFor(PPtrDereference(g_DefaultSkinID)).Get();
}
