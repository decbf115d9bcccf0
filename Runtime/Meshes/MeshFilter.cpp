/*
 * Holds a mesh as an instance ID and pushes that ID to the MeshRenderer on the same game object.
 * The setter stores the ID and passes it on at once, while loading and the message for an added
 * component go through AssignMeshToRenderer, which passes it on only when the renderer holds
 * another. The mesh itself is looked up from the ID on each request, so no pointer to it is kept
 * here.
 */
#include "Runtime/Meshes/MeshFilter.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Serialize/FieldRenameTable.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

namespace
{
// Only a renderer of exactly this class receives the mesh.
MeshRenderer* ExactMeshRenderer(const GameObject* gameObject)
{
    if (gameObject == nullptr)
        return nullptr;
    return static_cast<MeshRenderer*>(gameObject->QueryComponentByExactClassID(ClassID::MeshRenderer));
}
} // namespace

void MeshFilter::InitializeClass()
{
    // Data saved with the field as m_LodMesh loads into m_Mesh.
    RegisterFieldRenameConversion("MeshFilter", "m_LodMesh", "m_Mesh");
    RegisterMessageHandler(ClassID::MeshFilter, kOnDidAddComponent,
                           &ForwardMessage<MeshFilter, &MeshFilter::OnDidAddComponent>, ClassID::Component);
}

void MeshFilter::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    AssignMeshToRenderer();
}

void MeshFilter::SetSharedMesh(int32_t meshInstanceID)
{
    m_Mesh = meshInstanceID;
    if (MeshRenderer* renderer = ExactMeshRenderer(GetGameObjectPtr()))
        renderer->SetSharedMesh(meshInstanceID);
}

Mesh* MeshFilter::GetSharedMesh() const
{
    return PPtr<Mesh>(m_Mesh).Dereference();
}

Mesh* MeshFilter::GetInstantiatedMesh()
{
    Mesh* mesh = Mesh::InstantiateForOwner(GetSharedMesh(), *this);
    // When the instantiated mesh is not the one held, its ID takes over here and in the renderer,
    // so the next call starts from it.
    if (mesh->GetInstanceID() != m_Mesh)
        SetSharedMesh(mesh->GetInstanceID());
    return mesh;
}

void MeshFilter::SetInstantiatedMesh(Mesh* mesh)
{
    SetSharedMesh(mesh != nullptr ? mesh->GetInstanceID() : 0);
}

void MeshFilter::AssignMeshToRenderer()
{
    MeshRenderer* renderer = ExactMeshRenderer(GetGameObjectPtr());
    if (renderer != nullptr && renderer->GetSharedMeshID() != m_Mesh)
        renderer->SetSharedMesh(m_Mesh);
}

template <class TransferFunction>
void MeshFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The ID travels as a PPtr so that the transfer treats it as an object reference; what a read
    // leaves there is copied back.
    PPtr<Mesh> mesh(m_Mesh);
    transfer.Transfer(mesh, "m_Mesh", kMetaSimpleEditor);
    m_Mesh = mesh.GetInstanceID();
}

ORVEX_IMPLEMENT_SERIALIZE(MeshFilter)
