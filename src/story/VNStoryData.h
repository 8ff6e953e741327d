/*
 * Describes script rows as plain structs put together from smaller ones, with the sound and text
 * parts shared by story rows and call rows. The parse functions at the end turn a whole text into
 * a vector of rows or into nullopt, so a caller has to test the result before using it. Records
 * name their fields in GAME_RECORD and compare by value, while the position and particle structs
 * near the end do neither. Effect numbers belong to the enum of their own record and differ in
 * meaning from one record to the next.
 */
#pragma once
// Rows of the episode scripts ("Scripts/Story/<file>") and of the phone-call scripts, read by
// field name. The choice table rows live with the local server, which reads them too.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/RewardData.h"
#include "platform/json/Record.h"
#include "platform/runtime/Math.h"
#include "server/VNSelectData.h"

struct VNSoundData
{
    std::string BGM;
    std::string SFX;
    std::string VOICE;
    // Rows are read by field name, so a new member has to be added to this list as well as to the
    // struct.
    GAME_RECORD(BGM, SFX, VOICE)
    bool operator==(const VNSoundData&) const = default;
};

struct VNBackgroundData
{
    // The values are set one by one and skip 6 and 16, so they cannot serve as a dense index:
    // there are 18 entries, yet LookAround is 19.
    enum class kEFFECT : int
    {
        None = 0, FadeOut = 1, FadeIn = 2, FadeInOut = 3, FadeOutIn = 4, Flicker = 5, Tilt = 7, ZoomIn = 8,
        ZoomOut = 9, ZoomIn3Step = 10, ZoomOut3Step = 11, ExtremeZoomIn = 12, HorizontalRotate = 13,
        VerticalRotate = 14, Reset = 15, LookLeft = 17, LookRight = 18, LookAround = 19,
    };
    std::string IMAGE_NAME;
    kEFFECT EFFECT = kEFFECT::None;
    float DURATION = 0;
    float VALUE = 0;
    GAME_RECORD(IMAGE_NAME, EFFECT, DURATION, VALUE)
    bool operator==(const VNBackgroundData&) const = default;
};

struct VNIllustData
{
    enum class kTYPE : int { Illust = 0, CutScene = 1, Video = 2 };
    // Not interchangeable with the background's effects: 13 is TurnOn here but HorizontalRotate
    // there, and 15 is RotateBottomToRight here but Reset there. A raw number has to be cast to
    // the enum of the record it came from.
    enum class kEFFECT : int
    {
        None = 0, FadeOut = 1, FadeIn = 2, FadeInOut = 3, FadeOutIn = 4, Tilt = 7, ZoomIn = 8, ZoomOut = 9,
        ZoomIn3Step = 10, ZoomOut3Step = 11, ExtremeZoomIn = 12, TurnOn = 13, TurnOff = 14,
        RotateBottomToRight = 15, AppearLeft = 17, AppearRight = 18,
    };
    kTYPE TYPE = kTYPE::Illust;
    std::string IMAGE_NAME;
    kEFFECT EFFECT = kEFFECT::None;
    float DURATION = 0;
    int POS_X = 0;
    int POS_Y = 0;
    float VALUE = 0;
    GAME_RECORD(TYPE, IMAGE_NAME, EFFECT, DURATION, POS_X, POS_Y, VALUE)
    bool operator==(const VNIllustData&) const = default;
};

struct VNScriptData
{
    enum class kTYPE : int { CenterTalkBox = 0, BottomTalkBox = 1, NoneTalkBox = 2, ThinkBox = 3 };
    float SPEED = 0;
    int SELECT_TYPE = 0;
    int NAME_CODE = 0;
    int FACE_CHIP = 0;
    // One column per language. Adding a language takes a member here, its name in GAME_RECORD and
    // a branch in Column; without the branch TextFor would return the English text for it.
    std::string KOREAN;
    std::string ENGLISH;
    std::string RUSSIAN;
    std::string SPANISH;
    std::string JAPANESE;
    std::string GERMAN;
    std::string FRENCH;
    std::string INDONESIAN;
    std::string ITALIAN;
    std::string PORTUGUESE;
    std::string CHINESESIMPLIFIED;
    std::string CHINESETRADITIONAL;
    std::string MALAY;
    bool AUTO = false;
    kTYPE TYPE = kTYPE::CenterTalkBox;
    GAME_RECORD(SPEED, SELECT_TYPE, NAME_CODE, FACE_CHIP, KOREAN, ENGLISH, RUSSIAN, SPANISH, JAPANESE, GERMAN,
                FRENCH, INDONESIAN, ITALIAN, PORTUGUESE, CHINESESIMPLIFIED, CHINESETRADITIONAL, MALAY, AUTO, TYPE)
    bool operator==(const VNScriptData&) const = default;

    // The column of a language name ("Korean", "Russian", ...; anything else is English).
    std::string& TextFor(std::string_view language);
    // The reference points into this row and is valid only as long as the row is. The non-const
    // overload lets a caller rewrite the chosen column in place.
    const std::string& TextFor(std::string_view language) const;
};

