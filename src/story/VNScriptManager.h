#pragma once
// The row-by-row player of an episode: turns taps (or auto mode) into "complete what is still
// animating" or "move to the next row", enters and leaves choice branches, fast-forwards, and
// plays phone calls with their end-of-call wait. T is the one story singleton deriving it; it
// supplies the music, effects and the episode's end, and holds the choices taken
// (m_ListOfSelectIndex) and the replay flag (m_IsReplay).
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/GameManager.h"
#include "frame/Singleton.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Log.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/Bundle.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "frame/UtilManager.h"
#include "server/NetworkManager.h"
#include "shell/UIToast.h"
#include "story/UIBaseBackground.h"
#include "story/UIBaseCharacter.h"
#include "story/UIBaseIllust.h"
#include "story/UIBaseMinorLayers.h"
#include "story/UIBaseScreenEffect.h"
#include "story/UIBaseScript.h"
#include "story/UIBaseSelect.h"
#include "story/VNStoryData.h"

template <class T>
class VNScriptManager : public SingletonGameObject<T>
{
public:
    enum class kSTATE : int { None = 0, Talk = 1, Select = 2, SelectTalk = 3 };
    enum class kSCRIPT_TYPE : int { None = 0, Script = 1, Chatting = 2 };
    enum class kAUTO : int { None = 0, Fast = 1, Fast2x = 2 };
    enum class k_STORY_TYPE : int { MainEvent = 0, CallEvent = 1, InterroEvent = 2 };
    enum class kNOTIFY : int { UseAssetBundle = 0, UseResourcesFolder = 1 };
    using kESCAPE = VNStoryData::kESCAPE;

    static constexpr float kLIMITED_DURATION = -1.0f;
    static constexpr float kDEFAULT_DURATION = 1.0f;

    std::vector<VNStoryData> m_ListOfStoryData;
    std::vector<CallStoryData> m_ListOfCallData;
    std::vector<VNSelectData> m_ListOfSelectData;
    std::vector<VNInferenceData> m_ListOfInferenceData;
    platform::Handle<UIBaseBackground> m_Background;
    platform::Handle<UIBaseCharacter> m_Character;
    platform::Handle<UIBaseScreenEffect> m_ScreenEffect;
    platform::Handle<UIBaseIllust> m_Illust;
    platform::Handle<UIBaseVNDebug> m_Debug;
    platform::Handle<UIBaseSelect> m_Select;
    platform::Handle<UIBaseScript> m_Script;
    platform::Handle<UIBaseChatting> m_Chatting;
    platform::Handle<UIBaseInference> m_Inference;
    platform::Handle<UIBaseReward> m_Reward;
    kESCAPE m_EscapeType = kESCAPE::None;
    CallStoryData::kESCAPE m_CallEscapeType = CallStoryData::kESCAPE::None;
    int m_Index = 0;
    int m_SelectResult = 0;
    kSTATE m_State = kSTATE::None;
    kSCRIPT_TYPE m_ScriptType = kSCRIPT_TYPE::None;
    kAUTO m_Auto = kAUTO::None;
    bool m_IsTouch = false;
    bool m_Vibration = true;
    platform::Vec3 m_PrevTouchPos{};
    int m_CallCharIdx = 0;
    bool m_IsCallLast = false;
    k_STORY_TYPE m_StoryType = k_STORY_TYPE::MainEvent;
    platform::TaskId callDelayCoroutine;
    bool m_ToastSkip = false;

