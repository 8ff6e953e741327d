#pragma once
// The quit question with a column of house-ad banners that open their links, and the pooled
// custom button whose look and sound follow its kind.
#include <functional>
#include <string>
#include <vector>

#include "frame/SLayer.h"
#include "frame/SpriteNames.h"
#include "platform/json/Record.h"

namespace platform::ui
{
class UILabel;
class UISprite;
class UITexture;
}  // namespace platform::ui

// A house-ad record (the downloaded table "Scripts/HOUSE_AD").
struct BaseAdData
{
    std::string AOS_URL;
    std::string IOS_URL;
    std::string IMAGE_NAME;
    std::string BANNER_NAME;
    std::string BUNDLE_NAME;
    std::string AOS_SCHEME;
    std::string IOS_SCHEME;
    int ITEM_CODE = 0;
    int ITEM_QTY = 0;
    GAME_RECORD(AOS_URL, IOS_URL, IMAGE_NAME, BANNER_NAME, BUNDLE_NAME, AOS_SCHEME, IOS_SCHEME, ITEM_CODE, ITEM_QTY)
    bool operator==(const BaseAdData&) const = default;
};

class UIQuitBanner : public SObject
{
public:
    void UpdateUI(const BaseAdData& data);
    void OnBtn();
    void DisposeObject() override;
    const BaseAdData& Data() const { return m_Data; }

    platform::ui::UITexture* m_Texture = nullptr;

protected:
    void Awake() override;

private:
    BaseAdData m_Data;
};

class UICustomButton : public SObject
{
public:
    void UpdateUI(int buttonType, int textCode, bool isBundle, std::function<void()> callback);
    void OnTouch();
    void DisposeObject() override;

    platform::ui::UISprite* m_Sprite = nullptr;
    platform::ui::UILabel* m_Label = nullptr;
    std::function<void()> m_Callback;
    SpriteManager::kBUTTON m_ButtonType = SpriteManager::kBUTTON::Enable;

protected:
    void Awake() override;
};

class UIQuitPopup : public SLayer
{
public:
    static constexpr float kCELL_SY = 275;
    static constexpr float kCELL_HEIGHT = 220;

    void Initialization() override;
    void DisposeObject() override;
    void OnEscapeEvent() override;
    void UpdateUI(const std::vector<BaseAdData>& list, std::function<void()> callback);
    void OnBtnExit();

    // The house-ad records of the downloaded tables (none when the table is missing).
    static std::vector<BaseAdData> LoadHouseAds();
    // Makes the banner and button pools, pushes the popup and fills it.
    static void Open(const std::vector<BaseAdData>& list, std::function<void()> callback);

    platform::GameObject* m_ScrollView = nullptr;
    std::function<void()> m_QuitCallback;
    std::vector<platform::Handle<UIQuitBanner>> m_List;
    std::vector<platform::Handle<UICustomButton>> m_Buttons;

protected:
    void Awake() override;
};
