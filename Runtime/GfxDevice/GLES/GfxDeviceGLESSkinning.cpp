/*
 * Skins vertices on the GPU through transform feedback, collecting requests and running them as a
 * batch. SkinOnGPU resolves the engine's buffers to GL names and queues them with the pose in
 * m_SkinningPrograms, which is created on first use. Queued entries keep pointers and GL names, so
 * updating or deleting a pose, or a call to RunSkinsQueuedOn, first runs the queue if it uses the
 * object concerned. Without transform feedback no pose buffer is made and nothing is queued.
 */
#include "Runtime/GfxDevice/GLES/DataBufferGLES.h"
#include "Runtime/GfxDevice/GLES/DrawBufferGLES.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES/SkinningMethodsGLES.h"
#include "Runtime/GfxDevice/GLES/SkinningProgramsGLES.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace
{
GLuint GLBufferOf(GfxBuffer* buffer)
{
    DataBufferGLES* data =
        buffer != nullptr ? static_cast<DrawBufferGLES*>(buffer)->GetDataBuffer() : nullptr;
    return data != nullptr ? data->GetBuffer() : 0;
}
} // namespace

GPUSkinPoseBuffer* GfxDeviceGLES::CreateGPUSkinPoseBuffer()
{
    if (!m_Caps.hasTransformFeedback)
        return nullptr;
    return new SkinPoseBufferGLES(m_Api, *m_TextureUnits);
}

// Queued skins read their pose and buffers when the batch runs: one whose
// pose or buffer is about to change or go runs first, with what it was
// queued with.
void GfxDeviceGLES::UpdateSkinPoseBuffer(GPUSkinPoseBuffer* pose, const Matrix4x4f* matrices, int count)
{
    if (pose == nullptr)
        return;
    auto* glesPose = static_cast<SkinPoseBufferGLES*>(pose);
    if (m_SkinningPrograms != nullptr && m_SkinningPrograms->QueuedSkinUses(glesPose))
        m_SkinningPrograms->RunQueued();
    glesPose->Update(matrices, count);
}

void GfxDeviceGLES::DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* pose)
{
    if (pose == nullptr)
        return;
    if (m_SkinningPrograms != nullptr &&
        m_SkinningPrograms->QueuedSkinUses(static_cast<SkinPoseBufferGLES*>(pose)))
        m_SkinningPrograms->RunQueued();
    delete pose;
}

// Both the object and its GL name are passed, because an entry holds its destination as a pointer
// but its source and weights as GL names.
void GfxDeviceGLES::RunSkinsQueuedOn(GfxBuffer* buffer)
{
    if (m_SkinningPrograms != nullptr && buffer != nullptr &&
        m_SkinningPrograms->QueuedSkinUses(static_cast<DrawBufferGLES*>(buffer), GLBufferOf(buffer)))
        m_SkinningPrograms->RunQueued();
}

void GfxDeviceGLES::SkinOnGPU(const VertexStreamSource& source, GfxBuffer* weights, GPUSkinPoseBuffer* pose,
                              GfxBuffer* destination, int vertexCount, int bonesPerVertex,
                              uint32_t channelFlags, bool runNow)
{
    if (!m_Caps.hasTransformFeedback)
        return;
    if (m_SkinningPrograms == nullptr)
        m_SkinningPrograms = std::make_unique<SkinningProgramsGLES>(m_Api);
    const GLuint sourceBuffer = GLBufferOf(source.buffer);
    const GLuint weightBuffer = GLBufferOf(weights);
    // An incomplete request is dropped without being queued; runNow still runs what earlier calls
    // queued.
    if (pose != nullptr && destination != nullptr && sourceBuffer != 0 && weightBuffer != 0 &&
        vertexCount > 0)
    {
        m_SkinningPrograms->Queue({sourceBuffer, source.stride, static_cast<DrawBufferGLES*>(destination),
                                   static_cast<SkinPoseBufferGLES*>(pose), weightBuffer, vertexCount,
                                   bonesPerVertex, channelFlags});
    }
    if (runNow)
        m_SkinningPrograms->RunQueued();
}

void GfxDeviceGLES::ReleaseSkinningShaders()
{
    if (m_SkinningPrograms != nullptr)
        m_SkinningPrograms->Release();
}