    // ---- virtual slots
    void DisposeObject() override
    {
        SetAuto(kAUTO::None);
        m_State = kSTATE::None;
        m_Index = 0;
        PopLayers();
        m_ListOfStoryData.clear();
        m_ListOfCallData.clear();
        m_ListOfSelectData.clear();
        m_ListOfInferenceData.clear();
        SingletonGameObject<T>::DisposeObject();
    }
    void Hide() override
    {
        ForEachLayer([](UIBaseVNLayer* l) { l->Hide(); });
    }
    virtual void UpdateApplicationFocus(bool active) = 0;
    virtual void FinishEpisode(kESCAPE escapeType, bool giveUp) = 0;
    virtual void PlayBGM(const VNSoundData& sound) = 0;
    virtual void PlayEffect(const VNSoundData& sound) = 0;
    virtual void UpdateToNext() = 0;
    virtual bool CheckFollowingData(const VNStoryData& src, VNStoryData& dst, bool isSkip)
    {
        (void)isSkip;
        if (!src.SOUND.BGM.empty()) dst.SOUND.BGM = src.SOUND.BGM;
        if (!src.SOUND.SFX.empty()) dst.SOUND.SFX = src.SOUND.SFX;
        if (!src.BG.IMAGE_NAME.empty()) dst.BG = src.BG;
        dst.INDEX = src.INDEX;
        dst.ILLUST = src.ILLUST;
        dst.SCRIPT = src.SCRIPT;
        dst.SCREEN_EFFECT = src.SCREEN_EFFECT;
        dst.SELECT = src.SELECT;
        dst.CHARACTER = src.CHARACTER;
        dst.INFERENCE = src.INFERENCE;
        dst.REWARD = src.REWARD;
        return true;
    }
    virtual bool OnTouchIgnore() { return false; }
    virtual bool OnEscape() { return m_EscapeType != kESCAPE::None; }
    virtual bool MoveToSelect(int currentIndex, int nextIndex)
    {
        m_State = kSTATE::SelectTalk;
        const VNStoryData* c = FindRow(currentIndex);
        const VNStoryData* n = FindRow(nextIndex);
        if (!c || !n) return false;
        if (c->SCRIPT.SELECT_TYPE != 0 && c->SCRIPT.SELECT_TYPE != n->SCRIPT.SELECT_TYPE)
        {
            const VNSelectData* last = LastSelectRow();
            if (!last) return false;
            if (last->TORF_JUMP.TORF == 1) nextIndex = last->TORF_JUMP.INDEX;
            m_State = kSTATE::Talk;
        }
        return MoveToNext(nextIndex, false, false);
    }
    virtual void OnPlay() {}
    virtual void OnChangedAuto() {}
    virtual std::string GetText(const VNScriptData& line)
    {
        (void)line;
        return {};
    }
    virtual void Skip() { SkipRows(); }
    virtual bool FinishDirection()
    {
        if (Busy(m_Background))
        {
            m_Background->FinishDirection();
            return false;
        }
        if (Busy(m_ScreenEffect)) m_ScreenEffect->FinishDirection();
        if (Busy(m_Character))
        {
            m_Character->FinishDirection();
            return false;
        }
        if (Busy(m_Illust))
        {
            m_Illust->FinishDirection();
            return false;
        }
        if (Busy(m_Script)) m_Script->FinishDirection();
        if (Busy(m_Chatting)) m_Chatting->FinishDirection();
        return true;
    }

