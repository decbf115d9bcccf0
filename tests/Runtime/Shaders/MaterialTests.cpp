/*
 * Takes materials through building over a shader, storing, reading back, drawing, sharing and
 * copying, and checks what each step leaves behind. Shaders are made from source text, so the
 * expected numbers come from the Properties block and tags in that text. Drawing tests call
 * SetPass, which brings the shared data up to date, and then look at that data, the returned
 * channels or the values the test device recorded. Storage tests compare or patch the byte image
 * that Write gives, or read bytes laid out by hand. Saved values put straight into the maps have
 * to be there before SetShader, because that call builds the sheet.
 */
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"
#include "Runtime/Shaders/SharedMaterialData.h"
#include "tests/Runtime/Shaders/ShaderAssetFixture.h"

#include <gmock/gmock.h>

#include <cstring>

using ::testing::ElementsAre;

namespace
{
// Many expectations below rest on this text: the Transparent tag gives queue 3000, _SrcBlend is
// the one property the pass state reads, and _Color is the only colour, so the stored colour map
// has one entry. A changed default or an added property shifts those numbers.
const std::string kMaterialShader = "Shader \"Test/Material\" {\n"
                                    "Properties {\n"
                                    "  _Color (\"Color\", Color) = (1, 1, 1, 1)\n"
                                    "  _Glossiness (\"Gloss\", Range(0, 1)) = 0.5\n"
                                    "  _SrcBlend (\"Source\", Float) = 1\n"
                                    "  _MainTex (\"Albedo\", 2D) = \"white\" {}\n"
                                    "}\n"
                                    "SubShader { Tags { \"Queue\" = \"Transparent\" }\n"
                                    "  Pass { Blend [_SrcBlend] Zero " +
                                    Programs("material") + "} }\n}\n";

FastPropertyName Name(const char* name)
{
    return FastPropertyName(name);
}

// Sorted here, so a comparison tells which names the map holds and nothing about the order it
// keeps them in.
std::vector<std::string> Names(const OrvexPropertySheet::Map<float>& map)
{
    std::vector<std::string> names;
    for (const auto& entry : map)
        names.push_back(entry.first.GetName());
    std::sort(names.begin(), names.end());
    return names;
}

class MaterialTest : public ShaderAssetTest
{
protected:
    // SetShader runs while the saved maps are still empty, so the sheet starts with the shader's
    // defaults alone. Tests that need saved values overlaid make the material themselves and call
    // SetShader last.
    Material* MakeMaterial(Shader* shader)
    {
        Material* material = Make<Material>();
        material->SetShader(shader);
        return material;
    }
    // Written with the instance id in place of a file reference.
    dynamic_array<uint8_t> Write(Material& material)
    {
        dynamic_array<uint8_t> bytes;
        WriteObjectToVector(material, bytes);
        return bytes;
    }
};

TEST_F(MaterialTest, BuildingOverlaysSavedValuesOnTheShadersDefaults)
{
    Shader* shader = MakeShader(kMaterialShader);
    Material* material = Make<Material>();
    material->GetSavedProperties().m_Colors[Name("_Color")] = ColorRGBAf(0.5f, 0, 0, 1);
    // The shader does not declare this name, so building leaves it out of the sheet, yet the saved
    // entry must survive for a shader that may declare it.
    material->GetSavedProperties().m_Floats[Name("_Undeclared")] = 0.2f;
    material->SetShader(shader);

    EXPECT_EQ(material->GetColor(Name("_Color")), ColorRGBAf(0.5f, 0, 0, 1));
    EXPECT_FLOAT_EQ(material->GetFloat(Name("_Glossiness")), 0.5f) << "the shader's default";
    EXPECT_FALSE(material->HasProperty(Name("_Undeclared")));
    EXPECT_EQ(material->GetSavedProperties().m_Floats.at(Name("_Undeclared")), 0.2f) << "kept in the maps";
    EXPECT_EQ(material->GetSavedProperties().m_Floats.count(Name("_Glossiness")), 1u)
        << "defaults complete the maps";
    EXPECT_EQ(material->GetSavedProperties().m_TexEnvs.count(Name("_MainTex")), 1u);
    EXPECT_EQ(material->GetRenderQueue(), 3000);

    // After the build the two stores part ways for an undeclared name: the write reaches the
    // sheet, so HasProperty is true, but no entry is added to the saved maps.
    material->SetFloat(Name("_Other"), 3.0f);
    EXPECT_TRUE(material->HasProperty(Name("_Other"))) << "the sheet gains it";
    EXPECT_EQ(material->GetSavedProperties().m_Floats.count(Name("_Other")), 0u) << "the maps do not";
    // A texture name held nowhere answers with the neutral transform, scale (1, 1) and offset (0,
    // 0), rather than four zeros.
    EXPECT_EQ(material->GetTextureScaleAndOffset(Name("_Nothing")), Vector4f(1, 1, 0, 0));
}

TEST_F(MaterialTest, WritesReadsAndWritesTheSameBytesWithMapsSortedByName)
{
    Shader* shader = MakeShader(kMaterialShader);
    Material* material = Make<Material>();
    // Interned Z before A: the file still lists A first.
    material->GetSavedProperties().m_Floats[Name("_ZFirstInterned")] = 1.0f;
    // If the maps were written in the order the names were interned, _ZFirstInterned would come
    // first, so the search in the bytes below tells that order from one by name.
    material->GetSavedProperties().m_Floats[Name("_AInternedLater")] = 2.0f;
    material->SetShader(shader);
    // The two spaces matter: the string is compared as it stands after reading, so splitting it
    // into keywords and joining them again with single spaces would fail.
    material->SetShaderKeywords("FOG_EXP  SPOT");
    material->SetTextureScaleAndOffset(Name("_MainTex"), Vector2f(2, 3), Vector2f(0.5f, 0.25f));
    material->SetCustomRenderQueue(2450);

    // The bytes go through a fresh material and out again. Comparing the two images covers each
    // stored field, also those with no expectation of their own below.
    const dynamic_array<uint8_t> first = Write(*material);
    Material* copy = Make<Material>();
    ReadObjectFromVector(*copy, first);
    const dynamic_array<uint8_t> second = Write(*copy);
    // The sizes have to agree before memcmp, which reads first.size() bytes from both arrays.
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size()), 0);

    EXPECT_EQ(copy->GetShaderReference(), PPtr<Shader>(shader));
    EXPECT_EQ(copy->GetShaderKeywords(), "FOG_EXP  SPOT");
    EXPECT_EQ(copy->GetCustomRenderQueue(), 2450);
    // _Glossiness and _SrcBlend were not saved by the test. SetShader completed the maps with the
    // shader's defaults before the first write, so they travel with the two names set by hand.
    EXPECT_THAT(Names(copy->GetSavedProperties().m_Floats),
                ElementsAre("_AInternedLater", "_Glossiness", "_SrcBlend", "_ZFirstInterned"));
    // Built from a range, the string keeps the zero bytes of lengths and padding, and find
    // searches past them.
    const std::string text(first.begin(), first.end());
    EXPECT_LT(text.find("_AInternedLater"), text.find("_ZFirstInterned"));
    EXPECT_EQ(copy->GetSavedProperties().m_TexEnvs.at(Name("_MainTex")).m_Scale, Vector2f(2, 3));
}

