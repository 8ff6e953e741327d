#pragma once
// The one story rig: takes the look of whichever story character is asked for (codes 2 to 14)
// in the costume the player wears, blinks while shown and moves its lips while a line plays.
#include <optional>
#include <string>
#include <vector>

#include "frame/SObject.h"
#include "platform/runtime/Object.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "story/VNStoryData.h"

// One preloaded skeleton of a character in a costume (0: none).
struct CharacterSkeletonData
{
    int CHARACTER = 0;
    int COSTUME = 0;
    platform::skeleton::SkeletonDataPtr SKELETON;
};

class UIStorySpineCharacter : public SObject
{
public:
    std::vector<std::string> m_TalkMouthAttachment;
    std::vector<std::string> m_BlinkEyeAttachment;
    std::vector<std::string> m_DefaultMouthAttachment;
    std::vector<std::string> m_DefaultEyeAttachment;
    std::vector<std::string> m_EyeBrowAttachment;
    std::vector<std::string> m_RabbitFceAttachment;
    std::vector<std::string> m_BodyAttachment;

    platform::Handle<platform::skeleton::SkeletonAnimation> m_SkeletonAnimation;

    float m_BlinkDuration = 0.05f;
    float m_MouthSpeed = 0.05f;
    float m_MAX_BLINK = 0.05f;
    float m_MIN_BLINK = 0.05f;
    float m_Zoomed_Size = 1;
    bool m_IsPlayMouth = true;

    platform::TaskId m_TalkMouthCoroutine;
    platform::TaskId m_BlinkCoroutine;

    std::optional<VNCharacterData> m_MyCharacterData;
    std::vector<CharacterSkeletonData> m_SkeletonDataList;
    std::vector<std::vector<int>> m_NonBlinkList;

    // Slots of the current skeleton; refreshed whenever the skeleton is rebuilt.
    platform::skeleton::Slot* m_TalkMouthSlot = nullptr;
    platform::skeleton::Slot* m_BlinkEyeSlot = nullptr;
    platform::skeleton::Slot* m_DefaultMouthSlot = nullptr;
    platform::skeleton::Slot* m_DefaultEyeSlot = nullptr;
    platform::skeleton::Slot* m_EyeBrowSlot = nullptr;
    platform::skeleton::Slot* m_RabbitFaceSlot = nullptr;
    platform::skeleton::Slot* m_BodySlot = nullptr;

    int blinkCount = 0;
    bool isNotBlink = false;

    static constexpr const char* kBUNDLE_NAME = "SkeletonData";
    static constexpr const char* kPATH = "SkeletonData/{0}";
    static constexpr const char* kASSETNAME_NORMAL = "char_{0}_SkeletonData";
    static constexpr const char* kASSETNAME_COSTUME = "char_{0}_{1}_SkeletonData";

    void GetAllSpineData();
    void SetCharacter(VNCharacterData charData);
    void SetMouthAnimation(bool isEnable);
    void Show() override;
    // Not supported: the rig lives as long as its controller rebuilds it.
    void DisposeObject() override;

    bool ISNonBlink(int charIdx, int faceIdx) const;
    bool IsNonHaveBody(int charIdx) const;
    std::string GetBodyAttName() const;

    void ChangeFace(int faceNum);
    void ChageBodyPosture(int bodyNum);
    void SetBlinkAnitation(bool isPlay);
    int GetCostumeData(int code) const;

    bool IsTalkLoopRunning() const;
    bool IsBlinkLoopRunning() const;
    // Asset path of a character's skeleton data in a costume (0: none).
    static std::string AssetPath(int code, int costume);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void SetNoNBlinkList();
    void UpdateSkeletonAsset(int code);
    platform::skeleton::SkeletonDataPtr GetResource(int code, int costume) const;
    void SetAttachments();
    void ForgetParts();
    void SetVisibleSlot(bool isMove, const char* moveSlot, const char* defaultSlot);
    void SetSlotAttachment(platform::skeleton::Slot* slot, const std::string& name);
    void StopTalkLoop();
    platform::Task TalkLoop();
    platform::Task BlinkLoop();
};
