#pragma once

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/RenderNodeQueue.h"

#include <cstdint>
#include <vector>

// A renderer without a component or a mesh: it lists the materials it was
// given (instance ids), answers the queries the passes make and records each
// draw it is asked for, with its own name so orders can be told apart.
class RecordingRenderer : public BaseRenderer
{
public:
    struct Draw
    {
        int id;
        int32_t subMesh;

        friend bool operator==(const Draw&, const Draw&) = default;
    };

    RecordingRenderer(int id, std::vector<Draw>& draws, std::vector<int32_t> materials)
        : BaseRenderer(1), m_Id(id), m_Draws(draws), m_Materials(std::move(materials))
    {
    }

    void Render(int32_t subMesh, const BindingSlotSet&) override { m_Draws.push_back({m_Id, subMesh}); }
    int32_t AddAsRenderNode(RenderNodeQueue& queue, int32_t sourceData, int32_t callbackData,
                            int32_t tag) override
    {
        ++nodesAdded;
        return BaseRenderer::AddAsRenderNode(queue, sourceData, callbackData, tag);
    }
    int32_t GetLayer() const override { return 0; }
    int32_t GetMaterialCount() const override { return static_cast<int32_t>(m_Materials.size()); }
    int32_t GetMaterial(int32_t index) const override { return m_Materials[static_cast<size_t>(index)]; }
    void UpdateTransformInfo() override {}
    void SetCastShadows(uint8_t mode) { m_CastShadows = mode; }

    int nodesAdded = 0;

private:
    int m_Id;
    std::vector<Draw>& m_Draws;
    std::vector<int32_t> m_Materials;
};
