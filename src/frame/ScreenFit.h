#pragma once
// Fitting the 720 x 1280 portrait design to the real screen: components that move edge-anchored
// elements and stretch fitted ones once, and the mappings between screen points and UI positions.
#include "frame/Enum.h"
#include "frame/SObject.h"
#include "platform/runtime/Math.h"

class ScreenFit
{
public:
    // The largest UI area in design units.
    static constexpr platform::Vec2 kScreenMaxSize{720, 1560};

    // A screen point (pixels, origin top left, y down) on the UI plane, in UI units.
    static platform::Vec2 ScreenToWorldPoint(float x, float y);
    static platform::Vec2 ClampPositionWithScreenSize(float x, float y);
    // A screen point in pixels (origin bottom left, y up) to a UI position.
    static platform::Vec2 InputPosToUIPos(float x, float y);
    // The UI root's active height in UI units: the design width stretched to the screen's aspect.
    static float UIRootActiveHeight();
};

class FixedPosition : public SObject
{
public:
    GAME_NESTED_ENUM(kTYPE, None = 0, Top = 1, Bottom = 2, HalfTop = 3, HalfBottom = 4, Left = 5, Right = 6)

    float m_StartDelay = 0;
    bool m_IsAutoStart = false;
    bool m_IsUpdateNotch = false;
    kTYPE m_Type = kTYPE::None;

    void UpdateFixedPosition();
    void UpdatePosition(int type);
    void UpdatePosition();
    void UpdateNotch();
    static bool IsNotch();
    // Removes this component; its object stays.
    void DisposeObject() override;

protected:
    void Start() override;

private:
    bool m_Done = false;
};

class FixedRatio : public SObject
{
public:
    GAME_NESTED_ENUM(kTYPE, FitToRatio = 0, FitToPortrait = 1, FitToHorizontal = 2, FitToTablet = 3)

    float kSTART_DELAY = 0;
    kTYPE m_Type = kTYPE::FitToRatio;

    void UpdateFixedRatio();
    void DisposeObject() override;

protected:
    void Start() override;

private:
    bool m_Done = false;
};