struct VNScreenData
{
    // Values 0 to 5 agree with the background's effects, but 7 is FlashOut here and Tilt there,
    // and 13 is Bounce instead of HorizontalRotate.
    enum class kEFFECT : int
    {
        None = 0, FadeOut = 1, FadeIn = 2, FadeInOut = 3, FadeOutIn = 4, Flicker = 5, FlashOut = 7, Bounce = 13,
        Shaking = 21,
    };
    std::string IMAGE_NAME;
    kEFFECT EFFECT = kEFFECT::None;
    float DURATION = 0;
    float VALUE = 0;
    GAME_RECORD(IMAGE_NAME, EFFECT, DURATION, VALUE)
    bool operator==(const VNScreenData&) const = default;
};

struct VNStorySelectData
{
    int GROUP_CODE = 0;
    float TIME_LIMIT = 0;
    GAME_RECORD(GROUP_CODE, TIME_LIMIT)
    bool operator==(const VNStorySelectData&) const = default;
};

struct VNCharacterData
{
    // 8 and 9 zoom as in the picture enums, but 10 is ZoomStay here and ZoomIn3Step there.
    enum class kEFFECT : int { None = 0, FadeOut = 1, FadeIn = 2, ZoomIn = 8, ZoomOut = 9, ZoomStay = 10 };
    enum class kPOSITION : int { Center = 0, Left = 1, Right = 2, Torso = 3 };
    int CODE = 0;
    int BODY = 0;
    int FACE = 0;
    bool MOUTH = false;
    int EMOTION = 0;
    kEFFECT EFFECT = kEFFECT::None;
    kPOSITION POSITION = kPOSITION::Center;
    float DURATION = 0;
    GAME_RECORD(CODE, BODY, FACE, MOUTH, EMOTION, EFFECT, POSITION, DURATION)
    bool operator==(const VNCharacterData&) const = default;
};

struct VNStoryInferenceData
{
    int GROUP_CODE = 0;
    std::string IMAGE_NAME;
    float TIME_LIMIT = 0;
    GAME_RECORD(GROUP_CODE, IMAGE_NAME, TIME_LIMIT)
    bool operator==(const VNStoryInferenceData&) const = default;
};

struct VNInferenceData
{
    int GROUP_CODE = 0;
    int INDEX = 0;
    int X = 0;
    int Y = 0;
    int WIDTH = 0;
    int HEIGHT = 0;
    GAME_RECORD(GROUP_CODE, INDEX, X, Y, WIDTH, HEIGHT)
    bool operator==(const VNInferenceData&) const = default;
};

struct VNStoryData
{
    enum class kESCAPE : int { None = 0, Prologue = 1, Failure = 2 };
    int INDEX = 0;
    VNSoundData SOUND;
    int VIB = 0;
    VNBackgroundData BG;
    // ParseStoryText passes the names "ILLUST" and "CHARACTER" to the reader, which lets the
    // file's single object fill a list. Renaming either field means changing that call too.
    std::vector<VNIllustData> ILLUST;
    VNScriptData SCRIPT;
    VNScreenData SCREEN_EFFECT;
    VNStorySelectData SELECT;
    std::vector<VNCharacterData> CHARACTER;
    VNStoryInferenceData INFERENCE;
    ScriptRewardData REWARD;
    kESCAPE ESCAPE = kESCAPE::None;
    GAME_RECORD(INDEX, SOUND, VIB, BG, ILLUST, SCRIPT, SCREEN_EFFECT, SELECT, CHARACTER, INFERENCE, REWARD, ESCAPE)
    bool operator==(const VNStoryData&) const = default;
};

struct CallStoryData
{
    // Has the same names and numbers as VNStoryData::kESCAPE but is a distinct type, so a value of
    // one does not compare with the other without a cast.
    enum class kESCAPE : int { None = 0, Prologue = 1, Failure = 2 };
    int INDEX = 0;
    VNSoundData SOUND;
    int VIB = 0;
    // The same text record as in story rows, so TextFor picks the language of a call line too.
    VNScriptData SCRIPT;
    kESCAPE ESCAPE = kESCAPE::None;
    GAME_RECORD(INDEX, SOUND, VIB, SCRIPT, ESCAPE)
    bool operator==(const CallStoryData&) const = default;
};

// Editor-set data of the same family, never read from the script files.
struct VNScriptPosition
{
    // Uses the box type of the script row, so an entry can be compared with SCRIPT.TYPE directly.
    VNScriptData::kTYPE TYPE = VNScriptData::kTYPE::CenterTalkBox;
    platform::Vec2 POS{};
};

struct VNBackgroundParticleData
{
    std::string IMAGE_NAME;
    std::string PREFAB;
};

struct VNCharacterPosition
{
    int CODE = 0;
    platform::Vec2 POS{};
};

// Script texts to rows. A text that does not parse, is not an array, or has a row of the wrong
// shape is logged with `name` and gives none: content never half-loads.
std::optional<std::vector<VNStoryData>> ParseStoryText(std::string_view text, const std::string& name);
// CallStoryData has no list fields, so its text is read without the single-object names that story
// rows need.
std::optional<std::vector<CallStoryData>> ParseCallText(std::string_view text, const std::string& name);
// The choice table from its text, with the same all-or-nothing rule.
std::optional<std::vector<VNSelectData>> ParseSelectText(std::string_view text, const std::string& name);
