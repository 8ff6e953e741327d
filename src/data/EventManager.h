#pragma once
// Names the game's analytics events and sends them, with their parameters, to the analytics
// service. Events named by kEVENT_NAME carry the default set describing the player's state;
// the named purchase and use events carry nothing.
#include <string>
#include <utility>
#include <vector>

#include "data/TableData.h"
#include "frame/Singleton.h"

// Analytics parameters: ordered keys with their values as text.
using EventParams = std::vector<std::pair<std::string, std::string>>;

class EventManager : public SingletonObject<EventManager>
{
public:
    enum class kEVENT_NAME : int
    {
        Name_start = 0,
        Name_end = 1,
        prologue_start = 2,
        Title_start = 3,
        Title_end = 4,
        Ending_start = 5,
        Store_open = 6,
        Use_gem = 7,
        Payment = 8,
        Purchase_Select = 9,
        Use_Hint = 10,
        Purchase_Costume = 11,
        Purchase_Object = 12,
        Play_Sword = 13,
        Play_Bow = 14,
        Purchase_Voice = 15,
        Clear_Achivement = 16,
    };
    static const char* EventName(kEVENT_NAME name);

    void AppEvent(const std::string& name, const EventParams& param, bool isImmediate = false);
    void AppEvent(kEVENT_NAME name);
    void AppEvent(kEVENT_NAME name, const EventParams& param);
    // Replaces the value of an existing key, else appends the key.
    static void AddParams(EventParams& dic, const std::string& name, const std::string& value);

    void UseHintEvent(int groupCode);
    void UseGiftEvent(int giftIdx);
    void PurchaseObjectEvent(int objectIdx);
    void PurchasePinSelectEvent(int selectIdx, int groupCode);
    void PurchaseAPSelectEvent(int selectIdx, int groupCode);
    void PurchaseCostumeEvent(int costumeIdx);
    void PurchaseBullyEvent(int charIdx, int bullyIdx);
    void PurchaseShopItemEvent(int shopIdx);
    void StartStoryEvent(const std::string& directionName);
    void PurchaseAppEvent(const ShopData& data);

    // The default parameter set, in its fixed key order; empty before sign-in.
    EventParams GetDefaultParams();
    std::string GetPaymentUser();
    // "yes" when the ending of that kind (an ending slot kind 0 to 11) was cleared in any playthrough.
    std::string GetReadEnding(int type);
    int GetItemQty(int itemCode);
    int GetPuzzleQty() { return 0; }

private:
    friend class SingletonObject<EventManager>;
    EventManager() = default;
    std::string NextEpisodeFile();
};
