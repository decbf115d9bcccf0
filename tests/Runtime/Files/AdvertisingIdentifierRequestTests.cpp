/*
 * Drives AdvertisingIdentifierRequest against a device profile that the tests rewrite between
 * calls. The fixture saves the process-wide profile before a test and puts it back afterwards, so
 * changes do not reach other tests. Listeners append what they were told to one shared vector, so
 * the order of its entries is the order of calls across listeners.
 */
#include "Runtime/Files/AdvertisingIdentifierRequest.h"

#include "platform/foundation/DeviceProfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Call
{
    std::string listener;
    std::string identifier;
    bool trackingEnabled;
    // True only when a detail text was passed and is empty; a null pointer records false.
    bool detailEmpty;

    friend bool operator==(const Call&, const Call&) = default;
};

class RecordingListener : public AdvertisingIdentifierListener
{
public:
    RecordingListener(std::string name, std::vector<Call>& calls) : m_Name(std::move(name)), m_Calls(calls) {}

    void OnAdvertisingIdentifier(AdvertisingIdentifierRequest& request, bool trackingEnabled,
                                 const EngineString* detailText) override
    {
        // The identifier is read from the request during the call, which shows that the request
        // already holds the new value when it notifies.
        m_Calls.push_back({m_Name, std::string(std::string_view(request.GetAdvertisingIdentifier())),
                           trackingEnabled, detailText != nullptr && detailText->empty()});
        if (m_Chained != nullptr)
        {
            // The pointer is cleared before the nested add, so a further call of this listener
            // would not add the same one twice.
            RecordingListener* chained = m_Chained;
            m_Chained = nullptr;
            request.AddListener(chained);
        }
    }
    // Added from inside this listener's own call.
    void Chain(RecordingListener* next) { m_Chained = next; }

private:
    std::string m_Name;
    std::vector<Call>& m_Calls;
    RecordingListener* m_Chained = nullptr;
};

class AdvertisingRequest : public ::testing::Test
{
protected:
    void SetUp() override { m_Saved = foundation::GetDeviceProfile(); }
    void TearDown() override { foundation::SetDeviceProfile(m_Saved); }

    static void Device(const char* identifier, bool tracking)
    {
        // Starting from the current profile leaves its other fields as they were.
        foundation::DeviceProfile profile = foundation::GetDeviceProfile();
        profile.advertisingService = true;
        profile.advertisingIdentifier = identifier;
        profile.advertisingTrackingEnabled = tracking;
        foundation::SetDeviceProfile(profile);
    }

    foundation::DeviceProfile m_Saved;
    AdvertisingIdentifierRequest m_Request;
    std::vector<Call> m_Calls;
};

TEST_F(AdvertisingRequest, EachListenerIsCalledOnceAtItsOwnAdd)
{
    Device("ID-ONE", true);
    RecordingListener first("first", m_Calls);
    RecordingListener second("second", m_Calls);
    EXPECT_TRUE(m_Request.AddListener(&first));
    EXPECT_EQ(m_Calls, (std::vector<Call>{{"first", "ID-ONE", true, true}}));

    Device("ID-TWO", false);
    EXPECT_TRUE(m_Request.AddListener(&second));
    // There is no second entry for "first": a later add notifies the new listener alone.
    EXPECT_EQ(m_Calls,
              (std::vector<Call>{{"first", "ID-ONE", true, true}, {"second", "ID-TWO", false, true}}));
    EXPECT_EQ(std::string_view(m_Request.GetAdvertisingIdentifier()), "ID-TWO");
    EXPECT_FALSE(m_Request.IsTrackingEnabled());
}

TEST_F(AdvertisingRequest, AListenerMayAddAnother)
{
    Device("ID", true);
    RecordingListener outer("outer", m_Calls);
    RecordingListener inner("inner", m_Calls);
    outer.Chain(&inner);
    m_Request.AddListener(&outer);
    // The outer entry comes first because it is recorded before the nested add is made.
    EXPECT_EQ(m_Calls, (std::vector<Call>{{"outer", "ID", true, true}, {"inner", "ID", true, true}}));

    RecordingListener last("last", m_Calls);
    m_Request.AddListener(&last);
    EXPECT_EQ(m_Calls.size(), 3u);
    EXPECT_EQ(m_Calls.back().listener, "last");
}
} // namespace
