#pragma once

#include "Runtime/Camera/BatchDrawItem.h"
#include "Runtime/Serialize/BuiltinPropertyNames.h"
#include "Runtime/Serialize/FastPropertyName.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class BaseRenderer;
class GfxDevice;
class RenderNodeQueue;
class ShaderPropertySheet;
struct BindingSlotSet;
struct VisibleNode;

// What a batcher works in: the per-draw property sheet and the pending draws.
// A loop that runs every frame keeps one and lends it to each run's batcher,
// so a frame refills the memory an earlier one grew instead of allocating it
// again. One batcher uses it at a time.
class BatchRendererStorage
{
public:
    BatchRendererStorage();
    ~BatchRendererStorage();
    BatchRendererStorage(const BatchRendererStorage&) = delete;
    BatchRendererStorage& operator=(const BatchRendererStorage&) = delete;

    ShaderPropertySheet& Properties() { return *m_Properties; }
    std::vector<BatchDrawItem>& Pending() { return m_Pending; }

private:
    ShaderPropertySheet* m_Properties;
    std::vector<BatchDrawItem> m_Pending;
};

// The draw batcher of the render loops: consecutive draws with the same pass
// and the same kind of renderer are held back and reach the renderer's
// multi-draw together. Per-draw shader values go into its property sheet and
// reach the device before the next draw. It must be flushed before anything
// the pending draws depend on changes.
class BatchRenderer
{
public:
    // The owner value is kept for the caller (which loop made the batcher).
    explicit BatchRenderer(int32_t owner);
    // Works in the borrowed storage, which must outlive the batcher; it is
    // handed back empty, its memory kept.
    BatchRenderer(int32_t owner, BatchRendererStorage& borrowed);
    ~BatchRenderer();
    BatchRenderer(const BatchRenderer&) = delete;
    BatchRenderer& operator=(const BatchRenderer&) = delete;

    // `pass` is the applied pass's channel assignment; draws of the same pass
    // may batch.
    void Add(BaseRenderer& renderer, const VisibleNode& node, int32_t subMesh, const BindingSlotSet& pass);
    void RenderNow(BaseRenderer& renderer, const VisibleNode& node, int32_t subMesh,
                   const BindingSlotSet& pass);
    // The same for nodes of the render-node queue set below.
    void AddNode(uint32_t nodeIndex, int32_t subMesh, const BindingSlotSet& pass);
    void RenderNodeNow(uint32_t nodeIndex, int32_t subMesh, const BindingSlotSet& pass);
    void Flush();
    // Hands the per-draw values to the device and empties the sheet.
    void ApplyProperties();
    // A built-in vector of the device changed for the next draw: unless a
    // pass is applied first (which reads every built-in it needs from the
    // device), its value goes to the bound programs with the sheet.
    void NoteBuiltinVectorChanged(FastPropertyName id);
    // A pass was applied after the built-ins changed: it took their values.
    void PassApplied() { m_ChangedBuiltinCount = 0; }

    ShaderPropertySheet& GetProperties() { return *m_Properties; }
    void SetRenderNodeQueue(const RenderNodeQueue* queue) { m_NodeQueue = queue; }
    // False forbids merging small meshes into one draw.
    void SetMultiDraw(bool enabled) { m_MultiDraw = enabled; }
    int32_t GetOwner() const { return m_Owner; }

private:
    void Begin(const BindingSlotSet& pass, int32_t batchKey, bool mayBatch);
    void DrawNodeAlone(uint32_t nodeIndex, int32_t subMesh, const BindingSlotSet& pass);

    // Held in place when nothing is borrowed: a run of its own takes no
    // more from the heap than the sheet and the draw list.
    std::optional<BatchRendererStorage> m_OwnStorage;
    ShaderPropertySheet* m_Properties;
    GfxDevice& m_Device;
    std::vector<BatchDrawItem>& m_Pending;
    const BindingSlotSet* m_Pass = nullptr;
    int32_t m_BatchKey = -1;
    bool m_MultiDraw = true;
    int32_t m_Owner;
    const RenderNodeQueue* m_NodeQueue = nullptr;
    // The built-in vectors changed since a pass was last applied: none twice,
    // so room for every one.
    std::array<FastPropertyName, kBuiltinVectorCount> m_ChangedBuiltins;
    size_t m_ChangedBuiltinCount = 0;
};
