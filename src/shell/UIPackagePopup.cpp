#include "shell/UIPackagePopup.h"

#include "frame/GameManager.h"

void UIPackagePopup::OnEscapeEvent() { GameManager::Instance()->Pop<UIPackagePopup>(); }