TEST_F(MaterialTest, HoldersOfTheSharedDataKeepTheOldSheet)
{
    Material* material = MakeMaterial(MakeShader(kMaterialShader));
    SharedMaterialData* first = material->AcquireSharedMaterialData();
    SharedMaterialData* second = material->AcquireSharedMaterialData();
    ASSERT_EQ(first, second);
    // One count belongs to the material and one to each of the two acquires: 1 + 2 = 3.
    EXPECT_EQ(first->GetRefCount(), 3);

    // Others hold the data at this point, so the material has to move to data of its own before
    // writing. Writing in place would change the colour under the holders.
    material->SetColor(Name("_Color"), ColorRGBAf(0, 1, 0, 1));
    const int index = first->properties.FindPropertyIndex(Name("_Color"), ShaderPropertySheet::kVector);
    EXPECT_EQ(first->properties.GetVectorAt(index)[1], 1.0f) << "the held sheet still says white";
    // Component 0 is the one that tells the colours apart: white has 1 there and the new green 0,
    // while component 1 is 1 in both.
    EXPECT_EQ(first->properties.GetVectorAt(index)[0], 1.0f);
    EXPECT_EQ(material->GetColor(Name("_Color")), ColorRGBAf(0, 1, 0, 1));
    EXPECT_EQ(first->GetRefCount(), 2) << "the material let go of it";
    // The count of the new data is again the material's own plus this acquire, 2 in all.
    SharedMaterialData* own = material->AcquireSharedMaterialData();
    EXPECT_NE(own, first);
    EXPECT_EQ(own->GetRefCount(), 2);
    // Each acquire is paid back with one release. first and second are the same object held twice,
    // so it is released through both pointers and must not be touched after the second.
    own->Release(kMemMaterial);
    first->Release(kMemMaterial);
    second->Release(kMemMaterial);
}

