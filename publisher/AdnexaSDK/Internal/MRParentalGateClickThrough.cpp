/*
 * Sends a click either straight to m_OpenDestination or into m_DestinationURL, where it waits
 * while a gate asks its question. noteCreativeHTML has to run before the first click, since a
 * creative counts as unmarked until then. A right answer is offered to the owner first, and
 * advanceToClick opens the held URL if the owner does not take it.
 */
#include "publisher/AdnexaSDK/Internal/MRParentalGateClickThrough.h"

#include "publisher/AdnexaSDK/MPRewardedVideo.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace adnexa
{
bool MRCreativeCarriesParentalGateMarker(const std::string& html)
{
    std::string lowered(html.size(), '\0');
    // std::tolower is undefined for negative values other than EOF, so bytes above 127 go through
    // unsigned char.
    std::transform(html.begin(), html.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered.find("<ravixparentalgate>show</ravixparentalgate>") != std::string::npos ||
           lowered.find("&lt;ravixparentalgate&gt;show&lt;/ravixparentalgate&gt;") != std::string::npos;
}

std::shared_ptr<MRParentalGateClickThrough> MRParentalGateClickThrough::initWithOpenDestination(
    OpenDestination openDestination)
{
    return std::shared_ptr<MRParentalGateClickThrough>(new MRParentalGateClickThrough(std::move(openDestination)));
}

MRParentalGateClickThrough::MRParentalGateClickThrough(OpenDestination openDestination)
    : m_OpenDestination(std::move(openDestination))
{
}

void MRParentalGateClickThrough::noteCreativeHTML(const std::string& html)
{
    m_CreativeIsMarked = MRCreativeCarriesParentalGateMarker(html);
    MPRewardedVideo::setParentalGateEnabled(m_CreativeIsMarked);
}

void MRParentalGateClickThrough::handleDestinationURL(const std::string& url)
{
    if (m_CreativeIsMarked)
        showParentalGate(url);
    else
        m_OpenDestination(url);
}

void MRParentalGateClickThrough::showParentalGate(const std::string& url)
{
    m_DestinationURL = url;
    // A new gate each time: the question of an earlier click is not answered
    // for this one.
    m_Gate = MPParentalGate::init();
    // A weak pointer, because this object owns the gate and a strong one back would keep both
    // alive for good.
    m_Gate->delegate = weak_from_this();
    // The gate may call back into the owner, which may drop the controller.
    const std::shared_ptr<MPParentalGate> gate = m_Gate;
    gate->show();
}

bool MRParentalGateClickThrough::checkParentalGateAnswer(const std::string& answer)
{
    // The local copy keeps the gate alive if its callbacks replace m_Gate or release this object.
    const std::shared_ptr<MPParentalGate> gate = m_Gate;
    return gate && gate->checkAnswer(answer);
}

void MRParentalGateClickThrough::advanceToClick()
{
    if (!m_DestinationURL)
        return;
    // The member is emptied before the URL opens, so a second call finds nothing, and a click made
    // during the opening can store its own URL.
    const std::string url = *std::exchange(m_DestinationURL, std::nullopt);
    m_OpenDestination(url);
}

bool MRParentalGateClickThrough::parentalGateShouldAppear(const std::optional<std::string>& question)
{
    const std::shared_ptr<MPParentalGateProtocol> listener = owner.lock();
    return listener && listener->parentalGateShouldAppear(question);
}

bool MRParentalGateClickThrough::parentalGateWasCanceled(int unused)
{
    const std::shared_ptr<MPParentalGateProtocol> listener = owner.lock();
    return listener && listener->parentalGateWasCanceled(unused);
}

bool MRParentalGateClickThrough::parentalGateWasSucceded(int unused)
{
    // The owner may release this object inside its callback, yet advanceToClick still needs the
    // members afterwards.
    const std::shared_ptr<MRParentalGateClickThrough> keep = shared_from_this();
    const std::shared_ptr<MPParentalGateProtocol> listener = owner.lock();
    // An owner that calls advanceToClick itself and then returns false causes no second opening,
    // as the URL is already gone.
    if (!listener || !listener->parentalGateWasSucceded(unused))
        advanceToClick();
    return true;
}

// A wrong answer leaves the held URL in place; only advanceToClick empties it and showParentalGate
// replaces it.
bool MRParentalGateClickThrough::parentalGateWasFailed(int unused)
{
    const std::shared_ptr<MPParentalGateProtocol> listener = owner.lock();
    return listener && listener->parentalGateWasFailed(unused);
}
} // namespace adnexa
