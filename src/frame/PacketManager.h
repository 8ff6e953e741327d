#pragma once
// The HTTP packet queue: one request at a time, in the order queued, each started on a frame
// when the queue is idle. OnConnect tells a progress overlay when it gets busy and idle.
#include <deque>
#include <functional>
#include <memory>

#include "frame/BasedPacket.h"
#include "frame/Singleton.h"
#include "platform/runtime/Event.h"

class PacketManager : public SingletonGameObject<PacketManager>
{
public:
    // true when a packet starts, false when the queue becomes idle.
    static inline platform::Event<bool> OnConnect;

    void AddPacket(BasedPacketPtr packet);
    // Completion of the front packet.
    void ResDownload();
    // Drops every queued packet after a failed download, then runs `callback`.
    void ResDownloadError(std::function<void()> callback);
    void ExecuteConnectedCallback(bool connected);
    void DisposeObject() override;

    size_t QueueCount() const { return m_Queue.size(); }
    bool IsDownloading() const { return m_IsDownloading; }

    std::deque<BasedPacketPtr> m_Queue;
    bool m_IsDownloading = false;
    bool m_IsError = false;
    float m_ExecuteTime = 0;

protected:
    void Update() override;

private:
    // Keeps the running packet alive for its task even after the queue drops it.
    static platform::Task RunPacket(BasedPacketPtr packet, BasedPacket::Action done);
};