TEST_F(MaterialTest, AStateBoundPropertyChangesTheStateObjectsAtTheNextSetPass)
{
    Shader* shader = MakeShader(kMaterialShader);
    Material* material = MakeMaterial(shader);
    GlobalShaderState& global = GetGlobalShaderState();
    // The key of the state objects is settled while the pass is set, so stateKey is read after
    // this call and not before.
    material->SetPass(0, global, 0);
    const Shaderform::Pass& pass = *shader->GetRuntimeShader()->subShaders[0]->passes[0];
    const int before = material->GetSharedMaterialData().stateKey;
    // The blend source is the _SrcBlend default of 1, taken from the material through Blend
    // [_SrcBlend].
    EXPECT_EQ(pass.state.FindStateObjects(before)->blendValues.srcBlend, 1);

    material->SetFloat(Name("_SrcBlend"), 5.0f);
    // The write only marks the hashes stale. The key is worked out again at the next SetPass, so
    // several writes between two draws cost one update.
    EXPECT_TRUE(material->GetSharedMaterialData().Has(SharedMaterialData::kStateHashesStale));
    material->SetPass(0, global, 0);
    const int after = material->GetSharedMaterialData().stateKey;
    EXPECT_NE(after, before);
    // The old key still belongs to the objects with source 1. The new value gets a key of its own,
    // found in the same pass state.
    EXPECT_EQ(pass.state.FindStateObjects(after)->blendValues.srcBlend, 5);
    EXPECT_EQ(m_Device.GetFrameStats().counters.setPassCalls, 2);

    // The SetPass above cleared the stale flag, so it would show here if any write set it. The
    // pass state names _SrcBlend only, and this write leaves the flag alone.
    material->SetFloat(Name("_Glossiness"), 0.1f);
    EXPECT_FALSE(material->GetSharedMaterialData().Has(SharedMaterialData::kStateHashesStale))
        << "a property no state reads";
}

