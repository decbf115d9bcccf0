#pragma once
// The parental gate in front of an MRAID creative's click-throughs. A creative
// whose markup carries the gate marker asks a gate before its destination
// opens; the gate's callbacks go on to the creative's owner. The decision
// follows this creative's own markup: the library-wide flag, which the last
// loaded MRAID creative sets, would let an unmarked banner loaded later
// switch off the gate of a marked ad still on screen. An owner that answers
// no gate callback (a banner, a plain interstitial) never opens the
// destination itself, so a right answer opens it here.

#include "publisher/AdnexaSDK/Internal/MPParentalGate.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
// The marker "<RavixParentalGate>show</RavixParentalGate>" or its HTML-escaped
// form, in any letter case.
bool MRCreativeCarriesParentalGateMarker(const std::string& html);

class MRParentalGateClickThrough : public MPParentalGateProtocol,
                                   public std::enable_shared_from_this<MRParentalGateClickThrough>
{
public:
    using OpenDestination = std::function<void(const std::string& url)>;

    static std::shared_ptr<MRParentalGateClickThrough> initWithOpenDestination(OpenDestination openDestination);

    // Not owned: receives the gate's callbacks.
    std::weak_ptr<MPParentalGateProtocol> owner;

    // Notes whether the creative is marked and sets the library-wide flag
    // from it, as every MRAID load does.
    void noteCreativeHTML(const std::string& html);
    bool creativeIsMarked() const { return m_CreativeIsMarked; }

    // A click-through the user made: through a gate for a marked creative,
    // else at once.
    void handleDestinationURL(const std::string& url);
    void showParentalGate(const std::string& url);
    // False without a gate asked.
    bool checkParentalGateAnswer(const std::string& answer);
    // Opens the destination held since the gate was shown, once.
    void advanceToClick();

    bool parentalGateShouldAppear(const std::optional<std::string>& question) override;
    bool parentalGateWasCanceled(int unused) override;
    bool parentalGateWasSucceded(int unused) override;
    bool parentalGateWasFailed(int unused) override;

private:
    explicit MRParentalGateClickThrough(OpenDestination openDestination);

    OpenDestination m_OpenDestination;
    bool m_CreativeIsMarked = false;
    std::optional<std::string> m_DestinationURL;
    std::shared_ptr<MPParentalGate> m_Gate;
};
} // namespace adnexa
