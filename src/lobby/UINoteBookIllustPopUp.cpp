/*
 * Shows one illustration, plays its voiced lines into a log and pays its reward. UpdateIllust has
 * to come first, because voice and reward work from the row it copies into myData. TouchPlayVoice
 * starts the PlayHighLights coroutine, which fills m_LogList line by line; ClearLogPanel undoes
 * that at any point and is called on hiding the buttons, claiming, leaving and disposal.
 * TouchReward opens the reward popup, whose answer goes through SendReward to the server and back
 * to the notebook.
 */
#include "lobby/UINoteBookIllustPopUp.h"

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/Bundle.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/ResourceManager.h"
#include "frame/SoundManager.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/UINoteBook.h"
#include "lobby/UINoteBookCutsceneLogSlot.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UISprite.h"
#include "server/NetworkManager.h"
#include "shell/PopupManager.h"
#include "shell/ShellServices.h"
#include "shell/UITopBar.h"

namespace
{
constexpr int kPLAIN_QTY = 30032;
constexpr int kAD_QTY = 30033;

// Null without user data or without a row of that index. The pointer leads into the user data's
// own list, so copy what a later callback needs.
const MemoryData* IllustRow(int index)
{
    const ::UserData* user = DataManager::Instance()->UserData();
    if (!user) return nullptr;
    for (const MemoryData& row : user->MEMORY_ILLUST)
        if (row.INDEX == index) return &row;
    return nullptr;
}
}  // namespace

void UINoteBookIllustPopUp::Awake()
{
    using namespace platform::ui;
    platform::GameObject* go = GetGameObject();
    m_Illut_Texture = FindWidget<UITexture>(go, "Picture");
    m_Bottom_Nav = FindOptional(go, "Nav");
    m_BackBtn = FindOptional(go, "Back");
    m_VoiceBtn = FindOptional(go, "Nav/Voice");
    m_RewardQtyLabel = FindWidget<UILabel>(go, "Nav/Claim/Qty");
    m_BeforeReward = FindOptional(go, "Nav/Claim");
    m_AfterReward = FindOptional(go, "Nav/Taken");
    m_ScriptRoot = FindOptional(go, "Log");
    m_Scrollview = FindWidget<UIScrollView>(go, "Log/Scroll");
    if (auto* values = go->GetComponent<UITemplateValues>())
    {
        m_MinicutPos.y = values->GetFloat("m_MinicutPosY", m_MinicutPos.y);
        m_FullcutPos.y = values->GetFloat("m_FullcutPosY", m_FullcutPos.y);
        m_NonvoiceDelay = values->GetFloat("m_NonvoiceDelay", m_NonvoiceDelay);
    }
    lobby::BindButton(go, "Picture", this, &UINoteBookIllustPopUp::ToggleNavObj);
    lobby::BindButton(go, "Nav/Voice", this, &UINoteBookIllustPopUp::TouchPlayVoice);
    lobby::BindButton(go, "Nav/Claim", this, &UINoteBookIllustPopUp::TouchReward);
    lobby::BindButton(go, "Back", this, &UINoteBookIllustPopUp::ExitPopUp);
}

// With the default delay of 4, a 2 s clip waits 2.5 s and a 0.3 s clip waits 4 s; a clip of
// exactly 0.5 s counts as long enough and waits 1 s.
float UINoteBookIllustPopUp::LineWait(bool hasVoiceName, float clipLength, float nonVoiceDelay)
{
    if (!hasVoiceName) return kNOVOICE_WAIT;
    return clipLength < kVOICE_TAIL ? nonVoiceDelay : clipLength + kVOICE_TAIL;
}

