/*
 * Turns particles into vertices and indices in memory supplied by the device. A record comes from
 * one of the two Create functions, and RunParticleGeometryJob chooses from its contents between
 * the shared index pattern, mesh particles and quads, then frees it. Both particle paths check
 * their output memory, complete the camera parameters, then sort and shade, since the sort reads
 * those parameters and shading must see the final order.
 */
#include "Runtime/Particles/Rendering/ParticleGeometryJob.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Particles/Modules/ColorBySpeedModule.h"
#include "Runtime/Particles/Modules/ColorModule.h"
#include "Runtime/Particles/Modules/SizeBySpeedModule.h"
#include "Runtime/Particles/Modules/SizeModule.h"
#include "Runtime/Particles/Modules/UVModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/Rendering/ParticleQuadGeometry.h"
#include "Runtime/Particles/Rendering/ParticleSort.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{

// Lets SortParticles reorder the system's own buffer without knowing its type.
void SwapParticles(void* buffer, size_t i, size_t j)
{
    static_cast<ParticleBuffer*>(buffer)->Swap(i, j);
}

template <typename Module>
bool IsOn(const Module* module)
{
    return module != nullptr && module->GetEnabled();
}

// With no values or just one the loop body never runs, so the result is true and an empty array is
// not read.
bool AllSame(const float* values, size_t count)
{
    for (size_t i = 1; i < count; ++i)
        if (values[i] != values[0])
            return false;
    return true;
}

// Needs both the modules' promise and equal stored angles. The flag is tested first to spare the
// scans, and the X and Y angles are compared only when the buffer uses 3D rotation.
bool ParticlesShareRotation(const ParticleGeometryJob& job)
{
    const ParticleBuffer& p = *job.particles;
    if (!job.modules.rotationFixed || !AllSame(p.rotation.data(), p.Count()))
        return false;
    return !p.Uses3DRotation() ||
           (AllSame(p.rotationX.data(), p.Count()) && AllSame(p.rotationY.data(), p.Count()));
}

void WriteSharedQuadIndices(const ParticleGeometryJob& job)
{
    uint16_t* out = static_cast<uint16_t*>(job.outputs.data[1]);
    // A negative size becomes 0 here instead of a huge unsigned number. Sizes count indices, and
    // only whole quads are written: with 600 wanted and 100 available, 100 / 6 gives 16 quads, or
    // 96 indices.
    const uint32_t available = static_cast<uint32_t>(std::max(job.outputs.size[1], 0));
    const uint32_t quads = std::min(job.sharedIndexCount, available) / 6;
    for (uint32_t q = 0; q < quads; ++q, out += 6)
    {
        // Quad 2 starts at vertex 8 and yields 8, 9, 10 and 8, 10, 11. Sixteen bits reach as far
        // as quad 16383, whose last vertex is 65535.
        const uint16_t v = static_cast<uint16_t>(4 * q);
        out[0] = v;
        out[1] = static_cast<uint16_t>(v + 1);
        out[2] = static_cast<uint16_t>(v + 2);
        out[3] = v;
        out[4] = static_cast<uint16_t>(v + 2);
        out[5] = static_cast<uint16_t>(v + 3);
    }
}

void WriteQuads(ParticleGeometryJob& job)
{
    const size_t count = job.particles->Count();
    // This size counts vertices, four to a particle, so 10 particles need room for 40. With less,
    // nothing is written.
    if (job.outputs.data[0] == nullptr || static_cast<size_t>(std::max(job.outputs.size[0], 0)) < 4 * count)
        return;
    CompleteParticleRenderParams(job.params, job.settings, job.arrays.sheetPosition != nullptr);
    SortAndShadeParticles(job);
    job.params.sameRotation = ParticlesShareRotation(job);
    GenerateParticleQuads(job.params, job.settings, MakeParticleGeometrySource(*job.particles), job.arrays,
                          static_cast<ParticleVertex*>(job.outputs.data[0]));
}

void WriteMeshes(ParticleGeometryJob& job)
{
    if (job.outputs.data[0] == nullptr || job.outputs.data[1] == nullptr)
        return;
    CompleteParticleRenderParams(job.params, job.settings, job.arrays.sheetPosition != nullptr);
    SortAndShadeParticles(job);
    const ParticleMeshSections written =
        WriteMeshParticles(job.mesh, job.params, job.settings, *job.particles, job.arrays,
                           static_cast<uint8_t*>(job.outputs.data[0]), uint32_t(std::max(job.outputs.size[0], 0)),
                           static_cast<uint16_t*>(job.outputs.data[1]), uint32_t(std::max(job.outputs.size[1], 0)));
    // After the early return above, the renderer's sections keep their earlier values.
    if (job.writtenSections != nullptr)
        *job.writtenSections = written;
}

void Destroy(ParticleGeometryJob* job)
{
    ReleaseParticleMeshSetup(job->mesh);
    // The colour pointer is the start of the block that also holds sizes and sheet positions, so
    // this one free releases all three.
    if (job->arrays.color != nullptr)
        ORVEX_FREE(kMemTempJobAlloc, job->arrays.color);
    job->~ParticleGeometryJob();
    ORVEX_FREE(kMemTempJobAlloc, job);
}

