#pragma once
// The notice board: a column of banner pictures, each downloaded once and cached in the data
// folder, opening its link when touched. The lobby opens it once a run when a valid notice has
// not been seen yet; the list comes from the "NOTICE_URL" setting (none when it is empty).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/SettingData.h"
#include "frame/BasedPacket.h"
#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "platform/runtime/Object.h"

namespace platform::ui
{
class UITexture;
class BoxCollider;
}  // namespace platform::ui
namespace platform::render
{
class Texture;
}

// The cache record of one picture.
struct NoticeFileData
{
    int WIDTH = 0;
    int HEIGHT = 0;
    std::string IMAGE_PATH;
    GAME_RECORD(WIDTH, HEIGHT, IMAGE_PATH)
};

class UIBaseNotice;

class UIBaseNoticeSlot : public SObject
{
public:
    virtual void UpdateUI(const NoticeData& data, UIBaseNotice* board);
    virtual void OnBtn();
    void DisposeObject() override;
    bool HasPicture() const;
    float PictureHeight() const;
    const NoticeData& Data() const { return m_Data; }

    platform::ui::BoxCollider* m_BoxCollider = nullptr;
    platform::ui::UITexture* m_Texture = nullptr;
    NoticeData m_Data;
    std::shared_ptr<BytesPacket> m_Packet;

protected:
    void Awake() override;
    void ApplyPicture(std::shared_ptr<platform::render::Texture> texture);
    platform::Handle<UIBaseNotice> m_Board;
};

class UINoticeSlot : public UIBaseNoticeSlot
{
public:
    void OnBtn() override;
};

class UIBaseNotice : public SLayer
{
public:
    GAME_NESTED_ENUM(kNOTIFY, UpdateHeight = 0)
    static constexpr size_t kMAX_PICTURE_BYTES = 4u << 20;

    void Initialization() override;
    void DisposeObject() override;
    void OnEscapeEvent() override;
    void Notify(Enum code) override;
    virtual void UpdateUI(std::vector<NoticeData> list, int64_t serverTime);
    void UpdateUI(const std::string& json, int64_t serverTime);

    static bool IsValid(const NoticeData& data, int64_t serverTime);
    // Where a picture's cache record lives: "" for an address that names no PNG picture.
    static std::string GetNoticeLocalPath(const std::string& imagePath);
    static bool IsNewNotice(const std::vector<NoticeData>& list, int64_t serverTime);
    // Addresses the board fetches from: https, or under the asset server's own address.
    static bool IsAllowedSource(const std::string& url);
    // The notices of a JSON array (bad elements are left out, logged).
    static std::vector<NoticeData> ParseList(const std::string& json);
    // Now as UTC epoch milliseconds: the unit of the notices' windows.
    static int64_t NowMs();

    void UpdateHeight();
    const std::vector<UIBaseNoticeSlot*>& Slots() const { return m_ListSlot; }

    platform::GameObject* m_Scrollview = nullptr;
    std::vector<UIBaseNoticeSlot*> m_ListSlot;

protected:
    void Awake() override;
    virtual UIBaseNoticeSlot* MakeSlot();
};

class UINotice : public UIBaseNotice
{
public:
    GAME_NESTED_ENUM(kNOTIFY, UpdateHeight = 0, UpdateIsTouchBanner = 1)

    void Notify(Enum code) override;
    void UpdateUI(std::vector<NoticeData> list, int64_t serverTime) override;

    // The lobby's call on its first show of a run: fetches the list of the setting and opens the
    // board when a valid notice is new.
    static void OpenOnLobby();
    static void ResetRunForTests();

    bool m_IsTouchBanner = false;

protected:
    UIBaseNoticeSlot* MakeSlot() override;
};