    // ---- playing
    void Play(kSCRIPT_TYPE scripttype, k_STORY_TYPE storyType)
    {
        ClearInput();
        m_Index = 0;
        m_State = kSTATE::Talk;
        m_EscapeType = kESCAPE::None;
        m_ScriptType = scripttype;
        m_StoryType = storyType;
        MoveToNext(1, false, false);
        OnPlay();
    }
    void PlayCall(int CharIdx, kSCRIPT_TYPE scripttype, k_STORY_TYPE storyType)
    {
        ClearInput();
        m_Index = 0;
        m_EscapeType = kESCAPE::None;
        m_State = kSTATE::Talk;
        m_ScriptType = scripttype;
        m_StoryType = storyType;
        m_IsCallLast = false;
        if (CharIdx <= 0) return;
        m_CallCharIdx = CharIdx;
        VNBackgroundData bg;
        bg.IMAGE_NAME = "Call_Illust_" + std::to_string(CharIdx);
        if (UIBaseBackground* b = m_Background.Get())
        {
            platform::Handle<T> self(static_cast<T*>(this));
            b->UpdateUI(bg, [self] {
                if (T* s = self.Get()) s->MoveToCallNext(s->m_Index + 1, false, false);
            });
        }
        else
            platform::Log::Error("[ERROR!] phone call without a background layer");
        OnPlay();
    }
    bool MoveToNext(bool isSkip) { return MoveToNext(m_Index + 1, isSkip, false); }
    bool MoveToNext(int nextIndex, bool isSkip, bool IsSub)
    {
        (void)IsSub;
        if (OnEscape()) return false;
        int prevIndex = m_Index;
        m_Index = nextIndex;
        VNStoryData* n = FindRow(m_Index);
        if (!n) return false;
        if (m_State == kSTATE::SelectTalk)
        {
            const VNStoryData* p = FindRow(prevIndex);
            int pTag = p ? p->SCRIPT.SELECT_TYPE : 0;
            if (pTag != 0 && pTag != n->SCRIPT.SELECT_TYPE)
            {
                if (!static_cast<T*>(this)->m_IsReplay)
                {
                    const VNSelectData* last = LastSelectRow();
                    if (!last) return false;
                    if (last->TORF_JUMP.TORF == 1)
                    {
                        m_Index = last->TORF_JUMP.INDEX;
                        n = FindRow(m_Index);
                        if (!n) return false;
                    }
                    else if (!PassTaggedRows(n))
                        return false;
                }
                else if (!PassTaggedRows(n))
                    return false;
                m_State = kSTATE::Talk;
            }
        }
        m_EscapeType = n->ESCAPE;
        UpdateData(*n, isSkip);
        return true;
    }
    bool MoveToCallNext(bool isSkip) { return MoveToCallNext(m_Index + 1, isSkip, false); }
    bool MoveToCallNext(int nextIndex, bool isSkip, bool IsSub)
    {
        (void)IsSub;
        if (OnEscape()) return false;
        m_Index = nextIndex;
        CallStoryData* row = FindCallRow(m_Index);
        if (!row) return false;
        m_CallEscapeType = row->ESCAPE;
        UpdateCallData(*row, isSkip);
        return true;
    }

    // ---- properties and queries
    kAUTO GetAuto() const { return m_Auto; }
    void SetAuto(kAUTO value)
    {
        m_Auto = value;
        OnChangedAuto();
    }
    bool GetVibration() const { return m_Vibration; }
    void SetVibration(bool on) { m_Vibration = on; }
    kSTATE State() const { return m_State; }
    void SetEpisodeData(std::vector<VNStoryData> list) { m_ListOfStoryData = std::move(list); }
    void SetCallData(std::vector<CallStoryData> list) { m_ListOfCallData = std::move(list); }
    void SetSelectData(std::vector<VNSelectData> list) { m_ListOfSelectData = std::move(list); }
    bool TryGetStoryData(int index, VNStoryData& out) const
    {
        const VNStoryData* row = FindRow(index);
        if (!row) return false;
        out = *row;
        return true;
    }
    std::string GetText(int index)
    {
        const VNStoryData* row = FindRow(index);
        return row ? GetText(row->SCRIPT) : std::string();
    }
    std::string GetCallText(int index)
    {
        const CallStoryData* row = FindCallRow(index);
        return row ? GetText(row->SCRIPT) : std::string();
    }
    int GetCurrentIndex() const { return m_Index; }
    // The episode's own row, for the dialogue box to write the player's name into once.
    VNStoryData* GetStoryRow(int index) { return FindRow(index); }
    bool IsPlay() const { return m_State != kSTATE::None; }
    bool GetIsScriptDirection() const { return m_Script && m_Script->GetIsScriptDirection(); }
    int GetSpeakerIdx() const { return m_Script ? m_Script->GetSpeakerIdx() : 0; }
    bool IsEnableDirection() const
    {
        return Busy(m_Background) || Busy(m_ScreenEffect) || Busy(m_Character) || Busy(m_Illust) || Busy(m_Select) ||
               Busy(m_Script) || Busy(m_Chatting) || Busy(m_Inference) || Busy(m_Reward);
    }
    int GetSelectTorFValue(int index)
    {
        (void)FindRow(index);
        m_SelectResult = 0;
        return 0;
    }
    int GetFailIndex(int index)
    {
        (void)index;
        return 0;
    }
    int GetLastSelectIndex(int selectIndex) const
    {
        const VNSelectData* s = FindSelectData(m_ListOfSelectData, selectIndex);
        if (!s) return 0;
        for (const VNStoryData& row : m_ListOfStoryData)
            if (row.SELECT.GROUP_CODE == s->GROUP_CODE) return row.INDEX;
        return 0;
    }
    void DisposeState()
    {
        SetAuto(kAUTO::None);
        m_State = kSTATE::None;
        m_Index = 0;
    }

