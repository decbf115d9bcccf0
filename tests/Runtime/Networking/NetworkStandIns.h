#pragma once

// Components standing for classes of modules this program does not link: a
// rigid body, an animation and a script, by their class ids; and one whose
// state never travels.

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/EngineClassList.h"

class BodyStandIn : public Component
{
    ORVEX_DECLARE_CLASS(BodyStandIn, Component, ClassID::Rigidbody, false)
public:
    BodyStandIn(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
};

class AnimationStandIn : public Component
{
    ORVEX_DECLARE_CLASS(AnimationStandIn, Component, ClassID::Animation, false)
public:
    AnimationStandIn(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
};

class Unobservable : public Component
{
    ORVEX_DECLARE_CLASS(Unobservable, Component, 242, false)
public:
    Unobservable(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
};

class ScriptStandIn : public Component
{
    ORVEX_DECLARE_CLASS(ScriptStandIn, Component, ClassID::MonoBehaviour, false)
public:
    ScriptStandIn(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
};

inline void RegisterNetworkStandIns()
{
    RegisterEngineClassOf<BodyStandIn>();
    RegisterEngineClassOf<AnimationStandIn>();
    RegisterEngineClassOf<ScriptStandIn>();
    RegisterEngineClassOf<Unobservable>();
}
