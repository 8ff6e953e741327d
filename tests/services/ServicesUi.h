#pragma once
// The interface the service wrappers reach in tests: the UI root, its pools and a toast pool
// with its counters at zero.
#include "data/Constants.h"
#include "frame/GameManager.h"
#include "frame/Initialization.h"
#include "frame/PoolManager.h"
#include "frame/Tags.h"
#include "platform/ui/UIRoot.h"
#include "shell/UIToast.h"

namespace servicestest
{
inline void MakeUiWithToasts()
{
    Initialization::RegisterComponentTypes();
    auto* root = platform::ui::UIRoot::CreateDefault();
    root->SetTag(EnumName(kTAG::UIRoot));
    GameManager::Instance()->InitUIRootTag(kTAG::UIRoot);
    PoolManager::Instance()->Initialization(kTAG::UIRoot);
    PoolManager::Instance()->Create<UIToast>(Constants::kPREFAB_UI_COMMON_TOAST, 1);
    UIToast::m_Depth = UIToast::m_Count = UIToast::m_DisposeCount = 0;
}
}  // namespace servicestest
