#pragma once
// A screen or popup kept by GameManager: its draw depth, whether the back key reaches it,
// whether it takes part in top-layer selection, and one dispose callback.
#include <functional>

#include "frame/Enum.h"
#include "frame/SObject.h"

class SLayer : public SObject
{
public:
    // Virtual slots, in this order, are the contract every screen overrides.
    void DisposeObject() override;
    void Show() override;
    void Hide() override;
    virtual void OnEscapeEvent() {}
    virtual void Notify(Enum /*code*/) {}
    virtual bool CheckResult(Enum /*code*/) { return false; }
    virtual void ReceiveObject(Enum /*code*/, SObject* /*obj*/) {}
    // Called by the registry right after it registered a newly created layer. Overrides call
    // this base first, then change the flags they need.
    virtual void Initialization();

    void UpdateDepth();
    void SetDisposeCallback(std::function<void()> callback) { m_ActionOfDispose = std::move(callback); }

    int Depth() const { return m_Depth; }
    void SetDepth(int depth) { m_Depth = depth; }
    bool IsEscapeEvent() const { return m_IsEscapeEvent; }
    void SetIsEscapeEvent(bool on) { m_IsEscapeEvent = on; }
    bool IsTopCheckable() const { return m_IsTopCheckable; }
    void SetIsTopCheckable(bool on) { m_IsTopCheckable = on; }

    // The UI toolkit's panel on this layer's own object (null without one).
    platform::Component* m_Panel = nullptr;
    std::function<void()> m_ActionOfDispose;

private:
    int m_Depth = 0;
    bool m_IsEscapeEvent = false;
    bool m_IsTopCheckable = false;
};
