/*
 * Drives the script-side Resources and ScriptableObject calls against real native objects and
 * checks both halves of each pair. The fixture registers one script class, Settings. Native
 * objects come from the inherited helpers or from CreateInstance and New, and wrappers are
 * compared with the native pointers or wrappers they should stand for. Lookups go through a
 * ResourceManager that the test itself places in the manager table.
 */
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Resources.h"
#include "scriptapi/ScriptableObject.h"
#include "scriptapi/Transform.h"
#include "tests/Runtime/Resources/ResourcesScriptFixture.h"

#include <gtest/gtest.h>

namespace ScriptResourcesScripts
{
// A game asset class.
class Settings : public OrvexEngine::ScriptableObject
{
    BRISOL_CLASS(Settings, OrvexEngine::ScriptableObject)
public:
    void ctor() { level = 3; }
    int32_t level = 0;
};

BRISOL_REGISTER(Settings, "Bilm", "Game")
void Settings::Bind(brisol::ClassBuilder<Settings>& c)
{
    c.Field("level", &Settings::level);
}
} // namespace ScriptResourcesScripts

namespace
{
using brisol::Ref;
using ScriptResourcesScripts::Settings;
using namespace OrvexEngine;

class ScriptResources : public ResourcesScriptTest
{
protected:
    ScriptResources() : ResourcesScriptTest([] { brisol::RegisterClasses<Settings>(); }) {}

    static Ref<brisol::String> Text(const char* text) { return brisol::NewStringFromUTF8(text); }
};

TEST_F(ScriptResources, LoadFindsThePathWithEitherSlashAndOnlyObjectsOfTheAskedType)
{
    ::ResourceManager& resources = Produce<::ResourceManager>();
    SetManagerInTable(kResourceManager, &resources);
    ::GameObject& prefab = MakeObject("Hero");
    // The key is stored in lower case with forward slashes, so loading "Prefabs\\Hero" below
    // succeeds only if the lookup folds both case and slash.
    resources.m_Container.emplace("prefabs/hero", PPtr<::Object>(&prefab));

    Ref<OrvexEngine::Object> loaded = Resources::Load(Text("Prefabs\\Hero"));
    ASSERT_FALSE(loaded.IsNull());
    EXPECT_EQ(ScriptingObjectGetNativePtr(loaded.Get()), &prefab);
    // The entry is a game object, yet asking for a Transform yields the wrapper of its transform
    // component. Comparing wrappers works because one native object keeps giving the same wrapper.
    EXPECT_EQ(Resources::Load(Text("prefabs/hero"), brisol::TypeOf<OrvexEngine::Transform>()).Get(),
              ScriptingWrapperFor(prefab.QueryTransform()).Get());
    EXPECT_TRUE(Resources::Load(Text("prefabs/hero"), brisol::TypeOf<Settings>()).IsNull());
    EXPECT_TRUE(Resources::Load(Text("prefabs/villain")).IsNull());
}

TEST_F(ScriptResources, ScriptableObjectsGetANativeObjectHoweverTheyAreMade)
{
    Ref<Settings> byType = ScriptableObject::CreateInstance<Settings>();
    ASSERT_FALSE(byType.IsNull());
    EXPECT_NE(byType->m_NativeObjectPtr, nullptr);
    // The field starts at 0 and only ctor writes 3, so a 3 here shows that ctor ran.
    EXPECT_EQ(byType->level, 3) << "constructed once bound";

    // By name: the class of a registered script.
    CreateMonoScriptForClass(Settings::StaticClass());
    Ref<ScriptableObject> byName = ScriptableObject::CreateInstance(Text("Settings"));
    ASSERT_FALSE(byName.IsNull());
    EXPECT_NE(brisol::RefCast<Settings>(byName).Get(), nullptr);

    LogCapture log;
    Ref<Settings> made = brisol::New<Settings>();
    EXPECT_NE(made->m_NativeObjectPtr, nullptr);
    EXPECT_TRUE(ScriptableObject::CreateInstance(Text("NoSuchClass")).IsNull());

    Ref<brisol::Array> all = Resources::FindObjectsOfTypeAll(brisol::TypeOf<Settings>());
    ASSERT_FALSE(all.IsNull());
    // One each for byType, byName and made; the failed lookup of "NoSuchClass" must not leave a
    // fourth object behind.
    EXPECT_EQ(all->GetLength(), 3u);
    for (const Ref<OrvexEngine::Object>& each :
         {Ref<OrvexEngine::Object>(byType), Ref<OrvexEngine::Object>(made)})
        OrvexEngine::Object::DestroyImmediate(each);
    OrvexEngine::Object::DestroyImmediate(byName);
}
} // namespace