ParticleGeometryJob* NewJob()
{
    void* memory = ORVEX_MALLOC_ALIGNED(kMemTempJobAlloc, sizeof(ParticleGeometryJob), 16);
    return new (memory) ParticleGeometryJob();
}

} // namespace

ParticleGeometryJob* CreateParticleGeometryJob(ParticleBuffer& particles, bool withSheet)
{
    ParticleGeometryJob* job = NewJob();
    job->particles = &particles;
    // The arrays are sized by the count at this moment, but the job later copies as many entries
    // as the buffer then holds, so the buffer must not grow in between.
    const size_t count = particles.Count();
    // Colours, sizes and sheet positions in one block of 4 bytes each.
    const size_t arrays = withSheet ? 3 : 2;
    // With 10 particles and a sheet, colours start at byte 0, sizes at 40 and sheet positions at
    // 80, 120 bytes in all. An empty system still requests a block of non-zero size.
    unsigned char* block =
        static_cast<unsigned char*>(ORVEX_MALLOC_ALIGNED(kMemTempJobAlloc, std::max<size_t>(count, 1) * 4 * arrays, 16));
    job->arrays.color = reinterpret_cast<ColorRGBA32*>(block);
    job->arrays.size = reinterpret_cast<float*>(block + 4 * count);
    job->arrays.sheetPosition = withSheet ? reinterpret_cast<float*>(block + 8 * count) : nullptr;
    job->arrays.count = count;
    return job;
}

ParticleGeometryJob* CreateSharedQuadIndexJob(uint32_t quadCount)
{
    ParticleGeometryJob* job = NewJob();
    // The particles pointer stays null, which is how RunParticleGeometryJob recognises this
    // record.
    job->sharedIndexCount = 6 * quadCount;
    return job;
}

ParticleGeometrySource MakeParticleGeometrySource(const ParticleBuffer& particles)
{
    // These point into the buffer and are not copies, so they go stale if its arrays are
    // reallocated.
    ParticleGeometrySource source;
    source.position = particles.position.data();
    source.velocity = particles.velocity.data();
    source.animatedVelocity = particles.animatedVelocity.data();
    source.rotation = particles.rotation.data();
    if (particles.Uses3DRotation())
    {
        source.rotationX = particles.rotationX.data();
        source.rotationY = particles.rotationY.data();
    }
    source.count = particles.Count();
    return source;
}

void SortAndShadeParticles(ParticleGeometryJob& job)
{
    ParticleBuffer& p = *job.particles;
    const size_t count = p.Count();
    // Sorting moves the particles themselves, so it has to come before the copies below; entry i
    // of each array then belongs to particle i.
    if (job.settings.sortMode != kParticleSortNone)
    {
        const ParticleSortPlane plane = MakeParticleSortPlane(job.params.particleToCamera, job.params.cameraToWorld);
        SortParticles(static_cast<ParticleSortMode>(job.settings.sortMode), plane,
                      {p.position.data(), p.lifetimePercent.data(), count}, &SwapParticles, &p);
    }
    ParticleRenderArrays& arrays = job.arrays;
    // Modules are handed these copies to change, so render-time colours and sizes do not build up
    // in the buffer from one frame to the next.
    std::copy(p.color.begin(), p.color.end(), arrays.color);
    std::copy(p.size.begin(), p.size.end(), arrays.size);
    const ParticleRenderModules& m = job.modules;
    if (IsOn(m.color))
        m.color->Update(p, arrays.color, 0, count);
    // Receives the colours the module before it left, so the order of the two matters; the size
    // modules are chained the same way.
    if (IsOn(m.colorBySpeed))
        m.colorBySpeed->Update(p, arrays.color, 0, count);
    if (IsOn(m.size))
        m.size->Update(p, arrays.size, 0, count);
    if (IsOn(m.sizeBySpeed))
        m.sizeBySpeed->Update(p, arrays.size, 0, count);
    if (arrays.sheetPosition == nullptr)
        return;
    // Nothing has written the sheet array yet, so without an enabled module it is filled with 0
    // instead of keeping whatever the allocation held.
    if (IsOn(m.uv))
        m.uv->Update(p, arrays.sheetPosition, 0, count);
    else
        std::fill(arrays.sheetPosition, arrays.sheetPosition + count, 0.0f);
}

void RunParticleGeometryJob(void* userData)
{
    ParticleGeometryJob* job = static_cast<ParticleGeometryJob*>(userData);
    if (job->particles == nullptr)
    {
        if (job->outputs.data[1] != nullptr)
            WriteSharedQuadIndices(*job);
    }
    else if (job->particles->Count() > 0 && job->mesh.meshCount > 0)
        WriteMeshes(*job);
    else if (job->particles->Count() > 0)
        WriteQuads(*job);
    // Reached on every path, even when nothing was written, so a record serves one run and must
    // not be touched afterwards.
    Destroy(job);
}