void UINoteBookIllustPopUp::UpdateIllust(const NoteBookCutsceneData& data, bool haveVoice, bool getReward)
{
    myData = data;
    auto texture = ResourceManager::Instance()->LoadBundle<platform::render::Texture>(
        EnumName(kBUNDLE::ILLUST), "Textures/ILLUST/" + data.FILE_NAME, ".png");
    if (m_Illut_Texture)
    {
        m_Illut_Texture->SetMainTexture(texture);
        if (texture) m_Illut_Texture->MakePixelPerfect();
        m_Illut_Texture->GetTransform().SetLocalPosition(data.TYPE == 1 ? m_FullcutPos : m_MinicutPos);
    }
    if (!texture) platform::Log::Error("UINoteBookIllustPopUp: no picture " + data.FILE_NAME);
    lobby::SetButtonEnabled(m_VoiceBtn, haveVoice);
    lobby::SetActive(m_ScriptRoot, false);
    // Three outcomes: taken shows the taken mark, not taken with a reward shows the claim button,
    // and not taken without one shows neither and logs an error.
    const bool claimable = !getReward && !data.REWARD.empty();
    if (!getReward && data.REWARD.empty())
        platform::Log::Error("UINoteBookIllustPopUp: illustration " + std::to_string(data.INDEX) + " has no reward");
    lobby::SetActive(m_AfterReward, getReward);
    lobby::SetActive(m_BeforeReward, claimable);
    // The label shows what the claim pays.
    if (claimable) lobby::SetLabel(m_RewardQtyLabel, std::to_string(TableManager::Instance()->GetValue(kPLAIN_QTY)));
    ShowNavObj();
}

void UINoteBookIllustPopUp::ShowNavObj()
{
    if (needButton) return;
    shell::PlaySfx("CONFIRM");
    needButton = true;
    lobby::SetActive(m_Bottom_Nav, true);
    lobby::SetActive(m_BackBtn, true);
    GameManager::Instance()->Show<UITopBar>();
}

void UINoteBookIllustPopUp::HideNavObj()
{
    if (!needButton) return;
    shell::PlaySfx("CONFIRM");
    needButton = false;
    lobby::SetActive(m_Bottom_Nav, false);
    lobby::SetActive(m_BackBtn, false);
    GameManager::Instance()->Hide<UITopBar>();
    // The voice button sits under Nav and has just gone, so the log it controls is closed too.
    ClearLogPanel();
}

void UINoteBookIllustPopUp::ToggleNavObj()
{
    if (needButton) HideNavObj();
    else ShowNavObj();
}

void UINoteBookIllustPopUp::TouchPlayVoice()
{
    if (!myData.VOICE_DATA || myData.VOICE_DATA->empty()) return;
    // The panel stays open after the last line, when isPlay is already false; the tap then closes
    // it, and another tap starts the lines again.
    if (isPlay || (m_ScriptRoot && m_ScriptRoot->IsActiveSelf()))
    {
        ClearLogPanel();
        return;
    }
    m_Play = StartCoroutine(PlayHighLights());
}

platform::Task UINoteBookIllustPopUp::PlayHighLights()
{
    isPlay = true;
    // The loop runs across waits, so it works on its own copy of the lines and not on myData,
    // which UpdateIllust can replace meanwhile.
    list = myData.VOICE_DATA ? *myData.VOICE_DATA : std::vector<NoteBookVoiceData>{};
    float y = 0;
    lobby::SetActive(m_ScriptRoot, true);
    auto* pools = PoolManager::Instance();
    pools->Create<UINoteBookCutsceneLogSlot>(Constants::kPREFAB_UI_NOTEBOOK_ILLUST_LOG_SLOT, static_cast<int>(list.size()));
    platform::Transform* parent = m_Scrollview ? &m_Scrollview->GetTransform() : nullptr;
    for (size_t i = 0; i < list.size(); ++i)
    {
        const NoteBookVoiceData line = list[i];
        if (auto* slot = pools->Pop<UINoteBookCutsceneLogSlot>(parent))
        {
            slot->UpdateUI(line.STRING_INDEX);
            // Lines stack downwards: with heights of 40 and 60 and the gap of 15, the first three
            // slots sit at 0, -55 and -130. The height is valid only after UpdateUI.
            slot->GetTransform().SetLocalPosition(platform::Vec3{0, -y, 0});
            y += slot->GetHeight() + kLINE_GAP;
            m_LogList.push_back(slot);
        }
        if (m_Scrollview) m_Scrollview->ResetPosition();
        // Stays 0 without a voice name or a sound manager; a named voice then waits for
        // m_NonvoiceDelay.
        float length = 0;
        if (!line.VOICE_NAME.empty() && SoundManager::HasInstance())
            length = SoundManager::Instance()->PlayVoice(kBUNDLE::VOICE, line.VOICE_NAME, ".wav", false);
        co_await platform::WaitSeconds{LineWait(!line.VOICE_NAME.empty(), length, m_NonvoiceDelay)};
    }
    // Clearing the id marks a normal end, so a later ClearLogPanel stops neither this coroutine
    // nor the voice.
    m_Play = {};
    isPlay = false;
}

