// The tables behind the shop, packages, missions, closet, interrogation, endings, calls,
// attendance, notebook and tutorials: one table (picked by the first byte, or left out) takes the
// rest of the input, every other one is the demo's own. The game's queries and the requests
// those screens send then run against a signed-in record that can pay for everything.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/Bundle.h"
#include "frame/ResourceManager.h"
#include "frame/TextManager.h"
#include "lobby/UIAttendance.h"
#include "frame/UtilManager.h"
#include "platform/json/Json.h"
#include "platform/json/Record.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "server/NetworkManager.h"
#include "shell/ShopOffer.h"
#include "shell/UIQuitPopup.h"
#include "support/FuzzSupport.h"

namespace
{
namespace pj = platform::json;

// Builds a set of table texts for each input, installs it as the scripts bundle and reloads
// TableManager from it. Queries then feeds the fields of the parsed rows back into the lookups,
// and Requests sends server calls with ids and prices taken from those rows. Both work on the
// TableManager and DataManager singletons, so the tables must be loaded and the user set before
// they run. Query results are dropped and requests get no callback; what is checked at the end is
// that the user's record survives a write and a read.
constexpr const char* kRICH_USER = R"({"NAME": "Mina", "CREATE_DT": 1,
  "ITEM": [{"ITEM_CODE": 200, "QTY": 100000}, {"ITEM_CODE": 201, "QTY": 100000}, {"ITEM_CODE": 202, "QTY": 100000}],
  "STORY": {"SCENE_NUMBER": 1, "ROUND": 0, "CLEAR": [{"INDEX": 100, "ROUND": 1, "SELECT": [2]}]}})";

// Needs the user set first, because the ending check goes through DataManager. Loops over rows do
// nothing when a table came out empty, so the calls outside them still run in that case.
void Queries(TableManager* t)
{
    for (const CharacterData& c : t->GetCharacterDatas())
    {
        t->GetMaxFavor(c.INDEX);
        t->GetCharacterLineData(c.INDEX);
        for (int type = 0; type < 4; ++type) t->GetCharacterLineData(c.INDEX, type);
    }
    for (const DirectionData& d : t->GetDirectionData())
    {
        t->GetChapterList(d.CHAPTER);
        t->GetIllustFileName(d.INDEX);
        DataManager::Instance()->IsEndingCondition(&d);
    }
    for (const ShopData& s : t->GetShopDatas())
    {
        // The time is a constant and not the clock, so the same input asks the same question on
        // every run.
        ShopOffer::IsOffered(s, 1767225600000);
        t->IsRandomItem(s.INDEX);
        t->GetRandomItemRewards(s.INDEX);
        t->GetItemRewardList(s.INDEX);
    }
    for (int tab = 0; tab < 5; ++tab) t->GetShopDatas(static_cast<ShopData::kTAB>(tab));
    for (int type = 0; type < 12; ++type) t->GetItemDatas(type);
    for (const LevelData& l : t->GetListLevelData())
    {
        // Each row's own EXP is the argument, which puts the lookup exactly on the level
        // boundaries.
        t->GetLevelData(l.EXP);
        t->GetInventoryData(l.LEVEL);
    }
    t->GetLevelData(0);
    t->GetMaxInventoryData();
    t->GetTendencyGiftList();
    t->GetShopPID();
    t->GetNoteBookCutSceneData();
    t->GetEndingData();
    t->GetCurrencySaleData();
    t->PickMission(0);
    UIQuitPopup::LoadHouseAds();
    TextManager::Instance()->LoadBundleTextFile(kBUNDLE::Scripts, "Scripts/STRING_SERVER", ".json", true);
    // ATTENDANCE can be the table that was replaced or left out, so its rows are parsed only if
    // the bundle yields JSON.
    if (auto text = ResourceManager::Instance()->LoadBundleJson(kBUNDLE::Scripts, "Scripts/ATTENDANCE"))
    {
        auto rows = UtilManager::Instance()->ParseToJsonData<AttendanceData>(*text);
        for (int last = 0; last < 3; ++last) UIAttendance::GetAttendanceData(rows, last);
    }
}