TEST_F(MaterialTest, TheShadowCasterHashFollowsTheValuesTheCasterReads)
{
    // The caster's vertex program reads _SCOffset. _Tint is declared but read by no program, which
    // lets the test change a value that must not count.
    Shader* shader =
        MakeShader("Shader \"Test/Caster\" { Properties { _SCOffset (\"Offset\", Vector) = (1, 2, 3, 4) "
                   "_Tint (\"Tint\", Color) = (1, 1, 1, 1) } SubShader { Pass { Tags { \"LightMode\" = "
                   "\"ShadowCaster\" } "
                   "Program \"vp\" { SubProgram \"gles3 \" { \"caster-vp\" Vector 0 [_SCOffset] } } "
                   "Program \"fp\" { SubProgram \"gles3 \" { \"caster-fp\" } } } } }");
    Material* first = MakeMaterial(shader);
    Material* second = MakeMaterial(shader);
    GlobalShaderState& global = GetGlobalShaderState();
    first->SetPass(0, global, 0);
    second->SetPass(0, global, 0);
    const int hash = first->GetSharedMaterialData().shadowCasterHash;
    // 0 is what a material without a caster pass reports, as the end of this test shows, so a real
    // hash has to differ from it.
    EXPECT_NE(hash, 0);
    EXPECT_EQ(second->GetSharedMaterialData().shadowCasterHash, hash) << "equal values, equal hashes";

    second->SetColor(Name("_Tint"), ColorRGBAf(0, 1, 0, 1));
    second->SetPass(0, global, 0);
    EXPECT_EQ(second->GetSharedMaterialData().shadowCasterHash, hash) << "the caster does not read the tint";

    // A Vector property is written through SetColor too, with r, g, b, a standing for x, y, z, w.
    second->SetColor(Name("_SCOffset"), ColorRGBAf(5, 6, 7, 8));
    EXPECT_TRUE(second->GetSharedMaterialData().Has(SharedMaterialData::kStateHashesStale));
    second->SetPass(0, global, 0);
    EXPECT_NE(second->GetSharedMaterialData().shadowCasterHash, hash);

    // Back at the declared default the hash must be the first one again. It therefore depends on
    // the values alone and not on how many writes led to them.
    second->SetColor(Name("_SCOffset"), ColorRGBAf(1, 2, 3, 4));
    second->SetPass(0, global, 0);
    EXPECT_EQ(second->GetSharedMaterialData().shadowCasterHash, hash) << "the same values again";

    Material* withoutCaster = MakeMaterial(MakeShader(kMaterialShader));
    withoutCaster->SetPass(0, global, 0);
    EXPECT_EQ(withoutCaster->GetSharedMaterialData().shadowCasterHash, 0);
}

TEST_F(MaterialTest, SetShaderTakesTheShadersQueueAsItsOwn)
{
    Shader* shader = MakeShader(kMaterialShader);
    Material* material = MakeMaterial(shader);
    EXPECT_EQ(material->GetCustomRenderQueue(), 3000);
    // Changing the shader's queue behind the material shows that SetShader stored a number: the
    // material goes on answering 3000.
    shader->GetRuntimeShader()->queue = 2000;
    EXPECT_EQ(material->GetRenderQueue(), 3000);
    // -1 stands for no queue of its own. GetRenderQueue then asks the shader and gives its present
    // 2000, not the 3000 taken earlier.
    material->SetCustomRenderQueue(-1);
    EXPECT_EQ(material->GetRenderQueue(), 2000);
}

TEST_F(MaterialTest, InstancesBelongToTheirOwner)
{
    Material* shared = MakeMaterial(MakeShader(kMaterialShader));
    shared->SetName("Shared");
    // Only the identity of the owners counts here, so two shaders without any text will do.
    Shader* ownerA = Make<Shader>();
    Shader* ownerB = Make<Shader>();

    Material* instance = Material::GetInstantiatedMaterial(shared, *ownerA, true);
    ASSERT_NE(instance, shared);
    EXPECT_STREQ(instance->GetName(), "Shared (Instance)");
    // An instance asked for again by its own owner comes back as it is. Without this, each access
    // by the owner would make one more copy.
    EXPECT_EQ(Material::GetInstantiatedMaterial(instance, *ownerA, true), instance);
    Material* again = Material::GetInstantiatedMaterial(shared, *ownerA, true);
    EXPECT_NE(again, instance) << "the shared material gives a new instance each time";
    // For another owner an instance counts as a shared material: it is copied, and the suffix is
    // added to a name that already carries one.
    Material* further = Material::GetInstantiatedMaterial(instance, *ownerB, true);
    EXPECT_STREQ(further->GetName(), "Shared (Instance) (Instance)");
    EXPECT_EQ(further->GetColor(Name("_Color")), ColorRGBAf(1, 1, 1, 1));
    // These three were handed out by GetInstantiatedMaterial and not by Make, so the test deletes
    // them itself.
    for (Material* made : {instance, again, further})
        DeleteSingleObject(made);
}

