#pragma once
// An input script drives the game without a person: one command a line, in design coordinates
// (720 x 1280, origin top left):
//   wait SECONDS | tap X Y | drag X1 Y1 X2 Y2 SECONDS | back | type TEXT | shot PATH | quit | # comment
//   | away SECONDS (the game paused and left for that long, then resumed)
// (type sends the rest of the line, as typed text, to the selected input field)
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Math.h"

namespace platform
{
struct InputCommand
{
    enum class Kind
    {
        Wait,
        Tap,
        Drag,
        Back,
        Type,
        Shot,
        Quit,
        Away,
    };
    Kind kind = Kind::Wait;
    float seconds = 0;
    Vec2 from{}, to{};
    std::string path;
    int line = 0;
};

class InputScript
{
public:
    // Parses the text; a bad line is an error naming its line number.
    static std::optional<InputScript> Parse(const std::string& text, std::string* error);
    static std::optional<InputScript> Load(const std::string& path, std::string* error);

    // Maps design coordinates to screen pixels (the screen may be larger than the design).
    std::function<Vec2(Vec2)> toScreen = [](Vec2 p) { return p; };
    // Takes a screenshot; wired by the app.
    std::function<void(const std::string&)> onShot;
    // Spends time away from the game; wired by the app (the engine's pause and resume by default).
    std::function<void(double)> onAway;

    // Runs once per frame (an EarlyUpdate hook); injects what is due.
    void Step();
    bool Finished() const { return m_Index >= m_Commands.size() && !m_Dragging; }
    const std::vector<InputCommand>& Commands() const { return m_Commands; }

private:
    std::vector<InputCommand> m_Commands;
    size_t m_Index = 0;
    double m_WaitUntil = -1;
    bool m_TapUpPending = false;
    Vec2 m_TapAt{};
    bool m_Dragging = false;
    double m_DragStart = 0;
};
}  // namespace platform
