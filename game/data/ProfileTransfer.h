#pragma once

// The rules by which the player record and the server profile exchange
// values in either direction: which lists replace which, how the statistic
// rows and the objective progress change form, and the preferences that
// travel with the profile.

#include "game/data/ConfigModel.h"
#include "game/data/StateRecord.h"

#include <array>
#include <cstdint>
#include <string>

namespace Game::ProfileTransfer
{
using IntList = brisol::List<int32_t>;

// Only a source holding at least one element replaces the target's elements,
// in source order; an empty or missing source leaves the target as it is.
void CopyList(const Ref<IntList>& source, const Ref<IntList>& target);

// Only a source holding at least one entry replaces the target's entries,
// each value converted.
template <typename Source, typename Target, typename Convert>
void CopyTable(const Ref<Source>& source, const Ref<Target>& target, Convert convert)
{
    if (source.IsNull() || source->get_Count() == 0)
        return;
    target->Clear();
    for (auto entry : *source)
        target->Add(entry.Key, convert(entry.Value));
}

// A profile's progress number truncated toward zero; a number beyond the
// whole numbers' range gives the nearest bound and one that is not a number 0,
// so a damaged profile cannot make the conversion undefined.
int32_t WholeProgress(float progress);

// The record's form of a profile row: its values, then zeros up to the
// record's row length.
Ref<StateRecord::StatRow> RecordRow(const Ref<StatRowRecord>& row);

// Whether the texts hold the version (null entries hold nothing).
bool HoldsVersion(const Ref<ConfigModel::TextList>& names, const std::string& version);

// The preferences kept in the profile, in the order of its three numbers:
// the tutorial switch, the options' second switch, the prize screen's first
// pick.
const std::array<const char*, 3>& PreferenceKeys();
} // namespace Game::ProfileTransfer