TEST_F(MaterialTest, NoMaterialGivesAnInstanceOfTheStandardDefault)
{
    // Has to exist before a material is asked for with nullptr, as the instance made then is
    // expected to draw with this shader.
    Shader* standard =
        MakeShader("Shader \"Standard\" { SubShader { Pass { " + Programs("standard") + "} } }");
    Shader* owner = Make<Shader>();
    Material* instance = Material::GetInstantiatedMaterial(nullptr, *owner, true);
    ASSERT_NE(instance, nullptr);
    EXPECT_STREQ(instance->GetName(), "Standard (Instance)");
    EXPECT_EQ(instance->GetShader(), standard);
    EXPECT_EQ(Material::GetStandardDefaultMaterial()->GetHideFlags(), 61u);
    DeleteSingleObject(instance);
    // The call above made two objects, the instance and the default material it was copied from.
    // The second goes as well, so that later tests do not meet a default built over this test's
    // shader.
    DeleteSingleObject(Material::GetStandardDefaultMaterial());
}

TEST_F(MaterialTest, CopyKeepsQueueAndKeywordsWithItsOwnSharedData)
{
    Material* source = MakeMaterial(MakeShader(kMaterialShader));
    source->SetCustomRenderQueue(2100);
    source->SetShaderKeywords("FOG_LINEAR");
    Material* copy = Material::CreateCopy(*source, 0);
    EXPECT_EQ(copy->GetCustomRenderQueue(), 2100);
    EXPECT_EQ(copy->GetShaderKeywords(), "FOG_LINEAR");
    // The keyword string and the set of enabled keywords are separate data. A copy that took over
    // only the string would read back right and still choose the wrong program.
    EXPECT_TRUE(copy->GetSharedMaterialData().keywords.IsEnabled(ShaderKeywords::GetIndex("FOG_LINEAR")));
    // The addresses must differ, otherwise a write to the copy could reach the source.
    EXPECT_NE(&copy->GetSharedMaterialData(), &source->GetSharedMaterialData());
    DeleteSingleObject(copy);
}

TEST_F(MaterialTest, AHundredThousandSavedValuesBuildInLinearTime)
{
    // No clock is read. A build that searched the saved values for each property would need about
    // 100000 x 50000 = 5 billion steps, and the test would stand out by how long it runs.
    std::string text = "Shader \"Many\" { Properties {\n";
    for (int index = 0; index < 100000; ++index)
        text += "_M" + std::to_string(index) + " (\"m\", Float) = 1\n";
    text += "} SubShader { Pass { " + Programs("many") + "} } }";
    Shader* shader = MakeShader(text);
    Material* material = Make<Material>();
    for (int index = 0; index < 100000; index += 2)
        material->GetSavedProperties().m_Floats[Name(("_M" + std::to_string(index)).c_str())] = 2.0f;
    material->SetShader(shader);
    // Even indices were saved as 2, odd ones keep the default 1. The last of each kind is checked,
    // so the overlay has to hold up to the end of the list.
    EXPECT_EQ(material->GetFloat(Name("_M99998")), 2.0f);
    EXPECT_EQ(material->GetFloat(Name("_M99999")), 1.0f);
}

