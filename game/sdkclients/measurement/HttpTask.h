#pragma once

// The measurement client's HTTP task: one GET (or POST) through the engine's
// web request, answered as an HttpTaskResponse carrying the request's batch.

#include "game/sdkclients/measurement/TaskComponent.h"

namespace Game
{
class HttpTask : public TaskComponent
{
    BRISOL_CLASS(HttpTask, TaskComponent)

public:
    // What the response says when the work failed before the transfer
    // answered, so the batch is reported as failed rather than lost.
    static constexpr char kUnfinishedError[] = "the request did not finish";

    // args[0] is the HttpTaskRequest.
    brisol::Ref<brisol::IEnumerator> Run(brisol::Ref<TaskArguments> args) override;
};
} // namespace Game
