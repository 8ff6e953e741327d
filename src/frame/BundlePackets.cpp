/*
 * Runs bundle requests as coroutines that poll once per frame and pass progress on until the
 * request fails or finishes. The queued variants first wait for the cache and later report through
 * m_Result; the packaged ones read from the app's data folder and answer only the callback they
 * are given. Members are read again after each suspension, so a packet must outlive its coroutine.
 */
#include "frame/BundlePackets.h"

#include "frame/PacketManager.h"
#include "platform/device/Device.h"
#include "platform/runtime/Log.h"

using platform::bundles::AssetBundlePtr;
using platform::bundles::BundleRequest;
using platform::bundles::Hash128;

namespace
{
std::string PackagedAddress(const std::string& path)
{
    return "file://" + platform::device::AppDataFolder() + "/" + path;
}
}  // namespace

// ---------------------------------------------------------------- download

platform::Task BundleDownloadPacket::Execute(Action onDone)
{
    while (!Cache().IsReady()) co_await platform::NextFrame{};
    m_IsError = false;
    // The request checks the bytes against the hash before the cache keeps them.
    auto request = BundleRequest::Send(m_Path, m_BundleName, m_Hash, Cache());
    co_await platform::NextFrame{};
    while (true)
    {
        InvokeProgress(request->Progress());
        if (!request->Error().empty())
        {
            m_IsError = true;
            break;
        }
        if (request->IsDone()) break;
        co_await platform::NextFrame{};
    }
    AssetBundlePtr bundle;
    if (!m_IsError)
    {
        bundle = request->Bundle();
        // A finished request that yields no bundle counts as a failure too.
        if (!bundle) m_IsError = true;
    }
    if (m_IsError)
    {
        platform::Log::Warning("Bundle download failed: " + m_BundleName + " (" + request->Error() + ")");
        request->Dispose();
        // The closure takes copies because it may run after DisposePacket has cleared m_Result, or
        // after the packet itself is gone.
        auto result = m_Result;
        std::string name = m_BundleName;
        PacketManager::Instance()->ResDownloadError([result, name] {
            if (result) result(true, name, "", Hash128{}, nullptr);
        });
        // onDone is not called on this path; PacketManager gets the failure together with the
        // pending result call.
        co_return;
    }
    // Unloading may take several frames, so it is awaited. The receiver then gets error false with
    // a null bundle and has to go by the flag, not the pointer.
    if (m_IsAutoRelease)
    {
        bundle->Unload();
        while (bundle->IsLoaded()) co_await platform::NextFrame{};
        bundle.reset();
    }
    if (m_Result) m_Result(false, m_BundleName, m_Path, m_Hash, bundle);
    request->Dispose();
    if (onDone) onDone();
}

// Neither waits for the cache nor touches m_Result. A failure passes an empty name instead of the
// bundle's.
platform::Task BundleDownloadPacket::Execute(PackagedCallback callback)
{
    auto request = BundleRequest::Send(PackagedAddress(m_Path), m_BundleName, m_Hash, Cache());
    while (true)
    {
        InvokeProgress(request->Progress());
        if (!request->Error().empty())
        {
            request->Dispose();
            if (callback) callback(true, "", nullptr);
            co_return;
        }
        if (request->IsDone()) break;
        co_await platform::NextFrame{};
    }
    AssetBundlePtr bundle = request->Bundle();
    if (m_IsAutoRelease && bundle)
    {
        bundle->Unload();
        while (bundle->IsLoaded()) co_await platform::NextFrame{};
    }
    InvokeProgress(request->Progress());
    if (callback) callback(false, m_BundleName, bundle);
    request->Dispose();
}

// Clears the handler so that a coroutine finishing late finds nothing to call.
void BundleDownloadPacket::DisposePacket()
{
    BasedPacket::DisposePacket();
    m_Result = nullptr;
}

// ---------------------------------------------------------------- load

platform::Task BundleLoadPacket::Execute(Action onDone)
{
    while (!Cache().IsReady()) co_await platform::NextFrame{};
    m_IsError = false;
    auto request = BundleRequest::Send(m_Path, m_BundleName, m_Hash, Cache());
    AssetBundlePtr bundle;
    // A request that fails at once skips the polling and its frame of delay.
    if (request->IsDone() && !request->Error().empty())
        m_IsError = true;
    else
    {
        co_await platform::NextFrame{};
        while (true)
        {
            if (!request->Error().empty())
            {
                m_IsError = true;
                break;
            }
            InvokeProgress(request->Progress());
            if (request->IsDone()) break;
            co_await platform::NextFrame{};
        }
        if (!m_IsError)
        {
            bundle = request->Bundle();
            if (!bundle) m_IsError = true;
        }
        if (!m_IsError)
        {
            // Here the receiver still gets a non-null pointer, but to an unloaded bundle; clear
            // the flag beforehand to keep the contents.
            if (m_IsAutoRelease)
            {
                bundle->Unload();
                while (bundle->IsLoaded()) co_await platform::NextFrame{};
            }
            if (m_Result) m_Result(false, m_BundleName, bundle);
            InvokeProgress(request->Progress());
        }
    }
    // Logged before Dispose, while the request can still be asked for its error text.
    if (m_IsError) platform::Log::Warning("Bundle load failed: " + m_BundleName + " (" + request->Error() + ")");
    request->Dispose();
    if (m_IsError && m_Result) m_Result(true, m_BundleName, nullptr);
    // Runs after success and failure alike, once the result is delivered; the download skips it on
    // failure.
    if (onDone) onDone();
}

platform::Task BundleLoadPacket::Execute(OnResultHandler callback)
{
    auto request = BundleRequest::Send(PackagedAddress(m_Path), m_BundleName, m_Hash, Cache());
    while (true)
    {
        if (!request->Error().empty())
        {
            request->Dispose();
            if (callback) callback(true, m_BundleName, nullptr);
            co_return;
        }
        InvokeProgress(request->Progress());
        if (request->IsDone()) break;
        co_await platform::NextFrame{};
    }
    AssetBundlePtr bundle = request->Bundle();
    // Error is false even for a null bundle, since only the request's error text is tested above.
    if (callback) callback(false, m_BundleName, bundle);
    request->Dispose();
}

void BundleLoadPacket::DisposePacket()
{
    BasedPacket::DisposePacket();
    m_Result = nullptr;
}