// A stored material with no shader, keywords or values, and the given tags.
dynamic_array<uint8_t> StoredMaterialWithTags(const std::vector<std::pair<std::string, std::string>>& tags)
{
    dynamic_array<uint8_t> bytes;
    // Four bytes, lowest first: 5 becomes 05 00 00 00 and -1 becomes FF FF FF FF.
    auto word = [&](int32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    // A string is its length, its bytes and then zeros up to a multiple of four. "Tagged" takes 4
    // + 6 = 10 bytes and is filled up to 12, while an empty string is the length word alone.
    auto text = [&](const std::string& value)
    {
        word(static_cast<int32_t>(value.size()));
        for (char c : value)
            bytes.push_back(static_cast<uint8_t>(c));
        // The padding is counted from the start of the whole buffer. That equals padding the
        // string itself, because each field before it ended on a multiple of four.
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
    };
    text("Tagged");
    for (int value : {0, 0, 0}) // the shader reference: file id, 64-bit path id
        word(value);
    text("");
    word(5);
    word(-1);
    word(static_cast<int32_t>(tags.size()));
    // The pairs are written in the order given. A caller who wants the order of a stored file has
    // to pass them sorted.
    for (const auto& [key, value] : tags)
    {
        text(key);
        text(value);
    }
    // One zero count for each of the saved maps: textures, floats and colours.
    for (int map = 0; map < 3; ++map)
        word(0);
    return bytes;
}

TEST_F(MaterialTest, TagKeysDifferingInCaseLeaveTheLaterSortedValue)
{
    Material* material = Make<Material>();
    // In byte order "RENDERTYPE" sorts before "RenderType", as 'E' comes before 'e'. Both keys
    // mean one tag, so the entry read later, "Second", replaces "First".
    ReadObjectFromVector(*material,
                         StoredMaterialWithTags({{"RENDERTYPE", "First"}, {"RenderType", "Second"}}));
    EXPECT_EQ(material->GetTag(GetShaderTagID("rendertype")), GetShaderTagID("Second"));
    // A tag the material lacks gives -1, which cannot be mistaken for the id of a value.
    EXPECT_EQ(material->GetTag(GetShaderTagID("Queue")), -1);
    EXPECT_STREQ(material->GetName(), "Tagged");
}

TEST_F(MaterialTest, ReadingKeepsTheFirstOfRepeatedNames)
{
    Material* material = MakeMaterial(MakeShader(kMaterialShader));
    dynamic_array<uint8_t> bytes = Write(*material);

    // The colour map is the last field: append a second "_Color" to it.
    const std::string text(bytes.begin(), bytes.end());
    // If the last "_Color" began at byte 200, its length would sit at 196 and the map's count at
    // 192.
    const size_t colors = text.rfind("_Color") - 8; // count, then the name's length
    int32_t count = 0;
    std::memcpy(&count, bytes.data() + colors, 4);
    // Also guards the offset worked out above: a wrong position would hardly hold a 1, and the
    // patching below would then damage some other field.
    ASSERT_EQ(count, 1);
    const size_t entry = colors + 4;
    dynamic_array<uint8_t> repeated;
    for (uint8_t byte : bytes)
        repeated.push_back(byte);
    // The name (length 6, padded to 8), then another colour.
    for (size_t i = entry; i < entry + 12; ++i)
        repeated.push_back(bytes[i]);
    // Has to differ from the white of the first entry, or the final check could not tell which of
    // the two was kept.
    const float otherColor[4] = {0.25f, 0.25f, 0.25f, 1};
    const uint8_t* colorBytes = reinterpret_cast<const uint8_t*>(otherColor);
    for (size_t i = 0; i < sizeof(otherColor); ++i)
        repeated.push_back(colorBytes[i]);
    // Without the raised count the reader would stop after the first entry, and the added one
    // would never be looked at.
    count = 2;
    std::memcpy(repeated.data() + colors, &count, 4);

    Material* copy = Make<Material>();
    ReadObjectFromVector(*copy, repeated);
    EXPECT_EQ(copy->GetSavedProperties().m_Colors.at(Name("_Color")), ColorRGBAf(1, 1, 1, 1));
}
} // namespace

