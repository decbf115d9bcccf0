// A procedural material or texture (the first input byte picks which) as a
// file would hold it, in arbitrary bytes read against the class's own layout
// by the safe reader, then awoken: the texture uploads its baked pixels or
// the placeholder and is read back, the material binds and has every input
// set to values of the input. Nothing may crash or read out of bounds (baked
// pixels shorter than their description above all).
#include "FuzzSupport.h"
#include "FuzzTextureWorld.h"

#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/Procedural/ProceduralClassList.h"
#include "Runtime/Textures/Procedural/ProceduralMaterial.h"
#include "Runtime/Textures/Procedural/ProceduralTexture.h"

namespace
{
struct ProceduralWorld : fuzz::TextureWorld
{
    ProceduralWorld()
    {
        RegisterShaderClasses();
        RegisterProceduralClasses();
        BuildClassDerivationMatrix();
    }
};

const TypeTree& TreeOf(int32_t classID)
{
    static std::map<int32_t, TypeTree> trees;
    auto found = trees.find(classID);
    if (found == trees.end())
    {
        Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
        GenerateTypeTree(*object, trees[classID], 0);
        DeleteObjectUnderLock(object);
        found = trees.find(classID);
    }
    return found->second;
}

void Read(Object& object, const char* typeName, const uint8_t* data, size_t size)
{
    dynamic_array<uint8_t> bytes;
    bytes.assign(data, data + size);
    SafeReadTransfer transfer;
    CachedReader& reader =
        transfer.SetupForReading(TreeOf(object.GetClassID()).Root(), 0, bytes.size(), 0, kMemTempAlloc);
    MemoryCacheReader provider(bytes);
    reader.InitRead(provider, 0, bytes.size());
    if (transfer.BeginTransfer("Base", typeName, nullptr, true) != SafeReadTransfer::kNotFound)
    {
        object.Transfer(transfer);
        transfer.EndTransfer();
    }
    reader.End();
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    static ProceduralWorld world;
    fuzz::InputBytes input(data, size);
    const bool material = (input.TakeByte() & 1) != 0;
    const uint8_t* rest = input.Rest();
    const size_t restSize = input.RestSize();
    if (!material)
    {
        auto* texture = static_cast<ProceduralTexture*>(
            Object::Produce(ClassID::ProceduralTexture, 0, kMemBaseObject, kCreateObjectDefault));
        Read(*texture, "ProceduralTexture", rest, restSize);
        texture->AwakeFromLoad(kDidLoadFromDisk);
        Image image(4, 4, kTexFormatRGBA32);
        texture->CopyToImage(image, 0, false, 0);
        texture->ReloadToDevice();
        DeleteObjectUnderLock(texture);
        return 0;
    }
    auto* procedural = static_cast<ProceduralMaterial*>(
        Object::Produce(ClassID::ProceduralMaterial, 0, kMemBaseObject, kCreateObjectDefault));
    Read(*procedural, "ProceduralMaterial", rest, restSize);
    procedural->AwakeFromLoad(kDidLoadFromDisk);
    fuzz::InputBytes values(rest, restSize);
    for (SubstanceInput& substanceInput : procedural->GetData().inputs)
    {
        float value[4];
        for (float& component : value)
        {
            const uint32_t bits = values.TakeU32();
            std::memcpy(&component, &bits, sizeof(component));
        }
        procedural->SetInputValue(&substanceInput, value);
    }
    procedural->UpdateAnimation(static_cast<float>(values.TakeByte()));
    DeleteObjectUnderLock(procedural);
    return 0;
}
