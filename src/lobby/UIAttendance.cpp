/*
 * Offers one attendance reward, taken plainly or after a rewarded ad. Initialization picks a row
 * from the player's attendance record, shows its character, comment and amount, and keeps it in
 * m_Data for the later request. Both buttons end in Send, whose continuation pops the popup.
 * m_Data also acts as the switch for sending: while it is empty no request goes out, which covers
 * both a failed start and the time after DisposeObject.
 */
#include "lobby/UIAttendance.h"

#include <random>
#include <string>

#include "frame/Bundle.h"
#include "frame/ResourceManager.h"
#include "data/DataManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/TextManager.h"
#include "frame/UtilManager.h"
#include "lobby/UICommonCharacter.h"
#include "lobby/UILobby.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITemplate.h"
#include "server/NetworkManager.h"
#include "data/TableManager.h"
#include "services/ServiceManagers.h"
#include "shell/ShellServices.h"

namespace
{
constexpr const char* kTABLE = "Scripts/ATTENDANCE";

std::vector<AttendanceData> ReadRows()
{
    // Logged with the table's name when it is missing, does not parse or has rows that do not read.
    return ParseTableRows<AttendanceData>(ResourceManager::Instance()->LoadBundleJson(kBUNDLE::Scripts, kTABLE), kTABLE);
}

void Bind(platform::GameObject* root, const std::string& path, std::function<void()> action)
{
    platform::GameObject* go = platform::ui::FindOptional(root, path);
    if (auto* b = go ? go->GetComponent<platform::ui::UIButton>() : nullptr) b->onClick.Subscribe(std::move(action));
}
}  // namespace

// A lastIndex of 0 gives row 1; any other value gives a random row except row 1, each equally
// likely. With rows 1, 2 and 3, a last index of 2 yields 2 or 3, so the same row can come up twice
// running. Empty when no row fits.
std::optional<AttendanceData> UIAttendance::GetAttendanceData(const std::vector<AttendanceData>& rows, int lastIndex)
{
    if (lastIndex == 0)
    {
        for (const AttendanceData& r : rows)
            if (r.INDEX == 1) return r;
        return std::nullopt;
    }
    std::vector<const AttendanceData*> others;
    for (const AttendanceData& r : rows)
        if (r.INDEX != 1) others.push_back(&r);
    // Without this return, size() - 1 below would wrap around for an empty list and the pick would
    // read out of range.
    if (others.empty()) return std::nullopt;
    // Static, so the generator is seeded once and later calls continue its sequence instead of
    // starting a new one.
    static std::mt19937 random{std::random_device{}()};
    return *others[std::uniform_int_distribution<size_t>(0, others.size() - 1)(random)];
}

void UIAttendance::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    m_Root = FindOptional(go, "Root");
    m_TransOfCharacter = FindOptional(go, "Root/Character");
    m_LabelOfComment = FindWidget<UILabel>(go, "Root/Comment");
    m_LabelOfReward = FindWidget<UILabel>(go, "Root/Reward");
    m_LabelOfAdButton = FindWidget<UILabel>(go, "Root/AdButton/Label");
    platform::Handle<UIAttendance> self(this);
    Bind(go, "Root/ConfirmButton", [self] {
        if (auto* p = self.Get()) p->OnTouchConfirm();
    });
    Bind(go, "Root/AdButton", [self] {
        if (auto* p = self.Get()) p->OnTouchAd();
    });
}

void UIAttendance::Initialization()
{
    SLayer::Initialization();
    if (m_Root) m_Root->SetActive(true);
    const ::UserAttendanceData* record = DataManager::Instance()->UserAttendanceData();
    // A player without an attendance record counts as index 0 and is offered row 1.
    m_Data = GetAttendanceData(ReadRows(), record ? record->INDEX : 0);
    if (!m_Data || m_Data->REWARD.empty())
    {
        // Nothing to take: a popup without a way out would trap the player.
        platform::Log::Error(m_Data ? "UIAttendance: row " + std::to_string(m_Data->INDEX) + " has no reward; closed"
                                    : std::string("UIAttendance: no attendance row to offer; closed"));
        // Emptied before the delayed close, so a tap in between reaches Send without data and
        // sends nothing.
        m_Data.reset();
        // Closed on the next frame, once the push that made it has finished.
        Invoke("Close", 0, [] { GameManager::Instance()->Pop<UIAttendance>(); });
        return;
    }
    auto* pools = PoolManager::Instance();
    // The character is optional: without a registered pool the popup still opens with its texts
    // and buttons.
    if (pools->HasKey<UICommonCharacter>())
    {
        platform::Transform* parent = m_TransOfCharacter ? &m_TransOfCharacter->GetTransform() : nullptr;
        if (UICommonCharacter* view = pools->Pop<UICommonCharacter>(parent))
        {
            view->InitMyData(UICommonCharacter::CharacterType::LOBBY, m_Data->CHARACTER_CODE);
            view->Show();
            // Kept as a handle because the view comes from a pool and may be gone by the time
            // DisposeObject wants to give it up.
            m_Character = platform::Handle<UICommonCharacter>(view);
        }
    }
    if (m_LabelOfComment) m_LabelOfComment->SetText(shell::BundleText(m_Data->STRING_INDEX));
    if (m_LabelOfReward)
        m_LabelOfReward->SetText(m_Data->REWARD.empty() ? std::string() : std::to_string(m_Data->REWARD.front().QTY));
    UpdateAdButton();
}

// The ad button advertises double the first reward: a quantity of 50 prints 100. This is display
// only, as Send passes just the row index and the ad flag.
void UIAttendance::UpdateAdButton()
{
    if (!m_LabelOfAdButton || !m_Data || m_Data->REWARD.empty()) return;
    m_LabelOfAdButton->SetText(
        TextManager::FormatText(shell::BundleText(1034), {std::to_string(m_Data->REWARD.front().QTY * 2)}));
}

void UIAttendance::OnTouchConfirm()
{
    shell::PlaySfx("CONFIRM");
    Send(0);
}

void UIAttendance::OnTouchAd()
{
    shell::PlaySfx("CONFIRM");
    platform::Handle<UIAttendance> self(this);
    AdmobManager::Instance()->ShowRewardedVideo([self](AdmobManager::kSTATE state) {
        UIAttendance* popup = self.Get();
        if (!popup) return;
        // Only the two rewarded states claim. After any other result the popup stays open, and the
        // player can still confirm without the ad.
        if (state == AdmobManager::kSTATE::Rewarded || state == AdmobManager::kSTATE::FreeRewarded) popup->Send(1);
    });
}

// isAd is 0 for the plain claim and 1 after an ad. The popup closes from the request's
// continuation, not at the tap.
void UIAttendance::Send(int isAd)
{
    if (!m_Data) return;
    // The continuation only closes the popup; the granted items are not queued for display.
    NetworkManager::Instance()->ReqAttendanceV2(m_Data->INDEX, isAd, [](auto&&) {
        GameManager::Instance()->Pop<UIAttendance>();
    });
}

// Runs for the early close without a row too, so the lobby gets its review notice either way.
// Dropping m_Data makes a late ad result harmless while this object still exists. The character is
// disposed of before the base class finishes the layer.
void UIAttendance::DisposeObject()
{
    GameManager::Instance()->Notify<UILobby>(UILobby::kNOTIFY::ShowReviewPopup);
    m_Data.reset();
    if (UICommonCharacter* view = m_Character.Get()) view->DisposeObject();
    m_Character = {};
    SLayer::DisposeObject();
}
