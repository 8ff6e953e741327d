/*
 * Fetches the notice list once per run, decides whether it holds something new, and shows it as a
 * scrolling column of picture banners. OpenOnLobby downloads and parses the list, pushes the board
 * and hands it over; the board makes one slot per valid notice, and each slot takes its picture
 * from the disk cache or downloads it. A picture that arrives notifies the board, which lays out
 * the column again. The cache also serves as the memory of what has been seen: a notice counts as
 * new while its record file is absent.
 */
#include "shell/UINotice.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "frame/GameManager.h"
#include "frame/PacketManager.h"
#include "frame/UtilManager.h"
#include "platform/crypto/Crypto.h"
#include "platform/device/Device.h"
#include "platform/json/Json.h"
#include "platform/json/Record.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Settings.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "platform/ui/UIWidget.h"

namespace
{
namespace fs = std::filesystem;
using namespace platform::ui;
constexpr const char* kNOTICE_PREFAB = "Prefabs/UI/Notice/UINotice";
constexpr const char* kSLOT_PREFAB = "Prefabs/UI/Notice/UINoticeSlot";
constexpr const char* kIMAGE_SUFFIX = "_IMAGE";

std::optional<std::string> ReadBytes(const std::string& path)
{
    // Binary mode keeps picture bytes unchanged. A file that cannot be opened gives nullopt, while
    // an empty file gives an empty string.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool LooksLikePng(const std::string& bytes)
{
    static const char kSig[] = "\x89PNG\r\n\x1a\n";
    // The length is tested first, so data too short to be a picture never reaches the decoder. The
    // explicit count of 8 leaves out the literal's closing zero byte.
    return bytes.size() > 24 && bytes.compare(0, 8, std::string(kSig, 8)) == 0;
}

std::shared_ptr<platform::render::Texture> Decode(const std::string& bytes, const std::string& name)
{
    if (!LooksLikePng(bytes)) return nullptr;
    return platform::render::Renderer::Get().LoadTextureFromMemory(bytes.data(), bytes.size(), name);
}

bool s_CheckedThisRun = false;
}  // namespace

// ---------------------------------------------------------------- rules

bool UIBaseNotice::IsValid(const NoticeData& data, int64_t serverTime)
{
    // A notice without a platform is for every platform; otherwise it must name this one exactly.
    if (!data.PLATFORM.empty() && data.PLATFORM != "AOS") return false;
    // Both times 0 means no time limit. Otherwise both ends are inclusive: with 1000 and 5000, a
    // time of 5000 still counts and 5001 does not.
    if (data.STDT == 0 && data.EDDT == 0) return true;
    return data.STDT <= serverTime && serverTime <= data.EDDT;
}

std::string UIBaseNotice::GetNoticeLocalPath(const std::string& imagePath)
{
    // An empty path marks a notice without a usable picture: the board makes no banner for it, and
    // it is never counted as new.
    if (imagePath.find(".png") == std::string::npos) return "";
    // Named by a hash of the address: nothing in the data picks a file name.
    const auto digest = platform::crypto::Sha256(platform::crypto::AsBytes(imagePath));
    static const char* kHex = "0123456789abcdef";
    std::string hex;
    for (uint8_t b : digest)
    {
        // High half first, so byte 175 becomes "af"; the 32 bytes of the digest make a name of 64
        // characters.
        hex += kHex[b >> 4];
        hex += kHex[b & 15];
    }
    return platform::device::DataFolder() + "/Notice/" + hex;
}

bool UIBaseNotice::IsNewNotice(const std::vector<NoticeData>& list, int64_t serverTime)
{
    for (const NoticeData& n : list)
    {
        if (!IsValid(n, serverTime)) continue;
        const std::string path = GetNoticeLocalPath(n.IMAGE_PATH);
        // One valid notice without a record is enough. The record is written only after its
        // picture was downloaded and decoded, so a notice whose download failed still counts as
        // new on the next check.
        if (!path.empty() && !fs::exists(path)) return true;
    }
    return false;
}

bool UIBaseNotice::IsAllowedSource(const std::string& url)
{
    if (url.rfind("https://", 0) == 0) return true;
    const std::string assets =
        platform::ExpandBuildFolders(platform::Settings::Get().String("ASSET_SERVER_URL"));
    // The empty test matters: every address starts with an empty prefix, so without it a missing
    // setting would let any address through.
    return !assets.empty() && url.rfind(assets, 0) == 0 && url.find("..") == std::string::npos;
}

std::vector<NoticeData> UIBaseNotice::ParseList(const std::string& json)
{
    std::vector<NoticeData> out;
    platform::json::Json root;
    if (!platform::json::Parse(json, root) || !root.is_array())
    {
        // A bad list yields an empty result, which callers treat as having no notices; a single
        // bad element is only skipped.
        platform::Log::Error("[ERROR!] notice list: not a JSON array");
        return out;
    }
    for (const auto& element : root)
    {
        if (!element.is_object())
        {
            platform::Log::Warning("notice list: an element is not an object");
            continue;
        }
        NoticeData n;
        platform::json::Read(element, n);
        out.push_back(std::move(n));
    }
    return out;
}

int64_t UIBaseNotice::NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// ---------------------------------------------------------------- banner

void UIBaseNoticeSlot::Awake()
{
    m_Texture = FindWidget<UITexture>(GetGameObject(), "Picture");
    m_BoxCollider = GetGameObject()->GetComponent<BoxCollider>();
    // The collider may sit on the slot itself or on the picture; the slot's own one wins.
    if (!m_BoxCollider && m_Texture) m_BoxCollider = m_Texture->GetGameObject()->GetComponent<BoxCollider>();
    RegisterHandler(this, "OnBtn", [this] { OnBtn(); });
}

bool UIBaseNoticeSlot::HasPicture() const { return m_Texture && m_Texture->GetMainTexture(); }
// Zero until a picture is set, which is what lets UpdateHeight skip over waiting banners.
float UIBaseNoticeSlot::PictureHeight() const { return HasPicture() ? static_cast<float>(m_Texture->Height()) : 0; }

void UIBaseNoticeSlot::UpdateUI(const NoticeData& data, UIBaseNotice* board)
{
    // Set before any picture is applied, because ApplyPicture notifies the board through it.
    m_Board = board;
    m_Data = data;
    Show();
    const std::string record = UIBaseNotice::GetNoticeLocalPath(data.IMAGE_PATH);
    if (record.empty()) return;
    // A readable record whose picture is present and decodes ends the method here; any failure
    // along the way falls through to the download.
    if (auto text = ReadBytes(record))
    {
        NoticeFileData file;
        platform::json::Json j;
        if (platform::json::Parse(*text, j) && j.is_object())
        {
            platform::json::Read(j, file);
            // Only the picture beside the record is read, whatever path the record names.
            if (auto bytes = ReadBytes(record + kIMAGE_SUFFIX))
                if (auto texture = Decode(*bytes, "notice"))
                {
                    ApplyPicture(texture);
                    return;
                }
        }
        platform::Log::Warning("notice cache of " + data.IMAGE_PATH + " is unreadable; fetching it again");
    }
    if (!UIBaseNotice::IsAllowedSource(data.IMAGE_PATH))
    {
        platform::Log::Error("[ERROR!] notice picture refused (not https): " + data.IMAGE_PATH);
        return;
    }
    // The download may finish after the banner is destroyed, so the callback holds a handle and
    // stops when it is empty.
    platform::Handle<UIBaseNoticeSlot> self(this);
    m_Packet = std::make_shared<BytesPacket>([self, record](const std::string& error, const std::vector<uint8_t>* data) {
        UIBaseNoticeSlot* slot = self.Get();
        if (!slot) return;
        slot->m_Packet = nullptr;
        if (!error.empty() || !data || data->empty())
        {
            platform::Log::Warning("notice picture download failed: " + slot->m_Data.IMAGE_PATH + " " + error);
            return;
        }
        // Checked before the bytes are copied and decoded, so an oversized reply costs no further
        // memory.
        if (data->size() > UIBaseNotice::kMAX_PICTURE_BYTES)
        {
            platform::Log::Error("[ERROR!] notice picture too large: " + slot->m_Data.IMAGE_PATH);
            return;
        }
        const std::string bytes(data->begin(), data->end());
        auto texture = Decode(bytes, "notice");
        if (!texture)
        {
            platform::Log::Error("[ERROR!] notice picture is not a PNG: " + slot->m_Data.IMAGE_PATH);
            return;
        }
        // Shown before the cache is written, so a full or unwritable disk costs only the cache and
        // not the banner.
        slot->ApplyPicture(texture);
        std::error_code ec;
        fs::create_directories(fs::path(record).parent_path(), ec);
        NoticeFileData file{texture->Width(), texture->Height(), record + kIMAGE_SUFFIX};
        std::string err;
        // The picture first: a record never names a picture that is not there.
        if (!platform::device::WriteFileAtomically(record + kIMAGE_SUFFIX, bytes, &err) ||
            !platform::device::WriteFileAtomically(record, platform::json::WriteText(file), &err))
            platform::Log::Error("[ERROR!] notice cache not written: " + err);
    });
    m_Packet->SetPath(data.IMAGE_PATH);
    PacketManager::Instance()->AddPacket(m_Packet);
}

void UIBaseNoticeSlot::ApplyPicture(std::shared_ptr<platform::render::Texture> texture)
{
    if (!m_Texture) return;
    m_Texture->SetMainTexture(texture);
    // Sizes the widget to the new texture, so it must come before the width and height are read
    // for the collider.
    m_Texture->MakePixelPerfect();
    if (m_BoxCollider)
    {
        const float w = static_cast<float>(m_Texture->Width());
        const float h = static_cast<float>(m_Texture->Height());
        m_BoxCollider->SetSize({w, h});
        // The picture hangs down from the slot's origin, so the touch area is centred half its
        // height below: 200 high puts the centre at -100.
        m_BoxCollider->SetCenter({0, -h * 0.5f});
    }
    if (UIBaseNotice* board = m_Board.Get()) board->Notify(UIBaseNotice::kNOTIFY::UpdateHeight);
}

void UIBaseNoticeSlot::OnBtn()
{
    if (!m_Data.AOS_URL.empty()) UtilManager::Instance()->OpenURL(m_Data.AOS_URL);
}

void UINoticeSlot::OnBtn()
{
    UIBaseNoticeSlot::OnBtn();
    if (UIBaseNotice* board = m_Board.Get()) board->Notify(UINotice::kNOTIFY::UpdateIsTouchBanner);
}

void UIBaseNoticeSlot::DisposeObject()
{
    m_Data = NoticeData();
    if (m_Packet)
    {
        // A pending download finds no banner to fill.
        m_Packet = nullptr;
    }
    if (m_Texture) m_Texture->SetMainTexture(nullptr);
    // Slots are destroyed and not pooled; the board makes new ones with MakeSlot.
    platform::GameObject::Destroy(GetGameObject());
}

// ---------------------------------------------------------------- board

void UIBaseNotice::Awake() { m_Scrollview = FindOptional(GetGameObject(), "Box/Scroll"); RegisterHandler(this, "OnTouchClose", [this] { OnEscapeEvent(); }); }

void UIBaseNotice::Initialization()
{
    SLayer::Initialization();
    if (auto* panel = GetGameObject()->GetComponent<UIPanel>()) SetDepth(panel->GetDepth());
}

UIBaseNoticeSlot* UIBaseNotice::MakeSlot()
{
    // Without a scroll object the banners hang directly under the board.
    platform::GameObject* parent = m_Scrollview ? m_Scrollview : GetGameObject();
    platform::GameObject* go = UITemplate::Instantiate(kSLOT_PREFAB, parent);
    return go ? go->GetComponent<UIBaseNoticeSlot>() : nullptr;
}

void UIBaseNotice::UpdateUI(std::vector<NoticeData> list, int64_t serverTime)
{
    // The stable sort keeps notices with equal ORDER_BY_ASC in the order the list gave them.
    std::stable_sort(list.begin(), list.end(),
                     [](const NoticeData& a, const NoticeData& b) { return a.ORDER_BY_ASC < b.ORDER_BY_ASC; });
    platform::Handle<UIBaseNotice> self(this);
    for (const NoticeData& n : list)
    {
        if (!IsValid(n, serverTime) || GetNoticeLocalPath(n.IMAGE_PATH).empty()) continue;
        UIBaseNoticeSlot* slot = MakeSlot();
        if (!slot) continue;
        // Added before it is filled: a cached picture is applied inside UpdateUI and triggers
        // UpdateHeight at once, which must already know this slot.
        m_ListSlot.push_back(slot);
        slot->UpdateUI(n, this);
        // Filling a slot can call back into the board, so the loop goes on only while the board
        // still exists.
        if (!self) return;
    }
    // With no banner to show, the board closes itself instead of staying up empty.
    if (m_ListSlot.empty())
    {
        OnEscapeEvent();
        return;
    }
    UpdateHeight();
    if (m_Scrollview)
        if (auto* scroll = m_Scrollview->GetComponent<UIScrollView>()) scroll->ResetPosition();
}

void UIBaseNotice::UpdateUI(const std::string& json, int64_t serverTime) { UpdateUI(ParseList(json), serverTime); }

void UIBaseNotice::UpdateHeight()
{
    // A banner whose picture is not there yet takes no room.
    float y = 0;
    // Each banner starts where the one above ends. Heights of 200, 0 (still loading) and 150 give
    // positions 0, -200 and -200; when the second picture arrives, the next run moves the third
    // down.
    for (UIBaseNoticeSlot* slot : m_ListSlot)
    {
        slot->CacheTransform()->SetLocalPosition({0, y, 0});
        y -= slot->PictureHeight();
    }
}

void UIBaseNotice::Notify(Enum code)
{
    // Both the enum type and the value are tested, since another enum could use the same number.
    if (code.Is<kNOTIFY>() && code.Value() == static_cast<int>(kNOTIFY::UpdateHeight)) UpdateHeight();
}

void UIBaseNotice::OnEscapeEvent() { GameManager::Instance()->Pop(this); }

void UIBaseNotice::DisposeObject()
{
    // The member list is emptied before the slots are disposed, so a layout run triggered
    // meanwhile finds no slot that is being destroyed.
    auto slots = std::move(m_ListSlot);
    m_ListSlot.clear();
    for (UIBaseNoticeSlot* slot : slots) slot->DisposeObject();
    SLayer::DisposeObject();
}

// ---------------------------------------------------------------- concrete board

UIBaseNoticeSlot* UINotice::MakeSlot() { return UIBaseNotice::MakeSlot(); }

void UINotice::UpdateUI(std::vector<NoticeData> list, int64_t serverTime) { UIBaseNotice::UpdateUI(std::move(list), serverTime); }

void UINotice::Notify(Enum code)
{
    // Codes of this class's own enum are handled here; the base enum's UpdateHeight, sent by
    // ApplyPicture, is a different type and goes on to the base method.
    if (code.Is<UINotice::kNOTIFY>())
    {
        if (code.Value() == static_cast<int>(kNOTIFY::UpdateIsTouchBanner))
            m_IsTouchBanner = true;
        else
            UpdateHeight();
        return;
    }
    UIBaseNotice::Notify(code);
}

// Lets OpenOnLobby fetch again within the same process.
void UINotice::ResetRunForTests() { s_CheckedThisRun = false; }

void UINotice::OpenOnLobby()
{
    if (s_CheckedThisRun) return;
    // Set before the request, so a refused address or a failed download is not tried again until
    // the next start.
    s_CheckedThisRun = true;
    const std::string url = platform::ExpandBuildFolders(platform::Settings::Get().String("NOTICE_URL"));
    // An empty setting means there is no notice list to fetch.
    if (url.empty()) return;
    if (!IsAllowedSource(url))
    {
        platform::Log::Error("[ERROR!] notice list refused (not https): " + url);
        return;
    }
    auto packet = std::make_shared<TextPacket>([](const std::string& error, const std::string& text) {
        if (!error.empty())
        {
            platform::Log::Warning("notice list not fetched: " + error);
            return;
        }
        std::vector<NoticeData> list = ParseList(text);
        const int64_t now = NowMs();
        // One new notice opens the board, which then shows every valid notice in the list, the
        // seen ones included.
        if (!IsNewNotice(list, now)) return;
        auto* gm = GameManager::Instance();
        // Checked when the reply arrives and not when the request is made, because a board may
        // have been opened in between.
        if (gm->HasKey<UINotice>()) return;
        gm->Push<UINotice>(kNOTICE_PREFAB);
        // The push may leave no board, hence the null test. The same time is passed on, so the
        // board judges validity exactly as the check above did.
        if (UINotice* board = gm->GetObject<UINotice>()) board->UpdateUI(std::move(list), now);
    });
    packet->SetPath(url);
    PacketManager::Instance()->AddPacket(packet);
}