// A scene file can hold a material before the shader it names: the material
// wakes while the shader is not there yet, and must still draw with its own
// values over that shader's defaults, not the error shader's empty sheet.
TEST_F(MaterialTest, AMaterialWakingBeforeItsShaderTakesThatShadersDefaultsAndItsOwnValues)
{
    InstallErrorShader("Shader \"Hidden/Error\" { SubShader { Pass { " + Programs("error") + "} } }");
    Shader* original = MakeShader(kMaterialShader);
    Material* written = Make<Material>();
    written->GetSavedProperties().m_Colors[Name("_Color")] = ColorRGBAf(1, 0, 0, 1);
    written->SetShader(original);
    const dynamic_array<uint8_t> bytes = Write(*written);
    // Taken before the shader is deleted. The written bytes name the shader by this id, so the
    // later shader must be produced under the same one for the reference to find it.
    const int32_t shaderID = original->GetInstanceID();
    DeleteSingleObject(original);

    Material* loaded = Make<Material>();
    ReadObjectFromVector(*loaded, bytes);
    // No object has the referenced id at this moment, so the material wakes without its shader.
    loaded->AwakeFromLoad(kDidLoadFromDisk);
    Object* later = Object::Produce(ClassID::Shader, shaderID, kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(later, nullptr);
    // Nothing is called on the material from here to the checks. It has to take up the shader's
    // defaults and its own red by itself.
    static_cast<Shader*>(later)->SetScriptText(kMaterialShader);

    EXPECT_EQ(loaded->GetColor(Name("_Color")), ColorRGBAf(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(loaded->GetFloat(Name("_Glossiness")), 0.5f) << "the shader's default";
    DeleteSingleObject(later);
}

TEST_F(MaterialTest, DrawingFollowsTheShaderTheReferenceNamesNow)
{
    const std::string error = "Shader \"Hidden/Error\" { SubShader { Pass { " + Programs("error") + "} } }";
    Shader* errorShader = InstallErrorShader(error);
    // SetPass returns the address of the channels of the vertex program it set. Each shader has
    // its own, so the pointer tells which shader really drew.
    auto channelsOf = [](Shader* shader)
    {
        const Shaderform::Pass& pass = *shader->GetRuntimeShader()->subShaders[0]->passes[0];
        return &pass.state.programs[Shaderform::kVertexStage]->subPrograms[0]->channels;
    };
    Shader* first = MakeShader("Shader \"First\" { SubShader { Pass { " + Programs("first") + "} } }");
    Shader* second = MakeShader("Shader \"Second\" { SubShader { Pass { " + Programs("second") + "} } }");
    Material* material = MakeMaterial(first);
    GlobalShaderState& global = GetGlobalShaderState();
    EXPECT_EQ(material->SetPass(0, global, 0), channelsOf(first));

    material->SetShader(second);
    EXPECT_EQ(material->SetPass(0, global, 0), channelsOf(second));

    // The shader goes: the error shader draws, never what was freed.
    DeleteSingleObject(second);
    // Asked twice: the first call has to notice that the shader is gone, the second runs on
    // whatever the first one left remembered. channelsOf(second) can no longer be used, as it
    // would read the deleted shader.
    EXPECT_EQ(material->SetPass(0, global, 0), channelsOf(errorShader));
    EXPECT_EQ(material->SetPass(0, global, 0), channelsOf(errorShader));
}

namespace
{
// A pass whose vertex stage reads the colour and the float, or under
// VALUES_FLOAT_ONLY the float alone; the other shader reads the colour.
const std::string kValuesShader =
    "Shader \"Test/Values\" { Properties { _Color (\"Color\", Color) = (1, 1, 1, 1)"
    " _Glossiness (\"Gloss\", Float) = 0.5 } SubShader { Pass {"
    " Program \"vp\" { SubProgram \"gles3 \" { \"values-vp\" Vector 0 [_Color] Float 4 [_Glossiness] }"
    " SubProgram \"gles3 \" { Keywords { \"VALUES_FLOAT_ONLY\" } \"values-float-vp\" Float 0 [_Glossiness] }"
    " }"
    " Program \"fp\" { SubProgram \"gles3 \" { \"values-fp\" Float 0 [_Glossiness] } } } } }";
// _Color sits at position 0 in both shaders, but this block ends after 4 floats where the other
// has 5. A block kept from the wrong shader shows by its length as well as by its values.
const std::string kOtherValuesShader =
    "Shader \"Test/OtherValues\" { Properties { _Color (\"Color\", Color) = (0, 1, 0, 1) } SubShader { Pass {"
    " Program \"vp\" { SubProgram \"gles3 \" { \"other-vp\" Vector 0 [_Color] } }"
    " Program \"fp\" { SubProgram \"gles3 \" { \"other-fp\" } } } } }";
} // namespace

TEST_F(MaterialTest, DrawsHandWhatTheMaterialHoldsAfterEveryKindOfChange)
{
    Shader* shader = MakeShader(kValuesShader);
    Shader* other = MakeShader(kOtherValuesShader);
    Material* material = MakeMaterial(shader);
    GlobalShaderState& global = GetGlobalShaderState();
    const FastPropertyName color = Name("_Color"), gloss = Name("_Glossiness");
    // What the vertex stage reads, from what the material says it holds.
    auto expected = [&](Material& drawn, bool floatOnly)
    {
        // The numbers follow the positions in the shader text: with the defaults, {1, 1, 1, 1,
        // 0.5} for the full program and {0.5} under the keyword.
        const ColorRGBAf c = drawn.GetColor(color);
        // The other shader has a single vertex program, so the keyword makes no difference and
        // floatOnly is not looked at.
        if (drawn.GetShader() == other)
            return std::vector<float>{c.r, c.g, c.b, c.a};
        const float g = drawn.GetFloat(gloss);
        return floatOnly ? std::vector<float>{g} : std::vector<float>{c.r, c.g, c.b, c.a, g};
    };
    // A remembered choice gathers at its second draw: the third on may hand
    // a block kept from before the change.
    auto expectDraws = [&](Material& drawn, bool floatOnly, const char* what)
    {
        for (int draw = 0; draw < 3; ++draw)
        {
            // A failed ASSERT leaves only this lambda, so the test goes on with the next change.
            // The text in what then names the step that failed.
            ASSERT_NE(drawn.SetPass(0, global, 0), nullptr) << what;
            EXPECT_EQ(m_Device.stageValues[Shaderform::kVertexStage], expected(drawn, floatOnly))
                << what << ", draw " << draw;
        }
    };
    expectDraws(*material, false, "the shader's defaults");
    material->SetColor(color, ColorRGBAf(0.25f, 0.5f, 0.75f, 1));
    expectDraws(*material, false, "a colour");
    // Writes alpha alone: the colour becomes (0.25, 0.5, 0.75, 0.5), and the three other
    // components must stay.
    material->SetColorComponent(color, 3, 0.5f);
    expectDraws(*material, false, "a colour's component");
    material->SetFloat(gloss, 0.125f);
    expectDraws(*material, false, "a float");
    // Selects the other vertex program, so the block shrinks from five floats to one although no
    // value has changed.
    material->SetShaderKeywords("VALUES_FLOAT_ONLY");
    expectDraws(*material, true, "a keyword of the material");
    material->SetFloat(gloss, 0.375f);
    expectDraws(*material, true, "a float under the keyword");
    material->SetShaderKeywords("");
    expectDraws(*material, false, "the keyword gone");
    // The expectation is asked of the material itself. This checks that drawing agrees with the
    // getters after a switch, not which values live through it.
    material->SetShader(other);
    expectDraws(*material, false, "another shader");
    material->SetShader(shader);
    expectDraws(*material, false, "the first shader again");

    // Render code holds the shared data while the material writes; a copy
    // writes its own.
    SharedMaterialData* held = material->AcquireSharedMaterialData();
    Material* copy = Material::CreateCopy(*material, 0);
    expectDraws(*copy, false, "a copy");
    // The data is held, so this write moves the material to a new sheet. A block kept for the old
    // one would still carry the earlier float.
    material->SetFloat(gloss, 0.625f);
    copy->SetColor(color, ColorRGBAf(1, 0, 0, 1));
    expectDraws(*material, false, "written while held");
    expectDraws(*copy, false, "the copy written");
    // The material is drawn again after its copy, over the same shader and pass, to show that
    // nothing remembered for the copy is handed to it.
    expectDraws(*material, false, "the material after its copy");
    held->Release(kMemMaterial);
    DeleteSingleObject(copy);
}