    // ---- end-of-call wait
    void StopCallDelay()
    {
        if (!callDelayCoroutine) return;
        platform::TaskId id = callDelayCoroutine;
        callDelayCoroutine = {};
        this->StopCoroutine(id);
    }
    void RestartCallDelay()
    {
        if (m_IsCallLast) StartCallDelay(0);
    }

    // ---- layer loaders
    template <class L>
    void OnBackgroundEvent(const std::string& path) { LoadLayer<L>(path, m_Background); }
    template <class L>
    void OnCharacterEvent(const std::string& path) { LoadLayer<L>(path, m_Character); }
    template <class L>
    void OnScreenEffectEvent(const std::string& path) { LoadLayer<L>(path, m_ScreenEffect); }
    template <class L>
    void OnIllustEvent(const std::string& path) { LoadLayer<L>(path, m_Illust); }
    template <class L>
    void OnScriptEvent(const std::string& path) { LoadLayer<L>(path, m_Script); }
    template <class L>
    void OnChattingEvent(const std::string& path) { LoadLayer<L>(path, m_Chatting); }
    template <class L>
    void OnRewardEvent(const std::string& path) { LoadLayer<L>(path, m_Reward); }
    template <class L>
    void OnSelectEvent(const std::string& path, std::vector<VNSelectData> list)
    {
        LoadLayer<L>(path, m_Select);
        m_ListOfSelectData = std::move(list);
    }
    template <class L>
    void OnInferenceEvent(const std::string& path, std::vector<VNInferenceData> list)
    {
        LoadLayer<L>(path, m_Inference);
        m_ListOfInferenceData = std::move(list);
    }
    template <class L>
    void OnDebug(const std::string& path)
    {
        GameManager::Instance()->template Push<L>([this](L* l) { m_Debug = l; }, path);
    }

