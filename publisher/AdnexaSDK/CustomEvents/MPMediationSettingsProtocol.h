#pragma once
// The settings records through which the application passes settings to the
// custom events of mediated networks: global ones once for rewarded video,
// instance ones with a load. A custom event finds the record meant for it by
// the record's class.

#include <memory>
#include <vector>

namespace adnexa
{
// What every settings record is; it has no operations.
class MPMediationSettingsProtocol
{
public:
    virtual ~MPMediationSettingsProtocol() = default;
};

// The first record of class `Settings` or of a class derived from it; null
// when there is none.
template <typename Settings>
std::shared_ptr<Settings>
MPMediationSettingsForClass(const std::vector<std::shared_ptr<MPMediationSettingsProtocol>>& records)
{
    for (const std::shared_ptr<MPMediationSettingsProtocol>& record : records)
    {
        if (auto settings = std::dynamic_pointer_cast<Settings>(record))
            return settings;
    }
    return nullptr;
}
} // namespace adnexa
