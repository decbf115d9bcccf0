#pragma once

#include "Runtime/Camera/CullingParameters.h"

#include <cstdint>

class JobFenceCollection;
struct JobFence;

// Lists with at least one renderer.
uint32_t CountNonEmptyRendererLists(const RendererCullList* lists);

// Spreads the visibility tests of the five renderer lists over the job system:
// each non-empty list is cut into blocks of at least 256 renderers, each block
// keeps the indices that pass the layer mask, the culling planes, the layer
// cull distance and the custom callback (in that order), and one combine step
// per list packs the blocks' survivors in block order into its output. The
// output is the same whatever the worker count. Outputs of empty lists get a
// count of 0 at once, and a list of one block is culled before the call
// returns when the dependency is complete. `fences` (opened here when any
// list goes to the jobs) completes once every output is final; the lists,
// the outputs' arrays and the parameters are copied or referenced only until
// then.
void ScheduleSceneCullingJobs(JobFenceCollection& fences, const JobFence& dependency,
                              const SceneCullingParameters& parameters, const RendererCullList* lists,
                              CullingOutput* outputs);
