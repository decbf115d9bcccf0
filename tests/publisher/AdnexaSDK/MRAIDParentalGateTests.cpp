// The gate in front of MRAID click-throughs: which creatives are marked, that
// each creative's own marker decides, and who opens the destination after a
// right answer.

#include "platform/foundation/AlertCenter.h"
#include "publisher/AdnexaSDK/Internal/MRParentalGateClickThrough.h"
#include "publisher/AdnexaSDK/MPRewardedVideo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using adnexa::MRParentalGateClickThrough;
using testing::ElementsAre;
using testing::IsEmpty;

// The two pages differ in the marker alone, so where a test gets different behaviour from them,
// the marker is the cause.
const char* const kMarked = "<html><body><RavixParentalGate>show</RavixParentalGate><a href='#'>x</a></body></html>";
const char* const kUnmarked = "<html><body><a href='#'>x</a></body></html>";

// The owner of a creative: records the gate's callbacks and answers them only
// when it is a rewarded video's owner, which opens the destination itself.
class RecordingOwner : public adnexa::MPParentalGateProtocol
{
public:
    explicit RecordingOwner(bool answersGate) : m_AnswersGate(answersGate) {}
    // The return value tells the click-through who handles the gate: false leaves the opening of
    // the destination to the click-through, true leaves it to the owner.
    bool parentalGateShouldAppear(const std::optional<std::string>& question) override
    {
        // An absent question is kept as empty text, so the size of the list still counts how often
        // the gate asked.
        questions.push_back(question.value_or(""));
        return m_AnswersGate;
    }
    bool parentalGateWasCanceled(int) override { return Note("canceled"); }
    bool parentalGateWasSucceded(int) override
    {
        // The hook runs before the event is noted, while the click-through is still inside its own
        // call. A hook may drop the click-through, but this owner must outlive it, since Note
        // still writes to its members.
        if (onSuccess)
            onSuccess();
        return Note("succeeded");
    }
    bool parentalGateWasFailed(int) override { return Note("failed"); }

    // The sum the last question asks for ("3+5=?" gives 8).
    std::string RightAnswer() const
    {
        // At least one question must have been asked, because back() on an empty vector is
        // undefined. std::stoi stops at the first character that is no digit: "3+5=?" reads 3, the
        // text after the plus, "5=?", reads 5, and the result is "8".
        const std::string& question = questions.back();
        return std::to_string(std::stoi(question) + std::stoi(question.substr(question.find('+') + 1)));
    }

    std::vector<std::string> questions, events;
    std::function<void()> onSuccess;

private:
    bool Note(const char* event)
    {
        events.push_back(event);
        return m_AnswersGate;
    }
    bool m_AnswersGate;
};

// Alerts and the rewarded video's gate settings are global state that outlives a test, so the
// fixture clears the alerts on both sides of a test and puts the gate settings back afterwards.
class MRAIDParentalGate : public ::testing::Test
{
protected:
    MRAIDParentalGate() { foundation::ResetAlerts(); }
    ~MRAIDParentalGate() override
    {
        foundation::ResetAlerts();
        adnexa::MPRewardedVideo::setParentalGateType(0);
        // Needed even after tests that never set the flag themselves, since each creative loaded
        // through ClickThrough sets it.
        adnexa::MPRewardedVideo::setParentalGateEnabled(false);
    }

    // Makes a creative that is loaded and ready to be clicked. All creatives of a test write to
    // the same opened list, so it also shows the order in which destinations opened.
    std::shared_ptr<MRParentalGateClickThrough> ClickThrough(const char* html,
                                                             const std::shared_ptr<RecordingOwner>& owner)
    {
        auto clickThrough =
            MRParentalGateClickThrough::initWithOpenDestination([this](const std::string& url) { opened.push_back(url); });
        clickThrough->owner = owner;
        clickThrough->noteCreativeHTML(html);
        return clickThrough;
    }

    std::vector<std::string> opened;
};

TEST(MRAIDParentalGateMarker, TheMarkerInAnyLetterCaseOrEscapedMarksTheCreative)
{
    // Tag and word match in any letter case, and so do the escaped brackets. The text between the
    // tags must be exactly the word: a leading space, another word or a missing end tag leaves the
    // creative unmarked.
    const std::pair<const char*, bool> cases[] = {
        {kMarked, true},
        {"<ravixparentalgate>SHOW</ravixparentalgate>", true},
        {"<p>&lt;RavixParentalGate&gt;show&lt;/RavixParentalGate&gt;</p>", true},
        {"&LT;ravixPARENTALgate&GT;Show&LT;/RAVIXPARENTALGATE&GT;", true},
        {kUnmarked, false},
        {"<RavixParentalGate>hide</RavixParentalGate>", false},
        {"<RavixParentalGate> show</RavixParentalGate>", false},
        {"<RavixParentalGate>show", false},
        {"", false},
    };
    for (const auto& [html, marked] : cases)
        EXPECT_EQ(adnexa::MRCreativeCarriesParentalGateMarker(html), marked) << html;
}

