#pragma once
// Small widget chores shared by the meta screens: switch an object, write a label, bind a
// button of a template to a member through a handle, so a tap after teardown does nothing.
#include <functional>
#include <string>

#include "frame/SpriteNames.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Object.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"

namespace lobby
{
inline void SetActive(platform::GameObject* go, bool on)
{
    if (go) go->SetActive(on);
}
inline void SetActive(platform::Component* c, bool on)
{
    if (c) c->GetGameObject()->SetActive(on);
}
inline void SetLabel(platform::ui::UILabel* label, const std::string& text)
{
    if (label) label->SetText(text);
}
// Item icons go by their code, other names come from the common atlas.
inline void SetSprite(platform::ui::UISprite* sprite, const std::string& name)
{
    if (!sprite || name.empty()) return;
    if (name.find_first_not_of("0123456789") == std::string::npos)
        SpriteManager::Instance()->UpdateItem(sprite, std::stoi(name), false);
    else
        SpriteManager::Instance()->UpdateCommon(sprite, name, false);
}
inline platform::ui::UIButton* ButtonOf(platform::GameObject* go)
{
    return go ? go->GetComponent<platform::ui::UIButton>() : nullptr;
}
inline void SetButtonEnabled(platform::GameObject* go, bool on)
{
    if (auto* b = ButtonOf(go)) b->SetIsEnabled(on);
}
inline bool IsButtonEnabled(platform::GameObject* go)
{
    auto* b = ButtonOf(go);
    return b && b->GetIsEnabled();
}
// Binds the button at `path` under `root` to `fn(self)`; missing buttons are skipped.
template <class T>
void BindButton(platform::GameObject* root, const std::string& path, T* self, void (T::*fn)())
{
    platform::GameObject* go = path.empty() ? root : platform::ui::FindOptional(root, path);
    auto* b = ButtonOf(go);
    if (!b) return;
    platform::Handle<T> handle(self);
    b->onClick.Subscribe([handle, fn] {
        if (T* p = handle.Get()) (p->*fn)();
    });
}
// Two digits, as the timers print them.
inline std::string TwoDigits(long long v)
{
    if (v < 0) v = 0;
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}
}  // namespace lobby
