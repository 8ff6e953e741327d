#pragma once
// The device's local settings and the server configuration held beside the player record.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/Record.h"

struct SettingData
{
    enum class kLOGIN_TYPE : int
    {
        None = 0,
        Google = 1,
        Facebook = 2,
        Twitter = 3,
        Guest = 4,
        Apple = 5,
        GameCenter = 6,
    };
    kLOGIN_TYPE LOGIN_TYPE = kLOGIN_TYPE::None;
    bool VIB = true;
    float BGM_VOLUME = 1.0f;
    float SFX_VOLUME = 1.0f;
    float VOICE_VOLUME = 1.0f;
    bool PUSH = true;
    bool FILTER = true;
    bool IS_FIRST_CONNECTION = true;
    bool IS_CHECK_POLICY = false;
    bool IS_PERSONAL_AD = false;
    bool IS_STORAGE_ACCESS = false;
    bool IS_DO_NOT_SELL = false;
    int AGE = 0;
    bool USE_KOREAN_VOICE = false;
    int LOADING_INDEX = 0;
    bool NEED_SERVER_DATA = true;
    GAME_RECORD(LOGIN_TYPE, VIB, BGM_VOLUME, SFX_VOLUME, VOICE_VOLUME, PUSH, FILTER, IS_FIRST_CONNECTION,
                IS_CHECK_POLICY, IS_PERSONAL_AD, IS_STORAGE_ACCESS, IS_DO_NOT_SELL, AGE, USE_KOREAN_VOICE,
                LOADING_INDEX, NEED_SERVER_DATA)
    bool operator==(const SettingData&) const = default;
};

// Enumeration name of a login kind ("Google", "Guest"); "" for a value outside the list.
const char* LoginTypeName(SettingData::kLOGIN_TYPE type);

struct BaseVersionData
{
    std::string VERSION_NAME;
    int STATE = 0;
    int SERVER_VERSION = 0;
    int BUNDLE_VERSION = 0;
    int VERSION_CODE = 0;
    GAME_RECORD(VERSION_NAME, STATE, SERVER_VERSION, BUNDLE_VERSION, VERSION_CODE)
    bool operator==(const BaseVersionData&) const = default;
};

struct VersionData : BaseVersionData
{
    bool operator==(const VersionData&) const = default;
};

// One notice of the notice board. Filled from the server-data reply's "NOTICE" object only.
struct NoticeData
{
    std::string APP_EVENT;
    std::string AOS_URL;
    std::string IOS_URL;
    int64_t STDT = 0;
    int64_t EDDT = 0;
    int ORDER_BY_ASC = 0;
    std::string PLATFORM;
    std::string IMAGE_PATH;
    GAME_RECORD(APP_EVENT, AOS_URL, IOS_URL, STDT, EDDT, ORDER_BY_ASC, PLATFORM, IMAGE_PATH)
    bool operator==(const NoticeData&) const = default;
};

struct ServerData
{
    int64_t DT = 0;
    int ESSENTIAL_VERSION = 0;
    int REVIEW_VERSION = 0;
    std::string URL;
    VersionData VERSION;
    std::vector<NoticeData> NOTICE;  // not part of the JSON form
    std::string OPEN_POPUP_BANNER;
    GAME_RECORD(DT, ESSENTIAL_VERSION, REVIEW_VERSION, URL, VERSION, OPEN_POPUP_BANNER)
    bool operator==(const ServerData&) const = default;
};
