#pragma once

// The record one geometry job works from, and the job itself. The main
// thread fills a record per visible system (and one for the shared quad
// indices) and hands them to the device; each job runs on a worker, reads
// only its record and its system's particle buffer, writes only the memory
// the device gave it, and frees its record. The preparation waits for every
// job before it returns, so the buffer outlives its job.

#include "Runtime/GfxDevice/GfxDeviceAsyncCommand.h"
#include "Runtime/Particles/Rendering/ParticleMeshGeometry.h"
#include "Runtime/Particles/Rendering/ParticleRenderParams.h"
#include "Runtime/Particles/Rendering/ParticleRendererSettings.h"

#include <cstddef>
#include <cstdint>

class ParticleBuffer;
class ColorModule;
class ColorBySpeedModule;
class SizeModule;
class SizeBySpeedModule;
class UVModule;

// The modules that shape what is drawn. A null or disabled module does nothing.
struct ParticleRenderModules
{
    const ColorModule* color = nullptr;
    const ColorBySpeedModule* colorBySpeed = nullptr;
    const SizeModule* size = nullptr;
    const SizeBySpeedModule* sizeBySpeed = nullptr;
    const UVModule* uv = nullptr;
    // False when the start rotation or a rotation module can give particles
    // angles of their own; true lets the quads share one rotation when every
    // particle has the same angles.
    bool rotationFixed = false;
};

struct ParticleGeometryJob
{
    // Filled by the device before the job runs.
    GfxDeviceAsyncCommand::Outputs outputs;
    // The shared quad-index job writes this many indices and nothing else.
    uint32_t sharedIndexCount = 0;
    ParticleRenderParams params;
    ParticleRendererSettings settings;
    // Null for the shared quad-index job.
    ParticleBuffer* particles = nullptr;
    ParticleRenderModules modules;
    ParticleRenderArrays arrays;
    // Mesh particles when meshCount is not 0; the sections the job wrote go
    // to `writtenSections` (the renderer's, read after the wait).
    ParticleMeshSetup mesh;
    ParticleMeshSections* writtenSections = nullptr;
};

// A record for the particles of one system, with its render arrays (the
// sheet array only with `withSheet`).
ParticleGeometryJob* CreateParticleGeometryJob(ParticleBuffer& particles, bool withSheet);
// A record that writes the quad index pattern for `quadCount` quads.
ParticleGeometryJob* CreateSharedQuadIndexJob(uint32_t quadCount);

// The job function handed to the device.
void RunParticleGeometryJob(void* job);

// What the job does before it writes vertices, after the camera-dependent
// parameters: the draw order, then the render-time modules into the arrays.
void SortAndShadeParticles(ParticleGeometryJob& job);

// The particles' channels the quad writer reads.
ParticleGeometrySource MakeParticleGeometrySource(const ParticleBuffer& particles);
