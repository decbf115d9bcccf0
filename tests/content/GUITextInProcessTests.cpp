// A script asking a GUI text element of the demo's player (this process,
// tests/support/DemoPlayer.h) for its material: the element without a
// material of its own answers an instance of the default font's, made once
// and kept. Part of DemoInProcess's one player.
#include "tests/content/DemoInProcess.h"

#include "platform/brisol/New.h"
#include "scriptapi/GUIText.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Object.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST_F(DemoInProcess, AScriptsGUITextMaterialIsTheElementsOwnInstanceOfTheDefaultFontMaterial)
{
    brisol::Ref<OrvexEngine::GameObject> owner =
        brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("Scripted Text"));
    brisol::Ref<OrvexEngine::GUIText> text = owner->AddComponent<OrvexEngine::GUIText>();
    ASSERT_TRUE(text);
    brisol::Ref<OrvexEngine::Material> material = text->get_material();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->get_name()->ToUTF8(), "Font Material (Instance)");
    EXPECT_EQ(text->get_material().Get(), material.Get()) << "made once";
    OrvexEngine::Object::DestroyImmediate(owner);
    OrvexEngine::Object::DestroyImmediate(material);
}
} // namespace