void UINoteBookIllustPopUp::ClearLogPanel()
{
    if (m_Play)
    {
        // Stopped before the slots go back, so that it cannot add a line to a list being emptied.
        StopCoroutine(m_Play);
        m_Play = {};
        if (SoundManager::HasInstance()) SoundManager::Instance()->StopVoice();
    }
    isPlay = false;
    for (UINoteBookCutsceneLogSlot* slot : m_LogList)
        if (slot) slot->DisposeObject();
    m_LogList.clear();
    if (m_Scrollview) m_Scrollview->ResetPosition();
    lobby::SetActive(m_ScriptRoot, false);
}

void UINoteBookIllustPopUp::TouchReward()
{
    const MemoryData* row = IllustRow(myData.INDEX);
    // The flag comes from the user data at the time of the tap, not from the getReward value
    // UpdateIllust was given.
    if (!row || row->GETREWARD) return;
    shell::PlaySfx("CONFIRM");
    ClearLogPanel();
    if (myData.REWARD.empty())
    {
        platform::Log::Error("UINoteBookIllustPopUp: illustration " + std::to_string(myData.INDEX) + " has no reward");
        return;
    }
    const int index = row->INDEX;
    // Only the code of the first reward is used; the quantities come from the table.
    const int item = myData.REWARD.front().ITEM_CODE;
    TableManager* tables = TableManager::Instance();
    const int plain = tables->GetValue(kPLAIN_QTY);
    const int doubled = tables->GetValue(kAD_QTY);
    platform::Handle<UINoteBookIllustPopUp> self(this);
    PopupManager::Instance()->RewardPopup(
        {ItemQtyData{item, plain}}, PopupManager::RewardType::CheckedIllust,
        [self, index, item, plain] {
            if (auto* p = self.Get()) p->SendReward(index, item, plain);
        },
        [self, index, item, doubled] {
            if (auto* p = self.Get()) p->SendReward(index, item, doubled);
        });
}

void UINoteBookIllustPopUp::SendReward(int rowIndex, int itemCode, int qty)
{
    platform::Handle<UINoteBookIllustPopUp> self(this);
    NetworkManager::Instance()->ReqMemoryIllustReward(rowIndex, itemCode, qty, [self] {
        // Only the marks need the viewer; the notebook is notified and hidden even if the viewer
        // is gone when the callback runs.
        if (auto* p = self.Get())
        {
            lobby::SetActive(p->m_AfterReward, true);
            lobby::SetActive(p->m_BeforeReward, false);
        }
        GameManager* gm = GameManager::Instance();
        gm->Notify<UINoteBook>(UINoteBook::kNOTIFY::UpdateIllust);
        gm->Hide<UINoteBook>();
    });
}

void UINoteBookIllustPopUp::ExitPopUp()
{
    ClearLogPanel();
    shell::PlayBundleSfx(kSFX::BACK);
    GameManager* gm = GameManager::Instance();
    gm->Pop<UINoteBookIllustPopUp>();
    gm->Notify<UINoteBook>(UINoteBook::kNOTIFY::UpdateIllust);
}

void UINoteBookIllustPopUp::DisposeObject()
{
    // Runs before the base disposal so the coroutine ends and the slots return while the viewer is
    // still whole.
    ClearLogPanel();
    SLayer::DisposeObject();
}
