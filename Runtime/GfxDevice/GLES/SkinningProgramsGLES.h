#pragma once

#include "Runtime/GfxDevice/GLES/GLHeaders.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

class DrawBufferGLES;
class GLApi;
class SkinPoseBufferGLES;

// The vertex shader that skins one layout (GPUSkinChannelFlags, bones per
// vertex) with `boneCount` matrices from the method of `methodKind`
// (SkinMatrixMethodGLES::Kind), and the shared fragment shader.
std::string SkinningVertexShaderSource(int apiLevel, uint32_t channelFlags, int bonesPerVertex,
                                       int methodKind, int boneCount);
std::string SkinningFragmentShaderSource(int apiLevel);

// The transform-feedback skinning programs, one per layout, bones per
// vertex, method and bone count, and the skins queued for them. Skins run
// sorted by program, so that a frame of similar meshes switches program
// once per kind.
class SkinningProgramsGLES
{
public:
    explicit SkinningProgramsGLES(GLApi& api) : m_Api(api) {}
    ~SkinningProgramsGLES() { Release(); }
    SkinningProgramsGLES(const SkinningProgramsGLES&) = delete;
    SkinningProgramsGLES& operator=(const SkinningProgramsGLES&) = delete;

    struct Job
    {
        GLuint source;
        int sourceStride;
        DrawBufferGLES* destination;
        SkinPoseBufferGLES* pose;
        GLuint weights;
        int vertexCount;
        int bonesPerVertex;
        uint32_t channelFlags;
    };
    // False, with the failure logged and nothing queued, when the job's
    // program cannot be built; the next call tries again.
    bool Queue(const Job& job);
    // Every queued skin, then the queue is empty.
    void RunQueued();
    // Whether a queued skin reads `pose`, or reads or writes `buffer` (a
    // vertex buffer, or the GL buffer `name` behind it): those must not
    // change or go before the queue has run.
    bool QueuedSkinUses(const SkinPoseBufferGLES* pose) const;
    bool QueuedSkinUses(const DrawBufferGLES* buffer, GLuint name) const;
    // Deletes every program and shader (the device's end or context loss).
    void Release();

    size_t GetProgramCount() const { return m_Programs.size(); }
    size_t GetQueuedCount() const { return m_Queued.size(); }

private:
    struct Program
    {
        GLuint program;
        GLuint vertexShader;
        GLint matrices; // uniform location or block index
    };
    const Program* FindOrBuild(const Job& job, int methodKind);
    bool BuildFragmentShader();
    void Run(const Program& program, const Job& job);

    GLApi& m_Api;
    GLuint m_FragmentShader = 0;
    std::map<uint64_t, Program> m_Programs;
    std::multimap<GLuint, std::pair<const Program*, Job>> m_Queued;
    bool m_UsedUniformBuffer = false;
    uint32_t m_AnnouncedKinds = 0; // bits of the matrix methods the log has named
};
