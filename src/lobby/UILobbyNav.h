#pragma once
// The bar of buttons over the lobby: each button leaves the lobby for one feature screen, and
// five badges mark news (a finished mission, a notebook reward, a buyable interrogation episode,
// a new lobby character, an unchecked phone call). It also counts down to the end of the
// running mission so that its badge comes on in time.
#include <cstdint>
#include <string>

#include "frame/Enum.h"
#include "frame/SLayer.h"

struct UserData;

class UILobbyNav : public SLayer
{
public:
    GAME_NESTED_ENUM(kNOTIFY, CheckExpedition = 0, CheckMemoryReward = 1, CheckInterrogateOpen = 2,
                     CheckCharacterOpen = 3, CheckPhoneOpen = 4)

    void Initialization() override;
    void Show() override;
    void Notify(Enum code) override;

    void OnTouchKnight();
    void OnTouchLobbySetting();
    void OnTouchPhone();
    void OnTouchInterrogate();
    void OnTouchCloset();
    void OnNotebook();
    void OnTouchEnterStory();

    void UpdateMissionDT();

    // The badge rules over the record and the tables; true = badge on.
    static bool HasFinishedMission(const UserData& user, int64_t nowTicks);
    static bool HasBuyableInterrogation(const UserData& user);
    static bool HasNewCharacter(const UserData& user);
    static bool HasUncheckedCall(const UserData& user);

    platform::Handle<platform::GameObject> m_MissionDoneObj, m_MemoryRewardObj, m_InterrogateOpenObj,
        m_CharacterOpenObj, m_PhoneOpenObj;
    std::string m_NormalBtnName;
    std::string m_EndingBtnName;
    float m_Tick = 0;
    int64_t m_RemainMissionDT = 0;
    bool m_IsMissionOn = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;

private:
    void CheckFinishExpedition();
    void CheckMemoryReward();
    void CheckInterrogateOpen();
    void CheckOpenCharacter();
    void CheckPhoneOpen();
    // Every button starts so: the lobby stops its running work, and the tap is heard.
    void StartButton();
};
