#pragma once
// Packets of the HTTP queue: a request that knows its address, reports its download progress
// and hands its result to its own handler. The queue runs one at a time (PacketManager).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/http/HttpClient.h"
#include "platform/runtime/Task.h"

class BasedPacket
{
public:
    using Action = std::function<void()>;
    virtual ~BasedPacket() = default;

    // The request as a per-frame task; it calls `callback` once at its end (not after a
    // queue-clearing error).
    virtual platform::Task Execute(Action callback) = 0;
    virtual void DisposePacket() { m_OnProgress = nullptr; }

    void SetPath(std::string url) { m_Path = std::move(url); }
    const std::string& GetPath() const { return m_Path; }
    void SetProgressCallback(std::function<void(float)> handler) { m_OnProgress = std::move(handler); }
    void InvokeProgress(float progress)
    {
        if (m_OnProgress) m_OnProgress(progress);
    }

    std::function<void(float)> m_OnProgress;
    std::string m_Path;
};
using BasedPacketPtr = std::shared_ptr<BasedPacket>;

// Named text fields with their request headers; its presence makes the request a form POST.
struct PacketForm
{
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<std::pair<std::string, std::string>> headers;
};

// Shared request building of the byte and text packets.
class FormPacket : public BasedPacket
{
public:
    void AddParameter(const std::string& key, const std::string& value);
    void AddHeader(const std::string& key, const std::string& value);
    void AddBody(const std::string& json) { m_Body = json; }
    platform::http::Request CreateWWW() const;
    void DisposePacket() override;

    std::optional<PacketForm> m_Form;
    std::optional<std::string> m_Body;

protected:
    // Sends the request and follows it frame by frame; `finish` gets the error text ("" on
    // success) and the body.
    platform::Task Run(Action callback, std::function<void(const std::string&, std::string)> finish);
};

class BytesPacket : public FormPacket
{
public:
    using ResultHandler = std::function<void(const std::string& error, const std::vector<uint8_t>* data)>;
    explicit BytesPacket(ResultHandler callback) : m_Result(std::move(callback)) {}
    platform::Task Execute(Action callback) override;
    void DisposePacket() override;

    ResultHandler m_Result;
};

class TextPacket : public FormPacket
{
public:
    using ResultHandler = std::function<void(const std::string& error, const std::string& text)>;
    explicit TextPacket(ResultHandler callback) : m_Result(std::move(callback)) {}
    platform::Task Execute(Action callback) override;
    void DisposePacket() override;

    ResultHandler m_Result;
};
