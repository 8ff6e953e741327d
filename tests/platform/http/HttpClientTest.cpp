/*
 * Runs the HTTP client against a real TLS server on this machine, started once for the suite
 * because making certificates and launching it is slow. The client does its work while frames run,
 * so Run sends a request and turns frames until the transfer is done, then hands back the response
 * its callback saw. SetUp points the shared client at the server's CA with short timeouts, and
 * TearDown aborts what is left.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/http/HttpClient.h"
#include "platform/http/HttpsTestServer.h"
#include "platform/json/Json.h"
#include "platform/resources/Settings.h"
#include "support/EngineFixture.h"

using namespace platform::http;
using testsupport::HttpsTestServer;
using testsupport::TempDir;

class HttpClientTest : public testsupport::EngineTest
{
protected:
    static void SetUpTestSuite()
    {
        s_Dir = std::make_unique<TempDir>();
        // The served folder sits below the work folder, so the keys and certificates stay outside
        // it. The file tests rely on that: ca.key is a real file just beyond the allowed root.
        std::filesystem::create_directories(s_Dir->File("www"));
        std::ofstream(s_Dir->File("www/file.txt")) << "served file";
        s_Server = std::make_unique<HttpsTestServer>(s_Dir->Path(), s_Dir->File("www"));
    }
    static void TearDownTestSuite()
    {
        // The server goes before the folder it serves from.
        s_Server.reset();
        s_Dir.reset();
    }
    void SetUp() override
    {
        EngineTest::SetUp();
        // A failed ASSERT in SetUp makes gtest skip the test body, so a server that did not start
        // is reported once, with its reason.
        ASSERT_TRUE(s_Server->Ok()) << s_Server->Error();
        client().SetCaFile(s_Server->CaFile());
        client().SetFileRoot("");
        client().SetDefaultTimeouts(20, 10);
    }
    void TearDown() override
    {
        // The client outlives the test, so a transfer still running would carry on into the next
        // one.
        client().AbortAll();
        client().SetCaFile("");
        EngineTest::TearDown();
    }
    static HttpClient& client() { return HttpClient::Get(); }

    // Runs frames (the client polls in PostUpdate) until the transfer is done.
    Response Run(Request request)
    {
        int calls = 0;
        Response seen;
        // The callback writes to locals of this function, so the transfer should be finished
        // before Run returns.
        auto t = client().Send(std::move(request), [&](const Response& r) {
            ++calls;
            seen = r;
        });
        // Longer than both default timeouts from SetUp, so a stuck request normally ends with the
        // client's own error and not with this deadline.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!t->IsDone() && std::chrono::steady_clock::now() < deadline)
        {
            Frames(1);
            client().WaitForActivity(20);
        }
        EXPECT_TRUE(t->IsDone());
        // Callers of Run expect failures too, so this also checks that a failed or refused request
        // reports exactly once.
        EXPECT_EQ(calls, 1);
        return seen;
    }

    static inline std::unique_ptr<TempDir> s_Dir;
    static inline std::unique_ptr<HttpsTestServer> s_Server;
};

TEST_F(HttpClientTest, GetAndFormPostsSucceed)
{
    Response r = Run({.url = s_Server->Url("/hello")});
    EXPECT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello");

    Request form{.url = s_Server->Url("/form"), .method = Method::Post};
    // In form bodies a space becomes %20 and an ampersand %26, so "a b&c" is sent as a%20b%26c and
    // cannot be read as two fields. The fields keep the order given here.
    form.form = {{"UUID", "a b&c"}, {"X", "1"}};
    r = Run(form);
    ASSERT_TRUE(r.Ok()) << r.error;
    platform::json::Json answer = platform::json::Json::parse(r.body);
    EXPECT_EQ(answer["content_type"], "application/x-www-form-urlencoded");
    EXPECT_EQ(answer["body"], "UUID=a%20b%26c&X=1");

    // A raw body goes out unchanged under the content type given with it.
    Request raw{.url = s_Server->Url("/raw"), .method = Method::Post, .body = R"({"k":1})",
                .contentType = "application/json"};
    r = Run(raw);
    ASSERT_TRUE(r.Ok()) << r.error;
    answer = platform::json::Json::parse(r.body);
    EXPECT_EQ(answer["content_type"], "application/json");
    EXPECT_EQ(answer["body"], R"({"k":1})");
}

TEST_F(HttpClientTest, MultipartPostSucceeds)
{
    Request request{.url = s_Server->Url("/upload"), .method = Method::Post};
    // The explicit length of 7 keeps the zero byte inside the data; built from the bare literal,
    // the string would stop at "bin".
    request.multipart = {{"field", "value", "", ""}, {"file", std::string("bin\0ary", 7), "shot.png", "image/png"}};
    Response r = Run(request);
    ASSERT_TRUE(r.Ok()) << r.error;
    platform::json::Json answer = platform::json::Json::parse(r.body);
    std::string type = answer["content_type"];
    std::string body = answer["body"];
    // rfind with position 0 is a prefix test; the boundary after it is not fixed, so it is not
    // compared.
    EXPECT_EQ(type.rfind("multipart/form-data; boundary=", 0), 0u) << type;
    // The blank line directly after the name shows that a plain field gets no file name and no
    // content type.
    EXPECT_NE(body.find("name=\"field\"\r\n\r\nvalue\r\n"), std::string::npos) << body;
    EXPECT_NE(body.find("filename=\"shot.png\""), std::string::npos) << body;
    EXPECT_NE(body.find(std::string("bin\0ary", 7)), std::string::npos);
}

TEST_F(HttpClientTest, UntrustedCertificateAndWrongHostFail)
{
    // other.pem comes from the second CA, which did not sign the server's certificate.
    client().SetCaFile(s_Dir->File("other.pem"));
    Response r = Run({.url = s_Server->Url("/hello")});
    EXPECT_FALSE(r.Ok());
    EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;
    EXPECT_TRUE(r.body.empty());

    client().SetCaFile(s_Server->CaFile());
    // The CA is right again and only the host differs, so the name check alone must stop this
    // request.
    r = Run({.url = s_Server->Url("/hello", "127.0.0.1")});  // the certificate names only localhost
    EXPECT_FALSE(r.Ok());
    EXPECT_NE(r.error.find("127.0.0.1"), std::string::npos) << r.error;
}

TEST_F(HttpClientTest, TimeoutHttpStatusAndTruncationFail)
{
    Response r = Run({.url = s_Server->Url("/slow"), .timeoutSeconds = 0.5});
    EXPECT_FALSE(r.Ok());
    // The first letter is left out so that "Timeout" and "timeout" both match.
    EXPECT_NE(r.error.find("imeout"), std::string::npos) << r.error;

    r = Run({.url = s_Server->Url("/missing-status")});
    // The reply arrived whole, so its status is kept, yet a 404 still counts as a failure.
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.error, "HTTP 404");

    r = Run({.url = s_Server->Url("/truncated/x"), .saveTo = s_Dir->File("part.bin")});
    EXPECT_FALSE(r.Ok());
    EXPECT_FALSE(std::filesystem::exists(s_Dir->File("part.bin")));  // no half file is left
}

TEST_F(HttpClientTest, OnlyHttpsAndAllowedFileAddressesAreFetched)
{
    testsupport::LogCapture log;
    // The refusal depends on the scheme alone, in upper or lower case, and an empty address gets
    // the same message.
    for (const char* url : {"http://127.0.0.1:1/hello", "ftp://localhost/x", "HTTP://localhost/", "gopher://x", ""})
    {
        Response r = Run({.url = url});
        EXPECT_FALSE(r.Ok()) << url;
        EXPECT_NE(r.error.find("only https"), std::string::npos) << url << ": " << r.error;
    }
    // A redirect to http:// is not followed.
    Response redirected = Run({.url = s_Server->Url("/redirect-http")});
    EXPECT_FALSE(redirected.Ok());
    EXPECT_NE(redirected.error.find("rotocol"), std::string::npos) << redirected.error;

    std::string www = s_Dir->File("www");
    EXPECT_FALSE(Run({.url = "file://" + www + "/file.txt"}).Ok());  // no folder allowed yet
    client().SetFileRoot(www);
    Response r = Run({.url = "file://" + www + "/file.txt"});
    EXPECT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.body, "served file");
    // The files named here exist, so a refusal cannot come from a missing file. The cases step out
    // of the root plainly and percent-encoded, name a file outside it, name a foreign host and add
    // an encoded zero byte.
    for (std::string bad : {"file://" + www + "/../ca.key", "file://" + www + "/%2e%2e/ca.key",
                            "file://" + s_Dir->File("ca.key"), "file://otherhost" + www + "/file.txt",
                            "file://" + www + "/file.txt%00"})
    {
        Response refused = Run({.url = bad});
        EXPECT_FALSE(refused.Ok()) << bad;
        EXPECT_TRUE(refused.body.empty()) << bad;
    }
}

TEST_F(HttpClientTest, ProgressAndAbort)
{
    // 3 << 20 is 3,145,728 bytes, meant to give progress something to count.
    std::ofstream(s_Dir->File("www/big.bin")) << std::string(3 << 20, 'z');
    auto t = client().Send({.url = s_Server->Url("/big.bin"), .saveTo = s_Dir->File("big.copy")});
    float last = 0;
    bool monotonic = true;
    while (!t->IsDone())
    {
        Frames(1);
        client().WaitForActivity(20);
        monotonic = monotonic && t->Progress() >= last;
        last = t->Progress();
    }
    EXPECT_TRUE(monotonic);
    EXPECT_TRUE(t->Result().Ok()) << t->Result().error;
    EXPECT_EQ(t->Result().bytes, 3u << 20);
    EXPECT_EQ(std::filesystem::file_size(s_Dir->File("big.copy")), 3u << 20);

    int calls = 0;
    // Aborting is reported through the same callback as a normal end, with "aborted" as the error.
    auto slow = client().Send({.url = s_Server->Url("/slow")}, [&](const Response& r) {
        ++calls;
        EXPECT_EQ(r.error, "aborted");
    });
    Frames(2);
    client().Abort(slow);
    // More frames after the abort would bring out a second callback, which the count of 1 rules
    // out.
    Frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client().ActiveCount(), 0u);
}

TEST_F(HttpClientTest, SettingsGiveTheCaAndTheLocalAssetFolder)
{
    platform::Settings& settings = platform::Settings::Get();
    std::string www = s_Dir->File("www");
    settings.Set("ASSET_SERVER_URL", "file://" + www + "/");
    settings.Set("HTTP.CA_FILE", s_Server->CaFile());
    // SetUp has already given the client the CA. Replacing it here makes the https request below
    // depend on the settings.
    client().SetCaFile("");
    client().ConfigureFromSettings();
    Response local = Run({.url = "file://" + www + "/file.txt"});
    Response remote = Run({.url = s_Server->Url("/hello")});
    // The settings are shared by the whole process. Reload drops the values set above, and the
    // client must be configured again to take that up.
    settings.Reload();
    client().ConfigureFromSettings();
    EXPECT_TRUE(local.Ok()) << local.error;
    EXPECT_TRUE(remote.Ok()) << remote.error;
    EXPECT_FALSE(Run({.url = "file://" + www + "/file.txt"}).Ok());  // the built-in folder is another one
}
