/*
 * Runs https downloads and posts, and reads of local files below one folder, without blocking the
 * caller. Send checks the address and builds a libcurl easy handle, which goes into m_Active, or
 * parks the transfer in m_Refused when something is wrong. Poll reports the refused ones, lets
 * libcurl move the active ones forward and passes each finished one to Finish, which stores the
 * result and runs the callback. Abort takes the same way out through Finish. The maps and
 * transfers have no locks, so all calls must come from the thread that polls.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "platform/resources/Settings.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/PercentEncode.h"

namespace platform::http
{
// Owns what one transfer lends to libcurl. The easy handle is cleaned up first because it still
// refers to the mime data, the header list, the file and the error buffer. A handle that was added
// to the multi handle must be removed from it before this is destroyed.
struct Transfer::Native
{
    CURL* easy = nullptr;
    curl_mime* mime = nullptr;
    curl_slist* headers = nullptr;
    FILE* file = nullptr;
    std::string saveTo;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Native()
    {
        if (easy) curl_easy_cleanup(easy);
        if (mime) curl_mime_free(mime);
        if (headers) curl_slist_free_all(headers);
        if (file) std::fclose(file);
    }
};

// Defined here, where Native is complete, because the unique_ptr member needs its destructor.
Transfer::Transfer() = default;
Transfer::~Transfer() = default;

float Transfer::Progress() const
{
    if (m_Done) return 1.0f;
    // An unknown size is stored as 0, so this also prevents a division by zero. With 512 of 2048
    // bytes the result is 0.25.
    if (m_Total == 0) return 0.0f;
    return static_cast<float>(static_cast<double>(m_Now) / static_cast<double>(m_Total));
}

namespace
{
size_t WriteToFile(char* data, size_t size, size_t count, void* user)
{
    // fwrite counts items, hence the multiplication. A result smaller than what libcurl offered,
    // as on a full disk, makes it fail the transfer.
    return std::fwrite(data, size, count, static_cast<FILE*>(user)) * size;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

long Millis(double seconds)
{
    // Rounds to the nearest millisecond: 0.0156 s gives 16, not 15.
    return static_cast<long>(seconds * 1000.0 + 0.5);
}
}  // namespace

std::optional<std::string> PercentDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (c == '%')
        {
            // An escape needs two more characters: "%41" gives 4 << 4 | 1 = 65, "A", while "%4" is
            // rejected.
            if (i + 2 >= text.size()) return std::nullopt;
            int hi = hex(text[i + 1]);
            int lo = hex(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            c = static_cast<char>(hi << 4 | lo);
            i += 2;
        }
        // Tested after decoding, so a raw NUL and "%00" are both rejected; either would cut the
        // path short once it is used as a C string.
        if (c == '\0') return std::nullopt;
        out.push_back(c);
    }
    return out;
}

HttpClient& HttpClient::Get()
{
    static HttpClient client;
    static bool hooked = false;
    if (!hooked)
    {
        hooked = true;
        Engine::Get().AddFrameHook(FramePhase::PostUpdate, [] { client.Poll(); });
    }
    return client;
}

HttpClient::HttpClient()
{
    // A static, so libcurl's global setup runs once however many clients are made.
    static bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) Log::Error("HTTP: libcurl could not be initialised");
    m_Multi = curl_multi_init();
}

HttpClient::~HttpClient()
{
    // Handles leave the multi handle before they or it are cleaned up. Transfers still waiting
    // here are dropped without running their callbacks, and a caller's own TransferPtr stays
    // valid.
    for (auto& [easy, t] : m_Active) curl_multi_remove_handle(static_cast<CURLM*>(m_Multi), easy);
    m_Active.clear();
    curl_multi_cleanup(static_cast<CURLM*>(m_Multi));
}

void HttpClient::SetFileRoot(std::string folder)
{
    m_FileRoot.clear();
    if (folder.empty()) return;
    std::error_code ec;
    auto canonical = std::filesystem::weakly_canonical(folder, ec);
    if (ec)
    {
        Log::Error("HTTP: the local asset folder " + folder + " cannot be resolved: " + ec.message());
        return;
    }
    // Stored resolved and without trailing slashes, the form AllowedFilePath compares against; "/"
    // itself is kept.
    m_FileRoot = canonical.string();
    while (m_FileRoot.size() > 1 && m_FileRoot.back() == '/') m_FileRoot.pop_back();
}

void HttpClient::SetDefaultTimeouts(double totalSeconds, double connectSeconds)
{
    // Zero or negative values leave the current default in place.
    if (totalSeconds > 0) m_Timeout = totalSeconds;
    if (connectSeconds > 0) m_ConnectTimeout = connectSeconds;
}

void HttpClient::ConfigureFromSettings()
{
    const Settings& s = Settings::Get();
    SetCaFile(s.String("HTTP.CA_FILE"));
    SetDefaultTimeouts(s.Number("HTTP.TIMEOUT_SECONDS", 60), s.Number("HTTP.CONNECT_TIMEOUT_SECONDS", 15));
    std::string base = s.String("ASSET_SERVER_URL");
    if (StartsWith(base, "file://"))
    {
        std::string rest = base.substr(7);
        // Cuts 9 characters, the length of "localhost", so the slash stays: "localhost/srv"
        // becomes "/srv".
        if (StartsWith(rest, "localhost/")) rest = rest.substr(9);
        if (auto path = PercentDecode(rest); path && !path->empty() && path->front() == '/')
            SetFileRoot(*path);
        else
            Log::Error("HTTP: the asset server address " + base + " is not a local folder");
    }
}

std::optional<std::string> HttpClient::AllowedFilePath(const std::string& url, std::string* error) const
{
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!StartsWith(url, "file://")) return fail("not a file:// address");
    if (m_FileRoot.empty()) return fail("file:// addresses are not allowed here");
    std::string rest = url.substr(7);
    if (StartsWith(rest, "localhost/")) rest = rest.substr(9);
    if (rest.empty() || rest.front() != '/') return fail("file:// address with a host");
    // Checked before decoding, so a file name that really contains "?" can still be given as
    // "%3F".
    if (rest.find_first_of("?#") != std::string::npos) return fail("file:// address with a query");
    auto decoded = PercentDecode(rest);
    if (!decoded) return fail("bad escape in file:// address");
    std::error_code ec;
    // Resolves "..", also when it was written as an escape, and symbolic links before the
    // comparison. The file itself need not exist.
    std::string path = std::filesystem::weakly_canonical(*decoded, ec).string();
    if (ec) return fail("file:// path cannot be resolved: " + ec.message());
    // The character after the root must be a slash: with root "/srv/assets", "/srv/assets/a"
    // passes and "/srv/assets2/a" does not. The root folder itself is refused too. A root of "/"
    // already ends in the separator, so that test is skipped for it.
    if (path.size() <= m_FileRoot.size() || path.compare(0, m_FileRoot.size(), m_FileRoot) != 0 ||
        (m_FileRoot != "/" && path[m_FileRoot.size()] != '/'))
        return fail("file:// path outside the local asset folder");
    return path;
}

TransferPtr HttpClient::Send(Request request, std::function<void(const Response&)> onDone)
{
    auto t = std::make_shared<Transfer>();
    t->m_Url = request.url;
    t->m_OnDone = std::move(onDone);
    // Parks the transfer with its reason; IsDone stays false until Poll passes it to Finish.
    // Anything already built, such as an open file, is released there.
    auto refuse = [&](std::string why) {
        t->m_Response.error = std::move(why);
        m_Refused.push_back(t);
        return t;
    };

    std::string url = request.url;
    bool isFile = false;
    if (StartsWith(url, "file://"))
    {
        std::string error;
        auto path = AllowedFilePath(url, &error);
        if (!path) return refuse("refused " + url + ": " + error);
        // The address is rebuilt from the resolved path, so libcurl opens the path that was
        // checked and not the caller's spelling of it.
        url = "file://" + PercentEncode(*path, "/-._~");
        isFile = true;
        if (request.method != Method::Get) return refuse("refused " + request.url + ": file:// is read only");
    }
    else if (!StartsWith(url, "https://"))
        return refuse("refused " + request.url + ": only https addresses are allowed");

    t->m_Native = std::make_unique<Transfer::Native>();
    Transfer::Native& n = *t->m_Native;
    n.easy = curl_easy_init();
    if (!n.easy) return refuse("cannot create a transfer");
    CURL* e = n.easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, isFile ? "file" : "https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, isFile ? 0L : 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_CaFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, m_CaFile.c_str());
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, n.errorBuffer);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(request.timeoutSeconds > 0 ? request.timeoutSeconds : m_Timeout));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                     Millis(request.connectTimeoutSeconds > 0 ? request.connectTimeoutSeconds : m_ConnectTimeout));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    // A raw pointer is enough because m_Active holds a reference for as long as the handle is in
    // the multi handle.
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION,
                     +[](void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) -> int {
                         auto* tr = static_cast<Transfer*>(user);
                         // libcurl reports a total of 0 while the size is unknown. Returning
                         // anything but 0 from this callback could abort the transfer.
                         tr->m_Total = dltotal > 0 ? static_cast<uint64_t>(dltotal) : 0;
                         tr->m_Now = dlnow > 0 ? static_cast<uint64_t>(dlnow) : 0;
                         return 0;
                     });

    if (!request.saveTo.empty())
    {
        n.file = std::fopen(request.saveTo.c_str(), "wb");
        if (!n.file) return refuse("cannot write " + request.saveTo);
        // Recorded only once the file is open, because Finish deletes saveTo on failure; a file
        // that could not be opened is thus left alone.
        n.saveTo = request.saveTo;
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteToFile);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, n.file);
    }
    else
    {
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* user) -> size_t {
            static_cast<Transfer*>(user)->m_Response.body.append(data, size * count);
            return size * count;
        });
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    }

    // curl_slist_append copies the text, so the temporary string may go away.
    for (const auto& [name, value] : request.headers)
        n.headers = curl_slist_append(n.headers, (name + ": " + value).c_str());

    if (request.method == Method::Post)
    {
        // Each test counts as 0 or 1, so a form together with a raw body gives 2 and is refused.
        // No body at all is allowed and posts zero bytes.
        int kinds = !request.form.empty() + !request.multipart.empty() + request.body.has_value();
        if (kinds > 1) return refuse("a request carries one kind of body");
        if (!request.multipart.empty())
        {
            n.mime = curl_mime_init(e);
            for (const auto& part : request.multipart)
            {
                curl_mimepart* p = curl_mime_addpart(n.mime);
                curl_mime_name(p, part.name.c_str());
                // Copies the bytes, so the request need not outlive Send. The mime structure
                // itself must live until the transfer ends, which Native sees to.
                curl_mime_data(p, part.data.data(), part.data.size());
                if (!part.fileName.empty()) curl_mime_filename(p, part.fileName.c_str());
                if (!part.contentType.empty()) curl_mime_type(p, part.contentType.c_str());
            }
            curl_easy_setopt(e, CURLOPT_MIMEPOST, n.mime);
        }
        else
        {
            std::string fields;
            if (request.body)
            {
                fields = *request.body;
                if (!request.contentType.empty())
                    n.headers = curl_slist_append(n.headers, ("Content-Type: " + request.contentType).c_str());
            }
            else
            {
                // Builds "a=1%202&b=%26" from the pairs a, "1 2" and b, "&". The escaped strings
                // belong to libcurl and go back through curl_free.
                for (const auto& [name, value] : request.form)
                {
                    char* k = curl_easy_escape(e, name.data(), static_cast<int>(name.size()));
                    char* v = curl_easy_escape(e, value.data(), static_cast<int>(value.size()));
                    if (!fields.empty()) fields += '&';
                    fields += std::string(k ? k : "") + "=" + (v ? v : "");
                    curl_free(k);
                    curl_free(v);
                }
            }
            // The size must be set before the copy: COPYPOSTFIELDS reads it to know how much to
            // take, and without it a raw body would end at its first NUL.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(fields.size()));
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, fields.c_str());
        }
    }
    // Set after the body is prepared, since that may add a Content-Type header. libcurl does not
    // copy the list, so Native keeps it.
    if (n.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, n.headers);

    if (curl_multi_add_handle(static_cast<CURLM*>(m_Multi), e) != CURLM_OK) return refuse("cannot start the transfer");
    // This reference keeps the transfer running even if the caller drops the returned pointer.
    m_Active[e] = t;
    return t;
}

// The single way to complete a transfer. The easy handle must already be out of the multi handle,
// because resetting m_Native destroys it.
void HttpClient::Finish(const TransferPtr& t, std::string error, long status)
{
    // A callback may abort a transfer that Poll is about to complete; the second call ends here,
    // so the callback runs once.
    if (t->m_Done) return;
    if (t->m_Native)
    {
        if (t->m_Native->file)
        {
            // Closing flushes buffered data, so a write failure may show only now. An earlier
            // error is kept in preference to it.
            if (std::fclose(t->m_Native->file) != 0 && error.empty()) error = "cannot write " + t->m_Native->saveTo;
            t->m_Native->file = nullptr;
        }
        if (!error.empty() && !t->m_Native->saveTo.empty())
        {
            std::error_code ec;
            std::filesystem::remove(t->m_Native->saveTo, ec);
        }
    }
    t->m_Response.status = status;
    t->m_Response.error = std::move(error);
    // The result is complete, the file closed and the callback moved out before it runs, so it may
    // query this transfer or start another.
    t->m_Done = true;
    t->m_Native.reset();
    auto onDone = std::move(t->m_OnDone);
    t->m_OnDone = nullptr;
    if (onDone) onDone(t->m_Response);
}

void HttpClient::Abort(const TransferPtr& t)
{
    if (!t || t->m_Done) return;
    if (t->m_Native && t->m_Native->easy)
    {
        curl_multi_remove_handle(static_cast<CURLM*>(m_Multi), t->m_Native->easy);
        m_Active.erase(t->m_Native->easy);
    }
    std::erase(m_Refused, t);
    Finish(t, "aborted", 0);
}

void HttpClient::AbortAll()
{
    // Works on copies because Abort changes both containers and callbacks may call Send. Transfers
    // started by those callbacks are not aborted.
    std::vector<TransferPtr> all;
    for (auto& [easy, t] : m_Active) all.push_back(t);
    all.insert(all.end(), m_Refused.begin(), m_Refused.end());
    for (auto& t : all) Abort(t);
}

void HttpClient::Poll()
{
    if (!m_Refused.empty())
    {
        // Taken out first, so an address refused during a callback waits for the next Poll instead
        // of changing the list being walked.
        auto refused = std::move(m_Refused);
        m_Refused.clear();
        for (auto& t : refused)
        {
            std::string error = t->m_Response.error;
            Log::Warning("HTTP: " + error);
            Finish(t, std::move(error), 0);
        }
    }
    if (m_Active.empty()) return;
    auto* multi = static_cast<CURLM*>(m_Multi);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left))
    {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        // Copied now because the message is no longer valid once the handle is removed from the
        // multi handle.
        CURLcode code = msg->data.result;
        auto it = m_Active.find(easy);
        if (it == m_Active.end()) continue;
        // Holds the transfer alive after its map entry is erased.
        TransferPtr t = it->second;
        m_Active.erase(it);
        long status = 0;
        // The status and size must be read before Finish destroys the easy handle.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_off_t received = 0;
        curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
        t->m_Response.bytes = received > 0 ? static_cast<uint64_t>(received) : 0;
        curl_multi_remove_handle(multi, easy);
        std::string error;
        // An answer such as 404 is a success for libcurl and is turned into the error "HTTP 404"
        // here. Its body stays in the response, unless it went to a file, which Finish removes.
        if (code != CURLE_OK)
        {
            error = curl_easy_strerror(code);
            if (t->m_Native && t->m_Native->errorBuffer[0]) error += std::string(": ") + t->m_Native->errorBuffer;
        }
        else if (status >= 400)
            error = "HTTP " + std::to_string(status);
        Finish(t, std::move(error), status);
    }
}

void HttpClient::WaitForActivity(int maxMs)
{
    // With a refused transfer waiting, returns at once so that the caller's loop reaches the Poll
    // that reports it.
    if (m_Active.empty() || !m_Refused.empty()) return;
    int fds = 0;
    curl_multi_poll(static_cast<CURLM*>(m_Multi), nullptr, 0, maxMs, &fds);
}

size_t HttpClient::ActiveCount() const
{
    // Refused transfers count until reported, so polling until this is 0 delivers every callback.
    return m_Active.size() + m_Refused.size();
}
}  // namespace platform::http
