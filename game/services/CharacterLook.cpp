#include "game/services/CharacterLook.h"

#include "platform/brisol/Boxing.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/GC.h"
#include "platform/brisol/Type.h"
#include "scriptapi/Resources.h"

namespace Game
{
namespace
{
brisol::ClassStatic<Ref<CharacterLook>> s_Current;

// The resource at the path as a T: null for none, InvalidCast for another
// kind of asset.
template <typename T>
Ref<T> LoadAs(const Ref<brisol::String>& path)
{
    if (brisol::IsNullOrEmpty(path.Get()))
        return nullptr;
    const Ref<OrvexEngine::Object> asset = OrvexEngine::Resources::Load(path);
    if (!asset)
        return nullptr;
    if (!asset->GetClass()->IsSubclassOf(T::StaticClass()))
        brisol::RaiseInvalidCast(asset->GetClass(), T::StaticClass());
    return Ref<T>(static_cast<T*>(asset.Get()));
}

bool Present(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}
} // namespace

BRISOL_REGISTER(CharacterLook, "Bilm", "Game")
void CharacterLook::Bind(brisol::ClassBuilder<CharacterLook>& c)
{
    c.Field("Prefab", &CharacterLook::Prefab, brisol::kFieldPrivate);
    c.Field("PrefabPath", &CharacterLook::PrefabPath);
    c.Field("MaterialPathA", &CharacterLook::MaterialPathA);
    c.Field("MaterialPathB", &CharacterLook::MaterialPathB);
    c.Field("MaterialA", &CharacterLook::MaterialA, brisol::kFieldPrivate);
    c.Field("MaterialB", &CharacterLook::MaterialB, brisol::kFieldPrivate);
    c.Field("SecondMaterialB", &CharacterLook::SecondMaterialB);
    c.Field("SecondMaterialA", &CharacterLook::SecondMaterialA);
    c.Method<&CharacterLook::Load>("Load");
    c.Method<&CharacterLook::Unload>("Unload");
    c.Method<&CharacterLook::get_Prefab>("get_Prefab");
    c.Method<&CharacterLook::get_MaterialA>("get_MaterialA");
    c.Method<&CharacterLook::get_MaterialB>("get_MaterialB");
}

void CharacterLook::ctor()
{
    PrefabPath = brisol::NewStringFromUTF8("");
    MaterialPathA = brisol::NewStringFromUTF8("");
    MaterialPathB = brisol::NewStringFromUTF8("");
}

Ref<CharacterLook> CharacterLook::get_Current()
{
    return *s_Current;
}

void CharacterLook::Load()
{
    if (s_Current->Get() == this)
        return;
    if (const Ref<CharacterLook> previous = *s_Current; previous)
        previous->Unload();
    s_Current = Ref<CharacterLook>(this);
    Prefab = LoadAs<OrvexEngine::GameObject>(PrefabPath);
    MaterialA = LoadAs<OrvexEngine::Material>(MaterialPathA);
    MaterialB = LoadAs<OrvexEngine::Material>(MaterialPathB);
}

void CharacterLook::Unload()
{
    if (Present(MaterialA))
        OrvexEngine::Resources::UnloadAsset(MaterialA);
    if (Present(MaterialB))
        OrvexEngine::Resources::UnloadAsset(MaterialB);
    Prefab = nullptr;
    MaterialA = nullptr;
    MaterialB = nullptr;
    if (s_Current->Get() == this)
        s_Current = nullptr;
    OrvexEngine::Resources::UnloadUnusedAssets();
    brisol::GC::Collect();
}

Ref<OrvexEngine::Object> CharacterLook::get_Prefab()
{
    if (!Present(Prefab))
        Load();
    return Prefab;
}

Ref<OrvexEngine::Material> CharacterLook::get_MaterialA()
{
    if (!Present(MaterialA))
        Load();
    return MaterialA;
}

Ref<OrvexEngine::Material> CharacterLook::get_MaterialB()
{
    if (!Present(MaterialB))
        Load();
    return MaterialB;
}
} // namespace Game