// What the screens ask of the server, for every row their tables hold.
void Requests(TableManager* t)
{
    NetworkManager* net = NetworkManager::Instance();
    // A row without PAYMENT is still sent, as 1 of item 200, which the rich user holds; the test
    // also keeps the null PAYMENT from being read.
    for (const ShopData& s : t->GetShopDatas())
        net->ReqPurchaseByPin(s.INDEX, "", s.PAYMENT ? s.PAYMENT->ITEM_CODE : 200, s.PAYMENT ? s.PAYMENT->QTY : 1, nullptr);
    for (const MissionData& m : t->GetMissionDatas())
    {
        // The order follows a mission's course, from opening and starting to finishing and reward,
        // so each request comes after the one that prepares for it.
        net->ReqOpenMission(m.INDEX, nullptr);
        net->ReqStartDutyMission(m.INDEX, 0, nullptr);
        net->ReqReductionMission(m.INDEX, 200, 1, nullptr);
        net->ReqFinishMission(m.INDEX, nullptr);
        net->ReqGetMissionReward(m.INDEX, true, nullptr);
    }
    for (const DirectionData& d : t->GetDirectionData())
    {
        if (d.TYPE == DirectionData::kTYPE::Interrogate) net->ReqBuySubStory(d.INDEX, nullptr);
        net->ReqClearStory(d, nullptr);
    }
    const std::string costumes = "Scripts/COSTUME";
    // The rows are parsed from the bundle here only to learn the indices. The price comes from
    // GetCostumePrice, and a row for which it returns null is skipped.
    for (const CostumeData& row :
         ParseTableRows<CostumeData>(ResourceManager::Instance()->LoadBundleJson(kBUNDLE::Scripts, costumes), costumes))
        if (const CostumeData* c = t->GetCostumePrice(row.INDEX))
        {
            net->ReqPurchaseCostume(c->INDEX, c->PAY.ITEM_CODE, c->PAY.QTY, nullptr);
            net->ReqEquipCostume(c->INDEX, nullptr);
        }
    if (const InventoryData* inv = t->GetInventoryData(1))
        net->ReqUpgradeInventoryLevel(inv->PAY.ITEM_CODE, inv->PAY.QTY, nullptr);
    // Pairs every gift with every character: 3 gifts and 4 characters make 12 requests.
    for (const ItemData& gift : t->GetTendencyGiftList())
        for (const CharacterData& c : t->GetCharacterDatas()) net->ReqSendGift(gift.ITEM_CODE, c.INDEX, nullptr);
    for (const CollectionCutsceneData& c : t->GetCutSceneData()) net->ReqMemoryCutSceneClear(c.INDEX);
    for (const MemoryAchivementData& a : t->GetAchiveData()) net->ReqMemoryAchieveClear(a.INDEX);
    for (const MemoryEndingData& e : t->GetEndingData()) net->ReqMemoryEndingClear(e.INDEX);
    net->ReqAttendanceV2(1, 0, nullptr);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::Quiet();
    if (size < 1) return 0;
    const auto& content = fuzzsupport::ContentTables();
    // A copy, because the content map is built once and shared by all inputs; editing it would
    // carry one input's change into the next.
    std::map<std::string, std::string> tables = content;
    // One more than there are tables: that pick leaves every table as it is.
    const size_t n = data[0] % (tables.size() + 1);
    // With 40 tables, a first byte of 40 gives n = 40 and changes nothing, while 41 wraps to 0 and
    // picks the first table in path order.
    if (n < tables.size())
    {
        auto pick = std::next(tables.begin(), static_cast<std::ptrdiff_t>(n));
        if (size == 1)
            tables.erase(pick);  // the table is missing altogether
        else
            pick->second.assign(fuzzsupport::Text(data + 1, size - 1));
    }
    // The bundle has to be in place before LoadDefaultBundles, or the tables would load without
    // this input's text.
    fuzzsupport::InstallScripts(tables);
    TableManager* t = TableManager::Instance();
    t->LoadDefaultBundles();

    DataManager* dm = DataManager::Instance();
    dm->SetUserData(pj::Json::parse(kRICH_USER), SettingData::kLOGIN_TYPE::Guest);
    Queries(t);
    if (dm->UserData()) Requests(t);
    platform::Engine::Get().RunFrames(2, 1.0 / 60);
    // The record the requests left must still save as a record that reads back.
    if (dm->UserData())
    {
        // Starts from an empty record, so the read cannot lean on values left from the merged one.
        UserData again{};
        if (!pj::ReadText(pj::WriteText(*dm->UserData()), again)) __builtin_trap();
    }
    // The singletons outlive this call, so tables, objects and preferences are cleared to keep one
    // input from affecting the next.
    t->Clear();
    platform::Engine::Get().DestroyAll();
    platform::PreferenceStore::Get().DeleteAll();
    return 0;
}
