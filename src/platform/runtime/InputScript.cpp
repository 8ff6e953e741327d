/*
 * Turns script text into a list of commands and plays them back as injected input. Load reads a
 * file and hands its text to Parse, which gives up at the first bad line; Step then walks
 * m_Commands with m_Index as its cursor. A tap or a drag spans several Step calls, so its
 * unfinished part is kept in m_TapUpPending or m_Dragging, and Step serves that before it looks at
 * the next command. Points stay in design coordinates until they are pushed, so toScreen must be
 * set before playback starts.
 */
#include "platform/runtime/InputScript.h"

#include <fstream>
#include <sstream>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"

namespace platform
{
std::optional<InputScript> InputScript::Parse(const std::string& text, std::string* error)
{
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // lineNo is captured by reference, so the message names the line being read at the time of the
    // failure. The returned nullopt becomes Parse's empty result, and commands read so far are
    // dropped.
    auto fail = [&](const std::string& why) {
        if (error) *error = "input script line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, raw))
    {
        ++lineNo;
        std::istringstream line(raw);
        std::string word;
        // Skipped lines have already been counted, so error messages match the numbering of the
        // text. A # starts a comment only as the first character of the first word; "type a # b"
        // sends "a # b".
        if (!(line >> word) || word[0] == '#') continue;
        InputCommand c;
        c.line = lineNo;
        if (word == "wait")
        {
            c.kind = InputCommand::Kind::Wait;
            if (!(line >> c.seconds) || c.seconds < 0) return fail("wait needs SECONDS");
        }
        else if (word == "tap")
        {
            c.kind = InputCommand::Kind::Tap;
            if (!(line >> c.from.x >> c.from.y)) return fail("tap needs X Y");
        }
        else if (word == "drag")
        {
            c.kind = InputCommand::Kind::Drag;
            if (!(line >> c.from.x >> c.from.y >> c.to.x >> c.to.y >> c.seconds))
                return fail("drag needs X1 Y1 X2 Y2 SECONDS");
        }
        else if (word == "back")
            c.kind = InputCommand::Kind::Back;
        else if (word == "type")
        {
            c.kind = InputCommand::Kind::Type;
            // std::ws eats the blanks after the command word and getline keeps the rest, inner
            // spaces included. With nothing left to read, path stays empty and the line is
            // rejected.
            std::getline(line >> std::ws, c.path);
            if (c.path.empty()) return fail("type needs TEXT");
        }
        else if (word == "shot")
        {
            c.kind = InputCommand::Kind::Shot;
            if (!(line >> c.path)) return fail("shot needs PATH");
        }
        else if (word == "quit")
            c.kind = InputCommand::Kind::Quit;
        else if (word == "away")
        {
            c.kind = InputCommand::Kind::Away;
            if (!(line >> c.seconds) || c.seconds < 0) return fail("away needs SECONDS");
        }
        else
            return fail("unknown command '" + word + "'");
        script.m_Commands.push_back(c);
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error)
{
    std::ifstream f(path);
    if (!f)
    {
        if (error) *error = "cannot read input script " + path;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return Parse(ss.str(), error);
}

void InputScript::Step()
{
    Input& input = Input::Get();
    double now = Clock::Get().UnscaledTime();
    // The release goes out one Step after the press, so a tap lasts from one frame to the next.
    // Returning here holds the following command back for one more Step.
    if (m_TapUpPending)
    {
        input.PushTouch(TouchPhase::Ended, m_TapAt);
        m_TapUpPending = false;
        return;
    }
    if (m_Dragging)
    {
        // m_Index moved on when the drag began, so the running command is the one before it.
        const InputCommand& c = m_Commands[m_Index - 1];
        // The share of the drag that has elapsed: a 2 second drag begun at 10.0 has t = 0.25 at
        // 10.5, so from x = 100 to x = 300 the touch is at 150. Without a positive duration the
        // drag ends on the first Step after its press.
        double t = c.seconds > 0 ? (now - m_DragStart) / c.seconds : 1.0;
        if (t >= 1.0)
        {
            // The last interpolated point usually falls short of the target, so the touch is moved
            // there exactly before it is lifted.
            input.PushTouch(TouchPhase::Moved, toScreen(c.to));
            input.PushTouch(TouchPhase::Ended, toScreen(c.to));
            m_Dragging = false;
        }
        else
        {
            Vec2 p = c.from + (c.to - c.from) * static_cast<float>(t);
            input.PushTouch(TouchPhase::Moved, toScreen(p));
        }
        return;
    }
    // A finished wait and a shot fall through to the next command in the same Step; the other
    // commands return, so no two of them start in one frame.
    while (m_Index < m_Commands.size())
    {
        const InputCommand& c = m_Commands[m_Index];
        switch (c.kind)
        {
            case InputCommand::Kind::Wait:
                // A negative m_WaitUntil means no wait is running. The deadline is set when the
                // wait is first reached, and must be cleared afterwards or the next wait would
                // reuse it.
                if (m_WaitUntil < 0) m_WaitUntil = now + c.seconds;
                if (now < m_WaitUntil) return;
                m_WaitUntil = -1;
                ++m_Index;
                continue;
            case InputCommand::Kind::Tap:
                m_TapAt = toScreen(c.from);
                input.PushTouch(TouchPhase::Began, m_TapAt);
                m_TapUpPending = true;
                ++m_Index;
                return;
            case InputCommand::Kind::Drag:
                input.PushTouch(TouchPhase::Began, toScreen(c.from));
                m_Dragging = true;
                m_DragStart = now;
                ++m_Index;
                return;
            case InputCommand::Kind::Back:
                input.PushBack();
                ++m_Index;
                return;
            case InputCommand::Kind::Type:
                input.PushText(c.path);
                ++m_Index;
                return;
            case InputCommand::Kind::Shot:
                if (onShot) onShot(c.path);
                ++m_Index;
                continue;
            case InputCommand::Kind::Away:
                // The index advances before the call out, so the command is already spent if the
                // callback leads back into Step.
                ++m_Index;
                if (onAway)
                    onAway(c.seconds);
                else
                    Engine::Get().SimulateAway(c.seconds);
                return;
            case InputCommand::Kind::Quit:
                ++m_Index;
                Engine::Get().RequestQuit();
                return;
        }
    }
}
}  // namespace platform
