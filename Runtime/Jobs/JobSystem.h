#pragma once

#include "Runtime/Jobs/BlockRanges.h"
#include "Runtime/Jobs/JobQueue.h"
#include "Runtime/Jobs/JobTypes.h"

#include <cstdint>

// The engine's job system: one process-wide JobQueue that rendering,
// culling, skinning, particles, animation and physics split their per-frame
// work over. The functions below schedule on it; while it does not exist they
// run the work at once on the calling thread and leave the fence empty.
namespace JobSystem
{
constexpr int32_t kMaxWorkers = 128;
// A worker count < 0 asks for min(processor count - 1, kMaxWorkers).
void Create(const char* queueName, const char* threadName, int32_t workerCount = -1);
} // namespace JobSystem

// Stops the workers at once (unstarted work is dropped) and frees the queue.
void DestroyJobSystem();
bool JobSystemExists();
JobQueue* GetJobQueue();
int32_t GetJobWorkerCount();

void ScheduleJob(JobFence& fence, JobFunc function, void* userData, uint32_t flags = 0);
void ScheduleJobWithDependency(JobFence& fence, JobFunc function, void* userData, const JobFence& dependency,
                               uint32_t flags = 0);
void ScheduleDifferentJobs(JobFence& fence, const JobDescription* jobs, uint32_t count, uint32_t flags = 0);
void ScheduleDifferentJobsWithDependency(JobFence& fence, const JobDescription* jobs, uint32_t count,
                                         const JobFence& dependency, uint32_t flags = 0);
void ScheduleJobForEachWithCombine(JobFence& fence, JobForEachFunc function, void* userData, uint32_t count,
                                   JobFunc combine, uint32_t flags = 0);
void ScheduleJobForEachWithCombineAndDependency(JobFence& fence, JobForEachFunc function, void* userData,
                                                uint32_t count, JobFunc combine, const JobFence& dependency,
                                                uint32_t flags = 0);

// Once per frame, from the player loop: at most one main-thread group.
void ExecuteMainThreadJobs();
// For code that waits on other work and wants to help meanwhile.
bool ExecuteOneJobQueueJob();

uint32_t CalculateJobCountForRange(uint32_t itemCount, uint32_t minimumItemsPerJob);
uint32_t SplitIntoBlockRanges(BlockRange* ranges, uint32_t itemCount, uint32_t minimumItemsPerJob);
