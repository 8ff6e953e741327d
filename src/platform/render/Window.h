#pragma once
// Wires the renderer into the frame loop: SDL events become input, focus and quit events at the
// start of a frame, and the frame's draw list is shown at its end.
namespace platform::render
{
void InstallFrameHooks();
void RemoveFrameHooks();
}  // namespace platform::render
