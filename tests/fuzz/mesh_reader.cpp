// A mesh read from arbitrary bytes, as a serialized file hands them to the
// mesh: the first byte picks the byte order and whether the load finishes;
// the rest is the object's data. Every input ends in a mesh or an error.
#include "FuzzSupport.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/StreamReadTransfer.h"

namespace
{
void SetUpObjectTables()
{
    static const bool done = []
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterCameraClasses();
        RegisterMeshClasses();
        BuildClassDerivationMatrix();
        return true;
    }();
    (void)done;
}

template <class Kind>
void Read(Mesh& mesh, const dynamic_array<uint8_t>& bytes)
{
    MemoryCacheReader provider(bytes);
    Kind transfer(0, kMemBaseObject);
    transfer.GetCachedReader().InitRead(provider, 0, bytes.size());
    mesh.Transfer(transfer);
    transfer.GetCachedReader().End();
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    SetUpObjectTables();
    fuzz::InputBytes input(data, size);
    const uint8_t mode = input.TakeByte();
    dynamic_array<uint8_t> bytes;
    bytes.assign(input.Rest(), input.Rest() + input.RestSize());
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID::Mesh, 0, kMemBaseObject, kCreateObjectDefault));
    if ((mode & 1) != 0)
        Read<SwappedStreamReadTransfer>(*mesh, bytes);
    else
        Read<StreamReadTransfer>(*mesh, bytes);
    if ((mode & 2) != 0)
        mesh->AwakeFromLoad(kDidLoadFromDisk);
    std::vector<int32_t> triangles;
    mesh->GetTriangles(triangles);
    mesh->RecalculateBounds(false);
    DeleteObjectUnderLock(mesh);
    return 0;
}