    // ---- row pipeline
    void UpdateData(VNStoryData& row, bool isSkip)
    {
        const int serial = ++m_RowSerial;
        UpdateToNext();
        PlayBGM(row.SOUND);
        if (!isSkip)
        {
            PlayEffect(row.SOUND);
            if (row.VIB != 0 && m_Vibration) UtilManager::Instance()->Vibrator();
        }
        HideUI();
        if (row.SELECT.GROUP_CODE != 0) m_State = kSTATE::Select;
        RewriteEndless(row);
        auto data = std::make_shared<VNStoryData>(row);
        platform::Handle<T> self(static_cast<T*>(this));
        // Each step goes on only while this row is still the one being played.
        auto next = [self, serial](auto step) {
            return [self, serial, step] {
                if (T* s = self.Get(); s && s->m_RowSerial == serial) step(s);
            };
        };
        auto afterText = next([data](T* s) { s->UpdateAfterScript(*data); });
        auto text = next([data, isSkip, afterText](T* s) {
            switch (s->m_ScriptType)
            {
                case kSCRIPT_TYPE::Script: s->UpdateScript(data->SCRIPT, isSkip, afterText); break;
                case kSCRIPT_TYPE::Chatting: s->UpdateChatting(data->SCRIPT, afterText); break;
                default: break;
            }
        });
        auto illust = next([data, text](T* s) { s->UpdateIllust(data->ILLUST, text); });
        auto character = next([data, illust](T* s) {
            s->UpdateScreenEffect(data->SCREEN_EFFECT);
            s->UpdateCharacter(data->CHARACTER, data->SOUND, data->SCRIPT.NAME_CODE, illust);
        });
        auto debug = next([data, character](T* s) { s->UpdateDebug(*data, character); });
        UpdateBackground(data->BG, debug);
    }
    void UpdateCallData(CallStoryData& data, bool isSkip)
    {
        UpdateToNext();
        PlayBGM(data.SOUND);
        float length = PlayVoiceOf(data.SOUND);
        if (!isSkip)
        {
            PlayEffect(data.SOUND);
            if (data.VIB != 0 && m_Vibration) UtilManager::Instance()->Vibrator();
        }
        if (m_CallCharIdx <= 0) return;
        data.SCRIPT.NAME_CODE = m_CallCharIdx;
        if (UIBaseScript* script = m_Script.Get()) script->UpdateUI(data.SCRIPT, isSkip, nullptr);
        if (!FindCallRow(m_Index + 1))
        {
            m_IsCallLast = true;
            StartCallDelay(length);
        }
    }
    void UpdateBackground(VNBackgroundData& data, std::function<void()> endCallback)
    {
        UIBaseBackground* layer = m_Background.Get();
        if (!layer) return endCallback();
        layer->UpdateUI(data, std::move(endCallback));
    }
    void UpdateDebug(const VNStoryData& row, std::function<void()> callback)
    {
        UIBaseVNDebug* layer = m_Debug.Get();
        if (!layer) return callback();
        int last = 0;
        for (const VNStoryData& r : m_ListOfStoryData) last = std::max(last, r.INDEX);
        layer->UpdateUI(row, last, std::move(callback));
    }
    void UpdateScreenEffect(const VNScreenData& data)
    {
        if (UIBaseScreenEffect* layer = m_ScreenEffect.Get()) layer->UpdateUI(data);
    }
    void UpdateCharacter(const std::vector<VNCharacterData>& list, const VNSoundData& sound, int nameCode,
                         std::function<void()> endCallback)
    {
        UIBaseCharacter* layer = m_Character.Get();
        if (!layer) return endCallback();
        PlayVoiceOf(sound);
        layer->UpdateUI(list, nameCode, std::move(endCallback));
    }
    void UpdateIllust(const std::vector<VNIllustData>& list, std::function<void()> endCallback)
    {
        UIBaseIllust* layer = m_Illust.Get();
        if (!layer) return endCallback();
        layer->UpdateUI(list, std::move(endCallback), static_cast<int>(m_StoryType));
    }
    void UpdateScript(const VNScriptData& line, bool isSkip, std::function<void()> endCallback)
    {
        UIBaseScript* layer = m_Script.Get();
        if (!layer) return endCallback();
        layer->UpdateUI(line, isSkip, std::move(endCallback));
    }
    void UpdateChatting(const VNScriptData& line, std::function<void()> endCallback)
    {
        UIBaseChatting* layer = m_Chatting.Get();
        if (!layer) return endCallback();
        layer->UpdateUI(line, std::move(endCallback));
    }
    void UpdateAfterScript(const VNStoryData& row)
    {
        UpdateSelect(row);
        UpdateInference(row.INFERENCE);
        UpdateAchieveMemo(row.REWARD);
    }
    void UpdateSelect(const VNStoryData& row)
    {
        UIBaseSelect* layer = m_Select.Get();
        if (!layer || row.SELECT.GROUP_CODE == 0 || m_ListOfSelectData.empty()) return;
        std::vector<VNSelectData> choices;
        for (const VNSelectData& s : m_ListOfSelectData)
            if (s.GROUP_CODE == row.SELECT.GROUP_CODE) choices.push_back(s);
        layer->UpdateUI(std::move(choices), row.SELECT.TIME_LIMIT);
    }
    void UpdateInference(const VNStoryInferenceData& data)
    {
        UIBaseInference* layer = m_Inference.Get();
        if (!layer || data.GROUP_CODE == 0 || m_ListOfInferenceData.empty()) return;
        std::vector<VNInferenceData> regions;
        for (const VNInferenceData& r : m_ListOfInferenceData)
            if (r.GROUP_CODE == data.GROUP_CODE) regions.push_back(r);
        layer->UpdateUI(data.IMAGE_NAME, std::move(regions));
    }
    void UpdateAchieveMemo(const ScriptRewardData& reward)
    {
        if (reward.INDEX == 0 || reward.TYPE != ScriptRewardData::kTYPE::Achieve) return;
        m_ToastSkip = false;
        if (!HasAchievement(reward.INDEX))
        {
            NetworkManager::Instance()->ReqMemoryAchieveClear(reward.INDEX);
            // Table texts are filled in literally, never used as a format.
            std::string text = TextManager::Instance()->GetBundleText(1065);
            std::string title;
            for (const auto& row : TableManager::Instance()->GetAchiveData())
                if (row.INDEX == reward.INDEX)
                {
                    title = TextManager::Instance()->GetBundleText(row.TITLE_NAME_INDEX);
                    break;
                }
            for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + title.size()))
                text.replace(at, 3, title);
            platform::Log::Info("[NOTICE!] " + text);
            if (UIToast* toast = PoolManager::Instance()->Pop<UIToast>()) toast->SetToast(text, true, true, nullptr, 0);
        }
        m_ToastSkip = true;
    }
    // Whether the player has unlocked the achievement step already.
    static bool HasAchievement(int index)
    {
        const ::UserData* user = DataManager::Instance()->UserData();
        if (!user) return false;
        for (const auto& m : user->MEMORY_ACHIEVE)
            if (m.INDEX == index) return true;
        return false;
    }
    void HideUI()
    {
        if (auto* l = m_Character.Get()) l->Hide();
        if (auto* l = m_Illust.Get()) l->Hide();
        if (auto* l = m_Script.Get()) l->Hide();
        if (auto* l = m_Chatting.Get()) l->Hide();
    }

    // Serial of the row being played; steps of an older row do not go on.
    int m_RowSerial = 0;
    // The merged row of the last skip.
    VNStoryData m_SkipRow;

