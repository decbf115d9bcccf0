#pragma once

// CharacterLook: the resources that give a playable character its
// appearance, a model prefab and two materials loaded on demand by path,
// and two materials of its second renderer set in the scene. Only one look
// has its resources loaded at a time: loading one unloads the one before.

#include "scriptapi/GameObject.h"
#include "scriptapi/Material.h"

namespace Game
{
using brisol::Ref;

class CharacterLook : public brisol::Object
{
    BRISOL_CLASS(CharacterLook, brisol::Object)

public:
    void ctor();
    // Nothing for the current look. A resource of another kind than its
    // field's raises InvalidCast; a path naming nothing leaves null.
    void Load();
    void Unload();
    Ref<OrvexEngine::Object> get_Prefab();
    Ref<OrvexEngine::Material> get_MaterialA();
    Ref<OrvexEngine::Material> get_MaterialB();

    static Ref<CharacterLook> get_Current();

    Ref<OrvexEngine::Object> Prefab;
    Ref<brisol::String> PrefabPath;
    Ref<brisol::String> MaterialPathA;
    Ref<brisol::String> MaterialPathB;
    Ref<OrvexEngine::Material> MaterialA;
    Ref<OrvexEngine::Material> MaterialB;
    Ref<OrvexEngine::Material> SecondMaterialB;
    Ref<OrvexEngine::Material> SecondMaterialA;
};
} // namespace Game
