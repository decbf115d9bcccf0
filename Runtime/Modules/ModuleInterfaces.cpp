#include "Runtime/Modules/ModuleInterfaces.h"

#define ORVEX_DEFINE_SETTABLE_MODULE_SLOT(slot, Interface)                                                   \
    namespace                                                                                                \
    {                                                                                                        \
    constinit Interface* s_##Interface = nullptr;                                                            \
    }                                                                                                        \
    Interface* Get##Interface()                                                                              \
    {                                                                                                        \
        return s_##Interface;                                                                                \
    }                                                                                                        \
    void Set##Interface(Interface* module)                                                                   \
    {                                                                                                        \
        s_##Interface = module;                                                                              \
    }
#define ORVEX_SKIP_READ_ONLY_MODULE_SLOT(slot, Interface, Getter)
ORVEX_MODULE_INTERFACE_SLOTS(ORVEX_DEFINE_SETTABLE_MODULE_SLOT, ORVEX_SKIP_READ_ONLY_MODULE_SLOT)
#undef ORVEX_DEFINE_SETTABLE_MODULE_SLOT
#undef ORVEX_SKIP_READ_ONLY_MODULE_SLOT