protected:
    void LateUpdate() override
    {
        if (m_State != kSTATE::Talk && m_State != kSTATE::SelectTalk)
        {
            m_IsTouch = false;
            return;
        }
        if (m_Auto == kAUTO::None)
            HandleTouch();
        else if (!OnTouchIgnore() && !IsEnableDirection())
        {
            if (!MoveByKind())
                SetAuto(kAUTO::None);
        }
    }

    static bool Busy(const auto& handle)
    {
        auto* l = handle.Get();
        return l && l->IsEnableDirection();
    }

    VNStoryData* FindRow(int index)
    {
        for (VNStoryData& row : m_ListOfStoryData)
            if (row.INDEX == index) return &row;
        return nullptr;
    }
    const VNStoryData* FindRow(int index) const
    {
        for (const VNStoryData& row : m_ListOfStoryData)
            if (row.INDEX == index) return &row;
        return nullptr;
    }
    CallStoryData* FindCallRow(int index)
    {
        for (CallStoryData& row : m_ListOfCallData)
            if (row.INDEX == index) return &row;
        return nullptr;
    }
    const CallStoryData* FindCallRow(int index) const
    {
        for (const CallStoryData& row : m_ListOfCallData)
            if (row.INDEX == index) return &row;
        return nullptr;
    }
    int LastIndex() const
    {
        int last = 0;
        for (const VNStoryData& r : m_ListOfStoryData) last = std::max(last, r.INDEX);
        return last;
    }

