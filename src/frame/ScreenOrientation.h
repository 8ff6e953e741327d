#pragma once
// The design orientation the frame fits the screen for.
enum class ScreenOrientation : int
{
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
};
