#include "Runtime/Mono/Serialization/ScriptFieldPlan.h"

void RunScriptFieldSteps(const ScriptFieldStep* begin, const ScriptFieldStep* end, void* transfer,
                         const ScriptInstanceRef& instance)
{
    ScriptFieldStepContext context;
    context.instance = instance;
    context.current = begin;
    context.end = end;
    context.transfer = transfer;
    // The cursor moves past a step before it runs, so a container step can
    // move it on past the sub-steps it ran itself.
    while (context.current < context.end)
    {
        const ScriptFieldStep* step = context.current++;
        step->function(step->args, context);
    }
}
