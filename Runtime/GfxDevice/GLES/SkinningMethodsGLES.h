#pragma once

#include "Runtime/GfxDevice/GLES/GLHeaders.h"
#include "Runtime/GfxDevice/GPUSkinPoseBuffer.h"

#include <memory>
#include <vector>

class DataBufferGLES;
class DataBufferPoolGLES;
class DeviceTextureUnitsGLES;
class GLApi;
class Matrix4x4f;
struct GraphicsCaps;

// How bone matrices reach the skinning shader; the kind picks the shader's
// matrix source. Every bone takes 12 floats: the first three rows of its
// matrix, row by row (the fourth row is always 0, 0, 0, 1).
class SkinMatrixMethodGLES
{
public:
    enum Kind
    {
        kUniformArray = 0,
        kUniformBuffer = 1,
        kTexture = 2,
    };

    explicit SkinMatrixMethodGLES(Kind kind) : m_Kind(kind) {}
    virtual ~SkinMatrixMethodGLES() = default;
    SkinMatrixMethodGLES(const SkinMatrixMethodGLES&) = delete;
    SkinMatrixMethodGLES& operator=(const SkinMatrixMethodGLES&) = delete;

    // Where to write `floatCount` floats; null when no room could be had.
    virtual float* BeginUpdate(int floatCount) = 0;
    virtual void EndUpdate() = 0;
    // Before the skinning draw; `location` is the uniform location or block
    // index the program was given for the matrices.
    virtual void Bind(GLint location) = 0;
    virtual void AfterDraw() = 0;
    virtual bool IsSuitable(int boneCount) const = 0;

    Kind GetKind() const { return m_Kind; }

private:
    Kind m_Kind;
};

// "uniform array", "uniform buffer" or "texture".
const char* SkinMatrixMethodName(SkinMatrixMethodGLES::Kind kind);

// The bones a uniform array of the vertex stage holds beside the skinning
// shader's own few uniforms.
int UniformArraySkinBoneLimit(const GraphicsCaps& caps);

// The first method that holds `boneCount` bones: a uniform array, then a
// uniform buffer, then a texture; null when none does.
std::unique_ptr<SkinMatrixMethodGLES> CreateSkinMatrixMethod(GLApi& api, DeviceTextureUnitsGLES& units,
                                                             int boneCount);

// One renderer's bone matrices on the OpenGL ES device.
class SkinPoseBufferGLES : public GPUSkinPoseBuffer
{
public:
    SkinPoseBufferGLES(GLApi& api, DeviceTextureUnitsGLES& units) : m_Api(api), m_Units(units) {}

    int GetBoneCount() const override { return m_BoneCount; }
    // The count is raised to a multiple of 8, so that similar meshes share
    // programs and storage; the method changes only when it cannot hold the
    // new count. The matrices past `count` are left as they were.
    void Update(const Matrix4x4f* matrices, int count);
    SkinMatrixMethodGLES* GetMethod() const { return m_Method.get(); }

private:
    GLApi& m_Api;
    DeviceTextureUnitsGLES& m_Units;
    int m_BoneCount = 0;
    std::unique_ptr<SkinMatrixMethodGLES> m_Method;
};
