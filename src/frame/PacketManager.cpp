/*
 * Runs queued packets one at a time. Update starts the front packet when nothing is running, and
 * its completion action calls ResDownload, which removes it and lets a later Update start the
 * next. The packet stays at the front of the queue while it runs, and m_IsDownloading keeps a
 * second one from starting.
 */
#include "frame/PacketManager.h"

#include "platform/runtime/Clock.h"

void PacketManager::AddPacket(BasedPacketPtr packet)
{
    if (packet) m_Queue.push_back(std::move(packet));
}

void PacketManager::Update()
{
    if (m_IsDownloading || m_Queue.empty() || m_IsError) return;
    // Set before the coroutine starts, because a packet that completes during StartCoroutine
    // clears the flag in ResDownload; setting it afterwards would block the queue.
    m_IsDownloading = true;
    m_ExecuteTime = static_cast<float>(platform::Clock::Get().RealtimeSinceStartup());
    ExecuteConnectedCallback(true);
    BasedPacketPtr front = m_Queue.front();
    StartCoroutine(RunPacket(front, [this] { ResDownload(); }));
}

platform::Task PacketManager::RunPacket(BasedPacketPtr packet, BasedPacket::Action done)
{
    co_await packet->Execute(std::move(done));
}

void PacketManager::ResDownload()
{
    // The queue may already be empty if it was cleared while the packet was running.
    if (!m_Queue.empty())
    {
        BasedPacketPtr front = std::move(m_Queue.front());
        m_Queue.pop_front();
        front->DisposePacket();
    }
    if (m_Queue.empty()) ExecuteConnectedCallback(false);
    m_IsDownloading = false;
}

void PacketManager::ResDownloadError(std::function<void()> callback)
{
    m_IsError = true;
    m_Queue.clear();
    ExecuteConnectedCallback(false);
    m_IsDownloading = false;
    m_IsError = false;
    if (callback) callback();
}

void PacketManager::ExecuteConnectedCallback(bool connected)
{
    if (OnConnect.Count() > 0) OnConnect.Invoke(connected);
}

void PacketManager::DisposeObject()
{
    ExecuteConnectedCallback(false);
    OnConnect.Clear();
    for (auto& packet : m_Queue) packet->DisposePacket();
    m_Queue.clear();
    m_IsDownloading = false;
    SingletonGameObject<PacketManager>::DisposeObject();
}
