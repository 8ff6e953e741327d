#include "frame/SLayer.h"

#include "frame/GameManager.h"
#include "frame/FrameBridge.h"

void SLayer::DisposeObject()
{
    if (!m_ActionOfDispose) return;
    // Cleared before the call so that a callback which disposes again does not recurse.
    auto action = std::move(m_ActionOfDispose);
    m_ActionOfDispose = nullptr;
    action();
}

void SLayer::Show()
{
    SObject::Show();
    GameManager::Instance()->CheckTopLayer();
}

void SLayer::Hide()
{
    SObject::Hide();
    GameManager::Instance()->CheckTopLayer();
}

void SLayer::Initialization()
{
    m_IsEscapeEvent = true;
    m_IsTopCheckable = true;
    UpdateDepth();
}

void SLayer::UpdateDepth()
{
    int depth = 0;
    m_Panel = frame_detail::FindPanel(GetGameObject(), &depth);
    if (m_Panel) m_Depth = depth;
}
