#pragma once
// Developer builds only: the clients of the cloud back end's developer functions (per-platform
// version data, server-table version and upload). Every call answers its callback once, with
// an error after a timeout.
#if GAME_DEV_TOOLS
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "frame/Singleton.h"
#include "platform/json/Json.h"
#include "platform/runtime/Task.h"

class BaseDataUploader : public SingletonGameObject<BaseDataUploader>
{
public:
    static constexpr double kTIMEOUT_SECONDS = 30.0;
    using Callback = std::function<void(const std::string& result, bool isError)>;

    // Calls `function` with the node's JSON text ("" for a null node).
    void Request(const std::string& function, const platform::json::Json& node, Callback callback);
    static platform::json::Json& AddChildNode(platform::json::Json& node, const std::string& key,
                                              platform::json::Json value);

private:
    platform::Task RequestFunction(std::string function, std::string argument, Callback callback);
};

// Reads and writes the stored platform documents. Virtual so the tools can be driven without a
// back end.
class PlatformDataUploader
{
public:
    virtual ~PlatformDataUploader() = default;
    // Calls back with the parsed stored document; on failure or an empty result only logs.
    virtual void ReqLoadServerPlatform(std::function<void(const platform::json::Json&)> callback);
    // Sends {"PLATFORM": platform, "DATA": data}; `callback` hears whether it failed.
    virtual void ReqUploadServerPlatform(const std::string& platform, const std::string& data,
                                         std::function<void(bool isError)> callback);
};

class ServerTableUploader
{
public:
    // Calls back with the stored server-table version text, only when there is one.
    void ReqCheckServerTable(int serverVersion, std::function<void(const std::string&)> callback);
    // Uploads the tables in name order; `callback` hears whether it failed.
    void ReqUploadServerTable(int serverVersion, const std::map<std::string, std::string>& tables,
                              std::function<void(bool isError)> callback = nullptr);
};
#endif
