#pragma once

// The step functions of one transfer kind, by field kind. Each transfer kind
// has its own table (one source file each); the plan builder picks from the
// table of the key it builds for.

#include "Runtime/Mono/Serialization/ScriptFieldPlan.h"

#include <array>
#include <cstddef>
#include <utility>

struct ScriptFieldStepTable
{
    using KindSteps = std::array<ScriptFieldStepFunction, static_cast<size_t>(ScriptFieldKind::kCount)>;

    KindSteps field{};
    // Arrays and lists of the kind.
    KindSteps array{};
    ScriptFieldStepFunction nested = nullptr;
    ScriptFieldStepFunction nestedArray = nullptr;
    ScriptFieldStepFunction callback = nullptr;
    // Runs of plain fields read as one block of bytes; only a stream read in
    // this machine's byte order has it.
    ScriptFieldStepFunction block = nullptr;
};

const ScriptFieldStepTable& GetStreamWriteStepTable();
const ScriptFieldStepTable& GetStreamReadStepTable();
const ScriptFieldStepTable& GetSwappedReadStepTable();
const ScriptFieldStepTable& GetRemapStepTable();
const ScriptFieldStepTable& GetTypeTreeStepTable();
const ScriptFieldStepTable& GetSafeReadStepTable();

// The table of a plan key's transfer code; null for an unused code.
const ScriptFieldStepTable* GetScriptFieldStepTable(uint8_t code);

template <template <ScriptFieldKind> class Step, ScriptFieldKind K>
constexpr ScriptFieldStepFunction KindStep()
{
    if constexpr (K == ScriptFieldKind::kNone)
        return nullptr;
    else
        return &Step<K>::Run;
}

// Fills a per-kind array from Step<kind>::Run, leaving kNone empty.
template <template <ScriptFieldKind> class Step, size_t... Index>
ScriptFieldStepTable::KindSteps MakeKindSteps(std::index_sequence<Index...>)
{
    return {{KindStep<Step, static_cast<ScriptFieldKind>(Index)>()...}};
}

template <template <ScriptFieldKind> class Step>
ScriptFieldStepTable::KindSteps MakeKindSteps()
{
    return MakeKindSteps<Step>(std::make_index_sequence<static_cast<size_t>(ScriptFieldKind::kCount)>{});
}

template <template <ScriptFieldKind> class Field, template <ScriptFieldKind> class Array>
ScriptFieldStepTable MakeStepTable(ScriptFieldStepFunction nested, ScriptFieldStepFunction nestedArray,
                                   ScriptFieldStepFunction callback)
{
    ScriptFieldStepTable table;
    table.field = MakeKindSteps<Field>();
    table.array = MakeKindSteps<Array>();
    table.nested = nested;
    table.nestedArray = nestedArray;
    table.callback = callback;
    return table;
}
