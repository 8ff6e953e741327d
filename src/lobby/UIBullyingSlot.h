#pragma once
// One row of the interrogation room's action panel: a kind of action (1 to 5) with the
// character's lines of that kind. A paid kind stays closed until bought once for the character.
#include <vector>

#include "data/TableData.h"
#include "frame/Enum.h"
#include "frame/SObject.h"

class UICommonCharacter;
namespace platform::ui
{
class UILabel;
class UISprite;
}  // namespace platform::ui

class UIBullyingSlot : public SObject
{
public:
    GAME_NESTED_ENUM(MyState, Open = 0, Closed = 1)

    // Whether a kind (its lines, in table order) must be bought before use.
    static bool IsPaid(const std::vector<CharacterLineData>& lines);
    // Closed exactly when the kind is paid and the record holds no purchase of it.
    static MyState StateOf(const std::vector<CharacterLineData>& lines, MyState current);

    void InitMyData(const std::vector<CharacterLineData>* lines);
    void OnClickMyPart();
    void ProceedPurchase();
    void DisposeObject() override;

    platform::Handle<platform::GameObject> m_LockedObject;
    platform::Handle<platform::ui::UISprite> m_IconSprite, m_LockedSprite;
    platform::Handle<platform::ui::UILabel> m_PartsLabel;
    MyState m_MyState = MyState::Closed;
    std::vector<CharacterLineData> m_MyData;
    platform::Handle<UICommonCharacter> m_Character;

protected:
    void Awake() override;

private:
    void SetMyState();
    void SetMyUI();
};
