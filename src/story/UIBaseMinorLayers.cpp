/*
 * Implements the small story layers for chat, tap regions and rewards, which share the base
 * layer's busy flag: UpdateUI raises it, and in the chat and reward layers FinishDirection lowers
 * it. The tap layer instead checks finished touches each frame and reports the region hit through
 * OnSelected.
 */
#include "story/UIBaseMinorLayers.h"

#include "frame/GameManager.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Input.h"

void UIBaseChatting::UpdateUI(VNScriptData line, std::function<void()> endCallback)
{
    (void)line;
    UpdateEndCallback(std::move(endCallback));
    SetEnableDirection(true);
    Show();
}

void UIBaseChatting::FinishDirection()
{
    if (!m_IsEnableDirection) return;
    // Lowered before the callback, which may start the next row; a repeated call returns early.
    SetEnableDirection(false);
    ExecuteEndCallback();
}

void UIBaseInference::UpdateUI(std::string imageName, std::vector<VNInferenceData> regions)
{
    (void)imageName;
    SetEnableDirection(true);
    m_List = std::move(regions);
    Show();
}

void UIBaseInference::DisposeObject()
{
    m_List.reset();
    UIBaseVNLayer::DisposeObject();
}

// Scales each axis on its own: on a 2560x1440 device with a 1280x720 game screen, (1000, 400)
// becomes (500, 200). An unknown device size returns the point unchanged.
platform::Vec2 UIBaseInference::ToGameScreen(platform::Vec2 device, platform::Vec2 deviceSize, platform::Vec2 gameSize)
{
    if (deviceSize.x <= 0 || deviceSize.y <= 0) return device;
    // Touches arrive with y down already, the regions' own direction.
    return {gameSize.x / deviceSize.x * device.x, gameSize.y / deviceSize.y * device.y};
}

// Left and top edges count as inside, right and bottom do not, so regions that touch never both
// match: X 100 with WIDTH 50 covers 100 up to, but not including, 150.
int UIBaseInference::HitIndex(const std::vector<VNInferenceData>& regions, platform::Vec2 p)
{
    for (const VNInferenceData& r : regions)
        if (r.X <= p.x && p.x < r.X + r.WIDTH && r.Y <= p.y && p.y < r.Y + r.HEIGHT) return r.INDEX;
    return -1;
}

void UIBaseInference::Update()
{
    if (!m_List) return;
    GameManager* gm = GameManager::Instance();
    platform::Vec2 device = gm->DeviceScreenSize();
    if (device.x <= 0 || device.y <= 0)
        device = {static_cast<float>(platform::render::Renderer::Get().Width()),
                  static_cast<float>(platform::render::Renderer::Get().Height())};
    platform::Vec2 game = gm->GameScreenSize();
    if (game.x <= 0 || game.y <= 0) game = device;
    for (const platform::TouchEvent& touch : platform::Input::Get().Touches())
    {
        if (touch.phase != platform::TouchPhase::Ended) continue;
        int index = HitIndex(*m_List, ToGameScreen(touch.position, device, game));
        if (index >= 0) OnSelected(index);
        // Only the first ended touch of a frame counts, even if it misses. Leaving here also means
        // m_List is not read again after OnSelected, which may have disposed it.
        return;
    }
}

void UIBaseReward::UpdateUI(VNRewardData data)
{
    SetEnableDirection(true);
    m_Data = data;
    Show();
}

void UIBaseReward::FinishDirection()
{
    if (!m_IsEnableDirection) return;
    Hide();
    SetEnableDirection(false);
}

void UIBaseReward::DisposeObject()
{
    m_Data.reset();
    UIBaseVNLayer::DisposeObject();
}
