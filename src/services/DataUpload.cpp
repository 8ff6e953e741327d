/*
 * Calls named cloud functions for developer tools and hands each result to a callback. The
 * platform and server-table uploaders pack their arguments into a JSON object and pass it to
 * BaseDataUploader::Request, which starts a coroutine. That coroutine makes the call, then waits
 * frame by frame on an Answer it shares with the SDK callback. The SDK callback only records the
 * outcome; the coroutine reports it, so a failure, a cancel and a timeout all reach the uploaders
 * as the same error flag.
 */
#if GAME_DEV_TOOLS
#include "services/DataUpload.h"

#include <memory>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"
#include "platform/sdk/Services.h"

namespace pj = platform::json;

namespace
{
// Held through a shared pointer by both the coroutine and the SDK callback, so an answer arriving
// after the timeout still writes to live memory and is then ignored.
struct Answer
{
    bool done = false;
    bool error = false;
    std::string result;
};
}  // namespace

void BaseDataUploader::Request(const std::string& function, const pj::Json& node, Callback callback)
{
    StartCoroutine(RequestFunction(function, node.is_null() ? std::string() : pj::Dump(node), std::move(callback)));
}

pj::Json& BaseDataUploader::AddChildNode(pj::Json& node, const std::string& key, pj::Json value)
{
    node[key] = std::move(value);
    return node;
}

// The parameters are taken by value because the coroutine outlives the call to Request; references
// to the caller's strings could dangle after the first wait.
platform::Task BaseDataUploader::RequestFunction(std::string function, std::string argument, Callback callback)
{
    auto answer = std::make_shared<Answer>();
    platform::sdk::Cloud().CallFunction(function, argument, [answer](const platform::sdk::FunctionResult& r) {
        answer->done = true;
        answer->error = r.error || r.cancelled;
        answer->result = r.data;
    });
    double waited = 0;
    // An answer given during the call itself skips the loop. Unscaled time keeps the timeout
    // running while the game is paused or slowed: at 0.02 seconds a frame, 30 seconds is about
    // 1500 frames.
    while (!answer->done && waited < kTIMEOUT_SECONDS)
    {
        co_await platform::NextFrame{};
        waited += platform::Clock::Get().UnscaledDeltaTime();
    }
    if (!answer->done) platform::Log::Error("developer function " + function + " did not answer in time");
    // After a timeout the result is still the empty string and the error flag is true, so callers
    // must test the flag before using the text.
    if (callback) callback(answer->result, !answer->done || answer->error);
}

void PlatformDataUploader::ReqLoadServerPlatform(std::function<void(const pj::Json&)> callback)
{
    BaseDataUploader::Instance()->Request("onGetServerData", nullptr,
                                          [callback = std::move(callback)](const std::string& result, bool isError) {
                                              pj::Json node;
                                              // The order matters: parsing is tried only on a
                                              // successful, non-empty result, and it fills the
                                              // node that the callback receives.
                                              if (isError || result.empty() || !pj::Parse(result, node))
                                              {
                                                  platform::Log::Error("ReqLoadServerPlatform :: failed");
                                                  return;
                                              }
                                              if (callback) callback(node);
                                          });
}

void PlatformDataUploader::ReqUploadServerPlatform(const std::string& platform, const std::string& data,
                                                   std::function<void(bool)> callback)
{
    pj::Json argument = pj::Json::object();
    BaseDataUploader::AddChildNode(argument, "PLATFORM", platform);
    BaseDataUploader::AddChildNode(argument, "DATA", data);
    BaseDataUploader::Instance()->Request("uploadServerPlatformData", argument,
                                          [callback = std::move(callback)](const std::string&, bool isError) {
                                              // The flag is passed on unchanged, so true means the
                                              // upload failed.
                                              if (callback) callback(isError);
                                          });
}

void ServerTableUploader::ReqCheckServerTable(int serverVersion, std::function<void(const std::string&)> callback)
{
    pj::Json argument = pj::Json::object();
    BaseDataUploader::AddChildNode(argument, "SERVER_VERSION", serverVersion);
    BaseDataUploader::Instance()->Request("checkServerData", argument,
                                          [callback = std::move(callback)](const std::string& result, bool isError) {
                                              platform::Log::Info("Result = " + result + ", isError = " +
                                                                  (isError ? "True" : "False"));
                                              // An error or an empty result ends here with only
                                              // the log line above, so a caller must not wait on
                                              // this callback to learn of a failure.
                                              if (!isError && !result.empty() && callback) callback(result);
                                          });
}

void ServerTableUploader::ReqUploadServerTable(int serverVersion, const std::map<std::string, std::string>& tables,
                                               std::function<void(bool)> callback)
{
    pj::Json argument = pj::Json::object();
    BaseDataUploader::AddChildNode(argument, "SERVER_VERSION", serverVersion);
    pj::Json table = pj::Json::object();
    for (const auto& [name, text] : tables) table[name] = text;
    BaseDataUploader::AddChildNode(argument, "TABLE", std::move(table));
    BaseDataUploader::Instance()->Request("uploadServerData", argument,
                                          [callback = std::move(callback)](const std::string&, bool isError) {
                                              if (callback) callback(isError);
                                          });
}
#endif