private:
    template <class L, class H>
    void LoadLayer(const std::string& path, H& slot)
    {
        GameManager::Instance()->template Push<L>(
            [&slot](L* l) {
                slot = l;
                l->Hide();
                l->SetEnableDirection(false);
            },
            path);
        if (!slot) platform::Log::Error("[ERROR!] story layer " + path + " could not be loaded");
    }
    void PopLayers()
    {
        ForEachLayer([](UIBaseVNLayer* l) { GameManager::Instance()->Pop(static_cast<SLayer*>(l)); });
    }
    template <class F>
    void ForEachLayer(F&& f)
    {
        UIBaseVNLayer* layers[] = {m_Background.Get(), m_Character.Get(), m_ScreenEffect.Get(), m_Illust.Get(),
                                   m_Debug.Get(),      m_Select.Get(),    m_Script.Get(),       m_Chatting.Get(),
                                   m_Inference.Get(),  m_Reward.Get()};
        for (UIBaseVNLayer* l : layers)
            if (l) f(l);
    }
    void ClearInput()
    {
        m_IsTouch = false;
        platform::Input::Get().Clear();
    }
    bool MoveByKind()
    {
        if (m_StoryType == k_STORY_TYPE::CallEvent) return MoveToCallNext(m_Index + 1, false, false);
        return MoveToNext(m_Index + 1, false, false);
    }
    void HandleTouch()
    {
        for (const platform::TouchEvent& touch : platform::Input::Get().Touches())
        {
            if (touch.finger != 0) continue;
            if (touch.phase == platform::TouchPhase::Began)
            {
                if (OnTouchIgnore()) continue;
                m_IsTouch = true;
                m_PrevTouchPos = {touch.position.x, touch.position.y, 0};
                continue;
            }
            if (!m_IsTouch) continue;
            // A sideways drag is a swipe, not a tap; vertical movement does not count.
            if (std::fabs(touch.position.x - m_PrevTouchPos.x) >= 10)
            {
                m_IsTouch = false;
                continue;
            }
            if (touch.phase != platform::TouchPhase::Ended) continue;
            m_IsTouch = false;
            if (OnTouchIgnore()) continue;
            if (IsEnableDirection())
            {
                FinishDirection();
                continue;
            }
            if (!MoveByKind())
            {
                if (m_StoryType == k_STORY_TYPE::CallEvent) StopCallDelay();
                FinishEpisode(m_EscapeType, false);
                return;
            }
        }
    }
    const VNSelectData* LastSelectRow()
    {
        const auto& taken = static_cast<T*>(this)->m_ListOfSelectIndex;
        const VNSelectData* row = taken.empty() ? nullptr : FindSelectData(m_ListOfSelectData, taken.back());
        if (!row)
        {
            int shown = taken.empty() ? 0 : taken.back();
            platform::Log::Warning("[주의!] " + std::to_string(shown) + "번의 선택지 테이블 역참조 값 없음");
        }
        return row;
    }
    // Steps over the rows of other branches; n ends on the first untagged row.
    bool PassTaggedRows(VNStoryData*& n)
    {
        while (n->SCRIPT.SELECT_TYPE != 0)
        {
            ++m_Index;
            n = FindRow(m_Index);
            if (!n) return false;
        }
        return true;
    }
    void RewriteEndless(VNStoryData& row)
    {
        if (m_Auto == kAUTO::None) return;
        if (row.BG.DURATION == kLIMITED_DURATION) row.BG.DURATION = kDEFAULT_DURATION;
        if (row.SCREEN_EFFECT.DURATION == kLIMITED_DURATION) row.SCREEN_EFFECT.DURATION = kDEFAULT_DURATION;
        for (VNIllustData& d : row.ILLUST)
            if (d.DURATION == kLIMITED_DURATION) d.DURATION = kDEFAULT_DURATION;
    }
    float PlayVoiceOf(const VNSoundData& sound)
    {
        float length = 0;
        if (!sound.VOICE.empty())
        {
            length = SoundManager::Instance()->PlayVoice(kBUNDLE::VOICE, sound.VOICE, ".wav", false);
            if (auto* s = m_Script.Get()) s->ChangeAutoDelay(length);
            if (auto* c = m_Character.Get()) c->SetVoiceTime(length, sound.VOICE);
        }
        else
        {
            SoundManager::Instance()->StopVoice();
            if (auto* s = m_Script.Get()) s->ChangeAutoDelay(0);
        }
        return length;
    }
    void StartCallDelay(float voiceLength)
    {
        StopCallDelay();
        callDelayCoroutine = this->StartCoroutine([](VNScriptManager* self, float wait) -> platform::Task {
            co_await platform::WaitSeconds{wait};
            self->callDelayCoroutine = {};
            self->FinishEpisode(self->m_EscapeType, false);
        }(this, voiceLength + 2.0f));
    }
    void SkipRows();
};

#include "story/VNScriptManagerSkip.h"
