#pragma once

// The engine core never calls its optional modules directly. Each module
// publishes one interface object here when it initialises and clears it when
// it shuts down; readers treat null as an absent module and skip its work.
//
// SETTABLE(slot, Interface): GetInterface() and SetInterface(Interface*).
// READ_ONLY(slot, Interface, Getter): no module of this system publishes the
// slot, so Getter() always answers null.
#define ORVEX_MODULE_INTERFACE_SLOTS(SETTABLE, READ_ONLY)                                                    \
    SETTABLE(1, IAnimationStateNetworkProvider)                                                              \
    SETTABLE(2, IAnimation)                                                                                  \
    READ_ONLY(3, IPlayerStartupModule, GetPlayerStartupModule)                                               \
    SETTABLE(4, IEnlighten)                                                                                  \
    SETTABLE(5, IIMGUI)                                                                                      \
    READ_ONLY(6, IPhysics2D, GetIPhysics2D)                                                                  \
    SETTABLE(7, IPhysics)                                                                                    \
    SETTABLE(8, ITextRendering)                                                                              \
    SETTABLE(9, IRaycast)                                                                                    \
    READ_ONLY(10, ILightmapModule, GetLightmapModule)                                                        \
    SETTABLE(11, IAudio)                                                                                     \
    READ_ONLY(12, ISceneCullingModule, GetSceneCullingModule)                                                \
    READ_ONLY(13, IPlayerLoopModule, GetPlayerLoopModule)                                                    \
    SETTABLE(14, IParticleSystem)                                                                            \
    READ_ONLY(15, ICameraRenderingModule, GetCameraRenderingModule)

#define ORVEX_DECLARE_SETTABLE_MODULE_SLOT(slot, Interface)                                                  \
    class Interface;                                                                                         \
    Interface* Get##Interface();                                                                             \
    void Set##Interface(Interface* module);
#define ORVEX_DECLARE_READ_ONLY_MODULE_SLOT(slot, Interface, Getter)                                         \
    class Interface;                                                                                         \
    inline Interface* Getter()                                                                               \
    {                                                                                                        \
        return nullptr;                                                                                      \
    }
ORVEX_MODULE_INTERFACE_SLOTS(ORVEX_DECLARE_SETTABLE_MODULE_SLOT, ORVEX_DECLARE_READ_ONLY_MODULE_SLOT)
#undef ORVEX_DECLARE_SETTABLE_MODULE_SLOT
#undef ORVEX_DECLARE_READ_ONLY_MODULE_SLOT
