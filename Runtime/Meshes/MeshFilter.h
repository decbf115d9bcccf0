#pragma once

#include "Runtime/BaseClasses/Component.h"

class Mesh;

// Says which mesh its game object shows, and hands it to the game object's
// MeshRenderer whenever it changes, when loaded and when a component is added.
class MeshFilter : public Component
{
    ORVEX_DECLARE_CLASS(MeshFilter, Component, ClassID::MeshFilter, false)
    ORVEX_DECLARE_SERIALIZE(MeshFilter)
public:
    MeshFilter(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

    static void InitializeClass();
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    void SetSharedMesh(int32_t meshInstanceID);
    Mesh* GetSharedMesh() const;
    int32_t GetSharedMeshID() const { return m_Mesh; }
    // The filter's own copy of its mesh, made on first use.
    Mesh* GetInstantiatedMesh();
    void SetInstantiatedMesh(Mesh* mesh);
    void AssignMeshToRenderer();

private:
    void OnDidAddComponent(MessageData&) { AssignMeshToRenderer(); }

    int32_t m_Mesh = 0;
};
