/*
 * Builds an HTTP request from a packet's path, form or JSON body and follows the transfer frame by
 * frame until its result reaches the packet's handler. Byte and text packets share this loop and
 * differ in the form of the result. The contents must be set before the task runs, since the
 * request is built once at its start.
 */
#include "frame/BasedPacket.h"

void FormPacket::AddParameter(const std::string& key, const std::string& value)
{
    if (!m_Form) m_Form.emplace();
    m_Form->fields.emplace_back(key, value);
}

void FormPacket::AddHeader(const std::string& key, const std::string& value)
{
    if (!m_Form) m_Form.emplace();
    m_Form->headers.emplace_back(key, value);
}

platform::http::Request FormPacket::CreateWWW() const
{
    platform::http::Request request;
    request.url = m_Path;
    // The form takes precedence over the body, and AddHeader alone is enough to create one.
    if (m_Form)
    {
        request.method = platform::http::Method::Post;
        request.form = m_Form->fields;
        request.headers = m_Form->headers;
        // An empty form still posts (the form's presence makes it a POST).
        if (request.form.empty()) request.body = std::string();
    }
    else if (m_Body && !m_Body->empty())
    {
        request.method = platform::http::Method::Post;
        request.body = *m_Body;
        request.contentType = "application/json";
        request.headers.emplace_back("Content-Type", "application/json");
    }
    return request;
}

void FormPacket::DisposePacket()
{
    BasedPacket::DisposePacket();
    m_Form.reset();
}

platform::Task FormPacket::Run(Action callback, std::function<void(const std::string&, std::string)> finish)
{
    // The client verifies certificates on every request.
    auto transfer = platform::http::HttpClient::Get().Send(CreateWWW());
    while (true)
    {
        // Progress is reported before the end is tested, so the handler hears the last value even
        // when the transfer finishes at once.
        InvokeProgress(transfer->Progress());
        if (transfer->IsDone()) break;
        co_await platform::NextFrame{};
    }
    const auto& response = transfer->Result();
    if (response.error.empty())
        finish("", response.body);
    else
        finish(response.error, std::string());
    // `response` may refer into the transfer, so this waits until its last use, yet comes before
    // the callback can start other work.
    transfer.reset();
    if (callback) callback();
}

platform::Task BytesPacket::Execute(Action callback)
{
    // The lambda holds a bare `this`, so the packet must outlive its task.
    return Run(std::move(callback), [this](const std::string& error, std::string body) {
        // DisposePacket clears the handler, which silences a result that arrives later.
        if (!m_Result) return;
        if (!error.empty())
        {
            m_Result(error, nullptr);
            return;
        }
        std::vector<uint8_t> data(body.begin(), body.end());
        // The handler gets a pointer to a local and must copy what it keeps. An empty body on
        // success is an empty vector, not null.
        m_Result(error, &data);
    });
}

void BytesPacket::DisposePacket()
{
    FormPacket::DisposePacket();
    m_Result = nullptr;
}

platform::Task TextPacket::Execute(Action callback)
{
    return Run(std::move(callback), [this](const std::string& error, std::string body) {
        if (m_Result) m_Result(error, body);
    });
}

void TextPacket::DisposePacket()
{
    FormPacket::DisposePacket();
    m_Result = nullptr;
}