// The load order matters here. The marked video loads first and the unmarked banner then turns the
// library flag off, so a gate that looked at the flag at click time would let the video through
// without a question.
TEST_F(MRAIDParentalGate, EachLoadSetsTheLibraryFlagButEachCreativeKeepsItsOwnGate)
{
    const auto videoOwner = std::make_shared<RecordingOwner>(true);
    const auto bannerOwner = std::make_shared<RecordingOwner>(false);
    adnexa::MPRewardedVideo::setParentalGateType(1);

    const auto video = ClickThrough(kMarked, videoOwner);
    EXPECT_TRUE(adnexa::MPRewardedVideo::getParentalGateEnabled());
    const auto banner = ClickThrough(kUnmarked, bannerOwner);
    EXPECT_FALSE(adnexa::MPRewardedVideo::getParentalGateEnabled()) << "the last load sets the flag";

    video->handleDestinationURL("https://example.com/video");
    EXPECT_EQ(videoOwner->questions.size(), 1u) << "the marked video still asks its gate";
    banner->handleDestinationURL("https://example.com/banner");
    EXPECT_THAT(bannerOwner->questions, IsEmpty());
    EXPECT_THAT(opened, ElementsAre("https://example.com/banner"));

    // The answer is accepted, yet nothing opens: this owner returned true from its success
    // callback, and the click waits for advanceToClick.
    EXPECT_TRUE(video->checkParentalGateAnswer(videoOwner->RightAnswer()));
    EXPECT_THAT(videoOwner->events, ElementsAre("succeeded"));
    EXPECT_THAT(opened, ElementsAre("https://example.com/banner")) << "the video's owner opens it itself";
    video->advanceToClick();
    // The second call must do nothing, as the destination is used up by the first; the list below
    // holds the video's address once.
    video->advanceToClick();
    EXPECT_THAT(opened, ElementsAre("https://example.com/banner", "https://example.com/video"));
}

// Three clicks on one creative give a wrong answer, a cancel and a right answer. Each click asks
// anew, and neither of the first two outcomes may open its destination, then or later.
TEST_F(MRAIDParentalGate, AnOwnerThatAnswersNoGateCallGetsTheDestinationOnlyAfterARightAnswer)
{
    const auto owner = std::make_shared<RecordingOwner>(false);
    const auto banner = ClickThrough(kMarked, owner);

    banner->handleDestinationURL("https://example.com/wrong");
    ASSERT_NE(foundation::GetShownAlert(), nullptr) << "gate type 0 shows its own alert";
    const std::string right = owner->RightAnswer();
    // The typed answer has to differ from the right one whatever the question is: for 1+1 the
    // right answer is "2" and "3" is typed, for 3+5 it is "8" and "2" is typed.
    ASSERT_TRUE(foundation::FillAlertField(0, right == "2" ? "3" : "2"));
    ASSERT_TRUE(foundation::PressAlertButton("Continue"));
    banner->handleDestinationURL("https://example.com/cancel");
    ASSERT_TRUE(foundation::PressAlertButton("Cancel"));
    EXPECT_THAT(opened, IsEmpty());

    banner->handleDestinationURL("https://example.com/right");
    ASSERT_TRUE(foundation::FillAlertField(0, owner->RightAnswer()));
    ASSERT_TRUE(foundation::PressAlertButton("Continue"));
    EXPECT_THAT(owner->events, ElementsAre("failed", "canceled", "succeeded"));
    EXPECT_THAT(opened, ElementsAre("https://example.com/right"));
}

TEST_F(MRAIDParentalGate, AnOwnerMayDropTheCreativeInsideTheGatesSuccess)
{
    const auto owner = std::make_shared<RecordingOwner>(false);
    adnexa::MPRewardedVideo::setParentalGateType(1);
    std::shared_ptr<MRParentalGateClickThrough> banner = ClickThrough(kMarked, owner);
    // The hook captures the test's own pointer by reference and empties it, which gives up the
    // test's strong reference in the middle of checkParentalGateAnswer.
    owner->onSuccess = [&banner] { banner.reset(); };

    banner->handleDestinationURL("https://example.com/dropped");
    const std::weak_ptr<MRParentalGateClickThrough> watched = banner;
    // The temporary pointer from lock() keeps the click-through alive until the call returns.
    // Right after that it is gone, which the next check confirms, and the destination must have
    // been opened all the same.
    EXPECT_TRUE(watched.lock()->checkParentalGateAnswer(owner->RightAnswer()));
    EXPECT_TRUE(watched.expired());
    EXPECT_THAT(opened, ElementsAre("https://example.com/dropped"));
}
} // namespace
