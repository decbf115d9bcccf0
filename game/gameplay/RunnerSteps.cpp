/*
 * Calls a method of the runner by name with boxed arguments. The public forms box their values and
 * hand them to Ask, which looks for the current runner and a matching method, invokes it and
 * passes on what it threw.
 */
#include "game/gameplay/RunnerSteps.h"

#include "game/gameplay/RunnerState.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Invoke.h"

#include <vector>

namespace Game
{
namespace
{
bool Ask(const char* step, std::vector<Ref<brisol::Object>> arguments)
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    // The argument count is part of the lookup, so a step asked for with the wrong number of
    // values returns false just like a missing one.
    if (runner.IsNull() ||
        brisol::FindMethod(runner->GetClass(), step, static_cast<int>(arguments.size())) == nullptr)
        return false;
    Ref<brisol::Exception> raised;
    brisol::InvokeByName(runner.Get(), step, arguments.data(), static_cast<int>(arguments.size()), &raised);
    if (raised)
        brisol::Raise(raised);
    return true;
}
} // namespace

bool AskRunnerStep(const char* step, std::initializer_list<float> floats)
{
    std::vector<Ref<brisol::Object>> arguments;
    for (float value : floats)
        arguments.push_back(brisol::Box(value));
    return Ask(step, std::move(arguments));
}

bool AskRunnerStep(const char* step, int value)
{
    return Ask(step, {brisol::Box(static_cast<int32_t>(value))});
}
} // namespace Game
