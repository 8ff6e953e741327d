#pragma once
// The ending book: one book per group of endings that slides and opens into a page of ending
// entries; an entry whose conditions hold asks in a small yes/no popup and then plays the ending.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/TableData.h"
#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "frame/SObject.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace platform::ui
{
class UILabel;
class UISprite;
class UIWidget;
class TweenPosition;
}  // namespace platform::ui

class UIEndingSlot : public SObject
{
public:
    GAME_NESTED_ENUM(kTYPE, Bad = 0, Normal = 1, Normal_Char2 = 2, Normal_Char3 = 3, Normal_Char4 = 4,
                     Normal_Char5 = 5, Happy = 6, Happy_Char2 = 7, Happy_Char3 = 8, Happy_Char4 = 9,
                     Happy_Char5 = 10, Hidden = 11)

    // Bundle text ids of an entry by kind; info is formatted with the player's name when asked.
    struct Texts
    {
        int name = 0;
        int title = 0;  // 0: an empty title
        int info = 0;
        bool infoWithName = false;
    };
    static Texts TextsOf(kTYPE type);

    platform::ui::UIWidget* m_SpriteOfBG = nullptr;
    platform::ui::UIWidget* m_SpriteOfCharacter = nullptr;
    platform::ui::UILabel* m_LabelOfName = nullptr;
    kTYPE m_Type = kTYPE::Bad;
    int storyIndexNum = 0;
    std::optional<DirectionData> m_Data;

    void UpdateUI();
    void UpdateName();
    void OnTouch();
    void StartEndingStory();
    bool IsEnabled() const { return m_Enabled; }
    // Forgets the episode; the entry itself lives as long as its book.
    void DisposeObject() override;

protected:
    void Awake() override;

private:
    void Bind();
    bool m_Bound = false;
    bool m_Enabled = false;
};

class UIEndingYesNoPopUp : public platform::Component
{
public:
    platform::GameObject* yesButton = nullptr;
    platform::GameObject* noButton = nullptr;
    platform::ui::UILabel* nameLabel = nullptr;
    platform::ui::UILabel* infoLabel = nullptr;

    void SetPopUp(const std::string& nameString, const std::string& infoString, std::function<void()> callback);
    void HidePopUp();
    void OnClickYes();

protected:
    void Awake() override;

private:
    void Bind();
    bool m_Bound = false;
    std::function<void()> m_Callback;
};

class UIEndingBook : public platform::Component
{
public:
    platform::ui::TweenPosition* tweenMove = nullptr;
    platform::ui::UIWidget* bookSprite = nullptr;
    int endingTypeNum = 0;
    platform::Vec3 startPos{};

    void RevertPosition();

protected:
    void Awake() override;
    void OnEnable() override;
};

class UIEnding : public SLayer
{
public:
    std::vector<UIEndingSlot*> m_EndingSlots;
    std::vector<UIEndingBook*> bookObj;
    std::vector<platform::GameObject*> popupObj;
    UIEndingYesNoPopUp* yesNoPopUp = nullptr;

    void Initialization() override;
    void DisposeObject() override;
    void OnClickBook(int endTypeNum);
    void OpenEndingPopUp(int endTypeNum);
    void OnClickExitBtn();
    void UpdateEndingYesNoPopUp(const std::string& nameString, const std::string& infoString,
                                std::function<void()> callback);
    void OnClickExit();
};
