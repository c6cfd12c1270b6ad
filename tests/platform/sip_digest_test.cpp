#include "platform/sip/sip_digest.h"

#include <gtest/gtest.h>

using namespace zara;

TEST(SipDigestTest, knownAnswers)
{
    // RFC 2617 section 3.5, RFC 7616 section 3.9.1 (MD5 and SHA-256) with their session forms, and
    // RFC 2069 without qop.
    const SipDigest::Answer rfc7616 = {"Mufasa", "Circle of Life",
                                       "GET",    "/dir/index.html",
                                       {},       "f2/wE4q74E6zIJEtWaHKaf5wv/H5QzzpXusqGemxURZJ",
                                       1};
    const QByteArray rfc7616Nonce = "nonce=\"7ypf/xlj9XXwfDPEoM4URrv/xwf94BcCAzFZH4GiTo0v\"";
    const struct
    {
        const char *what;
        QByteArray challenge;
        SipDigest::Answer answer;
        QByteArray qop;
        QByteArray expected;
    } cases[] = {
        {"RFC 2617",
         "Digest realm=\"testrealm@host.com\", qop=\"auth,auth-int\", "
         "nonce=\"dcd98b7102dd2f0e8b11d0f600bfb0c093\", "
         "opaque=\"5ccc069c403ebaf9f0171e9517f40e41\"",
         {"Mufasa", "Circle Of Life", "GET", "/dir/index.html", {}, "0a4f113b", 1},
         "auth",
         "6629fae49393a05397450978507c4ef1"},
        {"RFC 7616 MD5",
         "Digest realm=\"http-auth@example.org\", qop=\"auth, auth-int\", algorithm=MD5, " +
             rfc7616Nonce + ", opaque=\"FQhe/qaU925kfnzjCev0ciny7QMkPqMAFRtzCUYo5tdS\"",
         rfc7616, "auth", "8ca523f5e9506fed4657c9700eebdbec"},
        {"RFC 7616 SHA-256",
         "Digest realm=\"http-auth@example.org\", qop=\"auth, auth-int\", algorithm=SHA-256, " +
             rfc7616Nonce + ", opaque=\"FQhe/qaU925kfnzjCev0ciny7QMkPqMAFRtzCUYo5tdS\"",
         rfc7616, "auth", "753927fa0e85d155564e2e272a28d1802ca10daf4496794697cf8db5856cb6c1"},
        // The session forms hash the nonce and cnonce into HA1 (RFC 7616 section 3.4.2).
        {"RFC 7616 MD5-sess",
         "Digest realm=\"http-auth@example.org\", qop=\"auth\", algorithm=MD5-sess, " +
             rfc7616Nonce,
         rfc7616, "auth", "e783283f46242139c486a698fec7211d"},
        {"RFC 7616 SHA-256-sess",
         "Digest realm=\"http-auth@example.org\", qop=\"auth\", algorithm=SHA-256-sess, " +
             rfc7616Nonce,
         rfc7616, "auth", "2fd51b3a77ad75bad6afad6003e818d767133c46d9e2749e7f5232ae1ea3efd7"},
        {"RFC 2069",
         "Digest realm=\"testrealm@host.com\", nonce=\"dcd98b7102dd2f0e8b11d0f600bfb0c093\"",
         {"Mufasa", "CircleOfLife", "GET", "/dir/index.html", {}, {}, 1},
         {},
         "1949323746fe6a43ef61f9606e7febea"},
    };
    for (const auto &c : cases) {
        const auto challenge = SipDigest::parseChallenge(c.challenge);
        ASSERT_TRUE(challenge) << c.what;
        EXPECT_EQ(SipDigest::response(*challenge, c.answer, c.qop), c.expected) << c.what;
        const QByteArray header = SipDigest::authorization(*challenge, c.answer);
        EXPECT_TRUE(header.contains("response=\"" + c.expected + '"')) << c.what << header.data();
        EXPECT_TRUE(header.contains("username=\"Mufasa\"")) << c.what;
    }
}

TEST(SipDigestTest, authorizationCarriesWhatTheServerNeedsToCheckIt)
{
    const auto challenge = SipDigest::parseChallenge(
        "Digest realm=\"127.0.0.1\", nonce=\"abc\", qop=\"auth\", opaque=\"op\", stale=TRUE");
    ASSERT_TRUE(challenge);
    EXPECT_TRUE(challenge->stale);
    const QByteArray header = SipDigest::authorization(
        *challenge, {"1001-auth", "secret", "REGISTER", "sip:127.0.0.1", {}, {}, 2});
    for (const QByteArray part :
         {QByteArray("Digest username=\"1001-auth\""), QByteArray("realm=\"127.0.0.1\""),
          QByteArray("uri=\"sip:127.0.0.1\""), QByteArray("qop=auth"), QByteArray("nc=00000002"),
          QByteArray("opaque=\"op\""), QByteArray("cnonce=\"")})
        EXPECT_TRUE(header.contains(part)) << part.constData() << " in " << header.constData();
    EXPECT_FALSE(header.contains("secret"));
}

TEST(SipDigestTest, knownAlgorithmNamesAreReadInAnyCase)
{
    for (const QByteArray name : {"MD5", "md5", "MD5-sess", "md5-SESS", "SHA-256", "sha-256-sess"})
        EXPECT_TRUE(SipDigest::parseChallenge("Digest nonce=\"n\", algorithm=" + name))
            << name.constData();
}

TEST(SipDigestTest, refusesChallengesItCannotAnswer)
{
    for (const QByteArray bad : {QByteArray("Basic realm=\"x\""), QByteArray("Digest realm=\"x\""),
                                 QByteArray("Digest realm=\"x\", nonce=\"n\", algorithm=SHA-512"),
                                 QByteArray("Digest nonce=\"n\", algorithm=MD5-sess-sess"),
                                 QByteArray("Digest nonce=\"n\", algorithm=-sessMD5"),
                                 QByteArray("Digest nonce=\"n\", algorithm=MD-sess5"),
                                 QByteArray("Digest nonce=\"n\", algorithm=SHA-256-SESS-SESS"),
                                 QByteArray(""), QByteArray("Digest")})
        EXPECT_FALSE(SipDigest::parseChallenge(bad)) << bad.constData();
}
