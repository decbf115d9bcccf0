#include "platform/net/DigestAuthentication.h"

#include <gtest/gtest.h>

namespace
{
using net::AuthChallenge;

TEST(DigestAuthentication, ChallengesAreReadWithTheirParameters)
{
    struct Case
    {
        const char* field;
        std::vector<AuthChallenge> challenges;
    };
    const Case cases[] = {
        {"Basic realm=\"r\"", {{"basic", {{"realm", "r"}}}}},
        {"Basic realm=\"a, b\", Digest Realm=x, nonce=\"n\\\"1\", qop=\"auth,auth-int\"",
         {{"basic", {{"realm", "a, b"}}}, {"digest", {{"realm", "x"}, {"nonce", "n\"1"}, {"qop", "auth,auth-int"}}}}},
        {"Negotiate, NTLM", {{"negotiate", {}}, {"ntlm", {}}}},
        {", Digest nonce=n,, ", {{"digest", {{"nonce", "n"}}}}},
        // Unreadable text ends the list; what came before stands.
        {"Digest nonce=\"unterminated", {{"digest", {}}}},
        {"Basic realm=r, =oops, Digest nonce=n", {{"basic", {{"realm", "r"}}}}},
        {"Basic dXNlcjpw==", {{"basic", {}}}},
        {"", {}},
    };
    for (const Case& c : cases)
    {
        const std::vector<AuthChallenge> read = net::ParseAuthenticateField(c.field);
        ASSERT_EQ(read.size(), c.challenges.size()) << c.field;
        for (size_t i = 0; i < read.size(); ++i)
        {
            EXPECT_EQ(read[i].scheme, c.challenges[i].scheme) << c.field;
            EXPECT_EQ(read[i].parameters, c.challenges[i].parameters) << c.field;
        }
    }
}

TEST(DigestAuthentication, OnlyMd5DigestsWithAuthOrNoQualityAreAnswered)
{
    struct Case
    {
        const char* field;
        const char* answeredNonce; // null: none answerable
    };
    const Case cases[] = {
        {"Digest nonce=a", "a"},
        {"Digest nonce=a, algorithm=MD5-sess, qop=\"auth-int, auth\"", "a"},
        {"Digest nonce=a, algorithm=SHA-256, Digest nonce=b, algorithm=md5", "b"},
        {"Digest nonce=a, qop=auth-int", nullptr},
        {"Digest realm=r", nullptr},
        {"Basic realm=r", nullptr},
    };
    for (const Case& c : cases)
    {
        const std::optional<AuthChallenge> found =
            net::FindAnswerableDigestChallenge(net::ParseAuthenticateField(c.field));
        ASSERT_EQ(found.has_value(), c.answeredNonce != nullptr) << c.field;
        if (found)
            EXPECT_EQ(found->parameters.at("nonce"), c.answeredNonce) << c.field;
    }
}

// The worked example of the digest scheme's first description (user
// "Mufasa", realm "testrealm@host.com"), with and without a quality of protection.
TEST(DigestAuthentication, AnswersMatchTheSchemesWorkedExample)
{
    const AuthChallenge withQuality{"digest",
                                    {{"realm", "testrealm@host.com"},
                                     {"qop", "auth,auth-int"},
                                     {"nonce", "dcd98b7102dd2f0e8b11d0f600bfb0c093"},
                                     {"opaque", "5ccc069c403ebaf9f0171e9517f40e41"}}};
    EXPECT_EQ(net::DigestAuthorization(withQuality, {"Mufasa", "Circle Of Life"}, "GET", "/dir/index.html",
                                       "0a4f113b"),
              "Digest username=\"Mufasa\", realm=\"testrealm@host.com\", "
              "nonce=\"dcd98b7102dd2f0e8b11d0f600bfb0c093\", uri=\"/dir/index.html\", qop=auth, nc=00000001, "
              "cnonce=\"0a4f113b\", response=\"6629fae49393a05397450978507c4ef1\", "
              "opaque=\"5ccc069c403ebaf9f0171e9517f40e41\"");

    const AuthChallenge plain{"digest", {{"realm", "testrealm@host.com"}, {"nonce", "dcd98b7102dd2f0e8b11d0f600bfb0c093"}}};
    const std::string answer =
        net::DigestAuthorization(plain, {"Mufasa", "CircleOfLife"}, "GET", "/dir/index.html", "ignored");
    EXPECT_NE(answer.find("response=\"1949323746fe6a43ef61f9606e7febea\""), std::string::npos) << answer;
    EXPECT_EQ(answer.find("qop="), std::string::npos) << answer;
}

TEST(DigestAuthentication, TheRequestTargetIsThePathAndQuery)
{
    struct Case
    {
        const char* url;
        const char* target;
    };
    const Case cases[] = {
        {"http://h:8080/a/b?x=1#frag", "/a/b?x=1"},
        {"https://h", "/"},
        {"https://h?x", "/?x"},
        {"https://h#f", "/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(net::RequestTargetOfUrl(c.url), c.target) << c.url;
}
} // namespace
