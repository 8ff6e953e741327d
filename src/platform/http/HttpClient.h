#pragma once
// HTTPS client on libcurl's multi interface, driven once per frame from the frame loop
// (a PostUpdate hook) or by an explicit Poll(); no threads of our own. Certificates are always
// verified (peer and host name). Only https is allowed, plus file:// below one local folder
// (the demo asset server); any other address fails without touching the network.
//
//   auto t = platform::http::HttpClient::Get().Send({.url = "https://host/x"},
//                                                   [](const Response& r) { ... });
//   ... each frame: t->Progress(); t->IsDone();
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::http
{
enum class Method
{
    Get,
    Post,
};

struct MultipartPart
{
    std::string name;
    std::string data;
    std::string fileName;     // set: sent as a file part
    std::string contentType;  // optional
};

struct Request
{
    std::string url;
    Method method = Method::Get;
    std::vector<std::pair<std::string, std::string>> headers;
    // POST bodies, at most one kind: a URL-encoded form, a multipart form, or raw bytes.
    std::vector<std::pair<std::string, std::string>> form;
    std::vector<MultipartPart> multipart;
    std::optional<std::string> body;
    std::string contentType;  // of the raw body
    double timeoutSeconds = 0;         // whole transfer; 0: the client's default
    double connectTimeoutSeconds = 0;  // 0: the client's default
    // Set: the answer's body goes to this file instead of memory. A failed transfer removes it.
    std::string saveTo;
};

struct Response
{
    long status = 0;     // HTTP status; 0 for file:// and for transfers that never got one
    std::string error;   // empty on success; a transport failure or "HTTP <status>" (>= 400)
    std::string body;    // empty when saved to a file
    uint64_t bytes = 0;  // body size received
    bool Ok() const { return error.empty(); }
};

class Transfer
{
public:
    Transfer();
    ~Transfer();
    bool IsDone() const { return m_Done; }
    // Download progress 0..1 (1 when done; 0 while the size is unknown).
    float Progress() const;
    uint64_t DownloadedBytes() const { return m_Now; }
    const Response& Result() const { return m_Response; }
    const std::string& Url() const { return m_Url; }

private:
    friend class HttpClient;
    struct Native;
    std::string m_Url;
    bool m_Done = false;
    uint64_t m_Now = 0;
    uint64_t m_Total = 0;
    Response m_Response;
    std::function<void(const Response&)> m_OnDone;
    std::unique_ptr<Native> m_Native;
};
using TransferPtr = std::shared_ptr<Transfer>;

class HttpClient
{
public:
    // The process-wide client; its first use hooks Poll into the frame loop.
    static HttpClient& Get();
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a transfer. `onDone` runs once, from Poll, on the main thread; a refused address
    // completes with an error at the next Poll, never inside Send.
    TransferPtr Send(Request request, std::function<void(const Response&)> onDone = {});
    // Stops a transfer: it completes with the error "aborted" at once (callback included).
    void Abort(const TransferPtr& transfer);
    void AbortAll();

    // Moves every transfer forward without blocking and completes those that finished.
    void Poll();
    // Waits up to `maxMs` for network activity (tests and tools that loop on Poll).
    void WaitForActivity(int maxMs);
    size_t ActiveCount() const;

    // Trust only this CA file (PEM) instead of the system's; "" returns to the system store.
    void SetCaFile(std::string path) { m_CaFile = std::move(path); }
    // Allows file:// addresses below `folder` ("" allows none).
    void SetFileRoot(std::string folder);
    void SetDefaultTimeouts(double totalSeconds, double connectSeconds);
    // Reads HTTP.CA_FILE, HTTP.TIMEOUT_SECONDS, HTTP.CONNECT_TIMEOUT_SECONDS and, when
    // ASSET_SERVER_URL is a file:// address, allows that folder.
    void ConfigureFromSettings();

    // The local path of a file:// address when it lies inside the allowed folder.
    std::optional<std::string> AllowedFilePath(const std::string& url, std::string* error = nullptr) const;

private:
    void Finish(const TransferPtr& transfer, std::string error, long status);
    void* m_Multi = nullptr;
    std::map<void*, TransferPtr> m_Active;   // by easy handle
    std::vector<TransferPtr> m_Refused;      // complete at the next Poll
    std::string m_CaFile;
    std::string m_FileRoot;
    double m_Timeout = 60;
    double m_ConnectTimeout = 15;
};

// Percent-decoding of a URL path; nothing when it holds a bad escape or a NUL.
std::optional<std::string> PercentDecode(std::string_view text);
}  // namespace platform::http
