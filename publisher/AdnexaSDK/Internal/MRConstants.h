#pragma once
// The numbers an MRAID creative's placement and state travel as between the
// controller, the bridge and the change events the creative reads.

namespace adnexa
{
enum MRAdViewPlacementType : unsigned
{
    MRAdViewPlacementTypeInline = 0,
    MRAdViewPlacementTypeInterstitial = 1,
};

// Any number past the last reads as "loading" in a change event.
enum MRAdViewState : unsigned
{
    MRAdViewStateHidden = 0,
    MRAdViewStateDefault = 1,
    MRAdViewStateExpanded = 2,
    MRAdViewStateResized = 3,
};
} // namespace adnexa
