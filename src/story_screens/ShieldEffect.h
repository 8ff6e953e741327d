/*
 * Offers the same image change as one indexed method and as argument-free steps, 0 to 8, which all
 * go through its range check.
 */
#pragma once
// Swaps a sprite through a list of names; the steps are animation events of its template.
#include <string>
#include <vector>

#include "platform/runtime/Component.h"

namespace platform::ui
{
class UISprite;
}

class ShieldEffect : public platform::Component
{
public:
    // The position in this list is the number a step uses, so reordering the names changes what
    // each step shows.
    std::vector<std::string> spriteName;
    // While this is null, a valid step changes nothing and logs nothing.
    platform::ui::UISprite* shieldSprite = nullptr;

    void ChangeShieldImage(size_t number);
    void ChangeShieldImage0() { ChangeShieldImage(0); }
    void ChangeShieldImage1() { ChangeShieldImage(1); }
    void ChangeShieldImage2() { ChangeShieldImage(2); }
    void ChangeShieldImage3() { ChangeShieldImage(3); }
    void ChangeShieldImage4() { ChangeShieldImage(4); }
    void ChangeShieldImage5() { ChangeShieldImage(5); }
    void ChangeShieldImage6() { ChangeShieldImage(6); }
    void ChangeShieldImage7() { ChangeShieldImage(7); }
    void ChangeShieldImage8() { ChangeShieldImage(8); }
};
