/*
 * Expands the class list into one RegisterEngineClassOf call per entry, in list order.
 */
#include "Runtime/BaseClasses/EngineClassList.h"

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Serialize/PreloadData.h"
#include "Runtime/Transform/RectTransform.h"
#include "Runtime/Transform/Transform.h"

void RegisterEngineClasses()
{
#define ORVEX_REGISTER_ENGINE_CLASS(name) RegisterEngineClassOf<name>();
    // The template reads static members of each class, so a class added to the list also needs its
    // header included above; a forward declaration does not compile.
    ORVEX_REGISTERED_ENGINE_CLASSES(ORVEX_REGISTER_ENGINE_CLASS)
#undef ORVEX_REGISTER_ENGINE_CLASS
}
