#pragma once
// The whole UI toolkit in one include. Start with UIRoot.h (coordinate spaces), UIWidget.h
// (drawing order, alpha, clipping) and UITemplate.h (screen templates).
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIResources.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UITween.h"
#include "platform/ui/UIWidget.h"
