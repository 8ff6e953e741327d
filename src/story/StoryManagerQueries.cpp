// Questions about episodes, answered from the episode table and the player's progress.
#include <algorithm>
#include <charconv>

#include "data/DataManager.h"
#include "data/TableManager.h"
#include "platform/runtime/Log.h"
#include "story/StoryManager.h"

namespace
{
using T = DirectionData::kTYPE;

// Returns the table's own vector by reference, so pointers handed out by First stay valid only
// while that vector is unchanged. The entry methods copy the row they need.
const std::vector<DirectionData>& Table() { return TableManager::Instance()->GetDirectionData(); }

// Copies every matching row in table order, so the result does not depend on the table afterwards.
template <class P>
std::vector<DirectionData> Where(P pred)
{
    std::vector<DirectionData> out;
    for (const DirectionData& d : Table())
        if (pred(d)) out.push_back(d);
    return out;
}

// Table order decides between several matches. The result is null when nothing matches, and
// callers must check for it.
template <class P>
const DirectionData* First(P pred)
{
    for (const DirectionData& d : Table())
        if (pred(d)) return &d;
    return nullptr;
}

// The whole text has to be a number: "203" gives 203, while "203A", an empty text or a value too
// large for int gives 0. Callers therefore read 0 as "no number".
int ParseNumber(const std::string& text)
{
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return n;
}

const StoryData* Progress() { return DataManager::Instance()->UserStoryData(); }

const DirectionData* FirstPrologue()
{
    return First([](const DirectionData& d) { return d.TYPE == T::Prologue; });
}

// Several rows can share a scene as branches. This takes the first one and tests no conditions.
const DirectionData* AtScene(int scene)
{
    return First([scene](const DirectionData& d) { return d.SCENE_NUMBER.CURRENT == scene; });
}

// The scene chain from the first Prologue episode; a NEXT link that loops is cut with a log.
std::vector<const DirectionData*> SceneChain()
{
    std::vector<const DirectionData*> chain;
    const DirectionData* cur = FirstPrologue();
    const size_t limit = Table().size();
    while (cur)
    {
        chain.push_back(cur);
        // A chain without repeats cannot be longer than the table. With 3 rows, a fourth entry
        // proves a loop; it is removed and the 3 entries before it are returned.
        if (chain.size() > limit)
        {
            platform::Log::Error("DIRECTION_SEQ scene chain loops at INDEX " + std::to_string(cur->INDEX));
            chain.pop_back();
            break;
        }
        const DirectionData* next = AtScene(cur->SCENE_NUMBER.NEXT);
        // A link to a missing scene ends the chain, and so does one that leads back to a Prologue
        // row.
        if (!next || next->TYPE == T::Prologue) break;
        cur = next;
    }
    return chain;
}
}  // namespace

// Reads the number between the second and third underscore: "A_B_203_C" gives 203. Without a third
// underscore the rest of the name is used; with fewer than two the result is 0.
int StoryManager::FileThirdPartNumber(const std::string& file)
{
    size_t a = file.find('_');
    if (a == std::string::npos) return 0;
    size_t b = file.find('_', a + 1);
    if (b == std::string::npos) return 0;
    size_t c = file.find('_', b + 1);
    return ParseNumber(file.substr(b + 1, c == std::string::npos ? std::string::npos : c - b - 1));
}

// Everything after the first "_EPISODE_" must be the number: "A_EPISODE_203" gives 203, but
// "A_EPISODE_203_B" gives 0.
int StoryManager::FileEpisodeNumber(const std::string& file)
{
    static const std::string kKEY = "_EPISODE_";
    size_t at = file.find(kKEY);
    if (at == std::string::npos) return 0;
    return ParseNumber(file.substr(at + kKEY.size()));
}

const DirectionData* StoryManager::GetDirectionData(int index) const
{
    return First([index](const DirectionData& d) { return d.INDEX == index; });
}

// Treats 0 as "no episode" even if the table has a row with that index.
const DirectionData* StoryManager::GetDirectionDataByIndex(int storyIdx) const
{
    return storyIdx == 0 ? nullptr : GetDirectionData(storyIdx);
}

const DirectionData* StoryManager::GetEndingDirection(int storyIdx) const { return GetDirectionData(storyIdx); }

int StoryManager::GetDirectionType(int index) const { return GetDirectionStoryType(index); }

int StoryManager::GetDirectionStoryType(int directionIdx) const
{
    const DirectionData* d = GetDirectionData(directionIdx);
    return d ? static_cast<int>(d->TYPE) : 0;
}

int StoryManager::GetDirectionSceneNumber(int directionIdx) const
{
    const DirectionData* d = GetDirectionData(directionIdx);
    return d ? d->SCENE_NUMBER.CURRENT : 0;
}

// Uses the first row at the player's scene, with scene 0 standing in for missing progress. 0 is
// returned when no row has that scene.
int StoryManager::GetNowDirectionChapter() const
{
    const StoryData* story = Progress();
    const DirectionData* d = AtScene(story ? story->SCENE_NUMBER : 0);
    if (!d)
    {
        platform::Log::Warning("no episode at the player's scene");
        return 0;
    }
    return d->CHAPTER;
}

// Scene 0 selects all Prologue rows by type, whatever scene number they carry. An empty result is
// reported as nullopt, so a returned list has at least one row.
std::optional<std::vector<DirectionData>> StoryManager::GetDirectionFromScene(int sceneIdx) const
{
    std::vector<DirectionData> list = sceneIdx == 0
        ? Where([](const DirectionData& d) { return d.TYPE == T::Prologue; })
        : Where([sceneIdx](const DirectionData& d) { return d.SCENE_NUMBER.CURRENT == sceneIdx; });
    if (list.empty()) return std::nullopt;
    return list;
}

std::vector<DirectionData> StoryManager::GetAllStoryDirection() const
{
    return Where([](const DirectionData& d) {
        return d.TYPE == T::Prologue || d.TYPE == T::Main_Normal || d.TYPE == T::Main_Tendency || d.TYPE == T::Ending;
    });
}

std::vector<DirectionData> StoryManager::GetAllEndingDirection() const
{
    return Where([](const DirectionData& d) { return d.TYPE == T::Ending; });
}

std::vector<DirectionData> StoryManager::GetAllPhoneDirection() const
{
    return Where([](const DirectionData& d) { return d.TYPE == T::Phone; });
}

std::vector<DirectionData> StoryManager::GetAllInterrogateDirection() const
{
    return Where([](const DirectionData& d) { return d.TYPE == T::Interrogate; });
}

// Here the hundreds of the third name part are the character itself: 203 belongs to 2. Names
// without a readable number are left out.
std::vector<DirectionData> StoryManager::GetCharPhoneDirection(int CharIdx) const
{
    return Where([CharIdx](const DirectionData& d) {
        int n = FileThirdPartNumber(d.DIRECTION_FILE);
        return d.TYPE == T::Phone && n != 0 && n / 100 == CharIdx;
    });
}

// Uses the number after "_EPISODE_" and counts from 1, as StartCurrentCall does: 203 belongs to 3.
// Without the test for 0, unreadable names would all fall to character 1.
std::vector<DirectionData> StoryManager::GetCallDirection(int CharIdx) const
{
    return Where([CharIdx](const DirectionData& d) {
        int n = FileEpisodeNumber(d.DIRECTION_FILE);
        return d.TYPE == T::Phone && n != 0 && n / 100 + 1 == CharIdx;
    });
}

std::vector<DirectionData> StoryManager::GetInterrogateDirection(int CharIdx) const
{
    return Where([CharIdx](const DirectionData& d) {
        int n = FileThirdPartNumber(d.DIRECTION_FILE);
        return d.TYPE == T::Interrogate && n != 0 && n / 100 + 1 == CharIdx;
    });
}

// Picks the episode to play next. Without progress, or at scene 0, it is the first Prologue row.
// Otherwise only rows at the player's scene whose conditions hold compete, and null means that
// none did.
const DirectionData* StoryManager::GetNextDirectionData() const
{
    const StoryData* story = Progress();
    if (!story || story->SCENE_NUMBER == 0) return FirstPrologue();
    const int scene = story->SCENE_NUMBER;
    const DirectionData* best = nullptr;
    for (const DirectionData& d : Table())
    {
        if (d.SCENE_NUMBER.CURRENT != scene || !d.IsCondition()) continue;
        // The most specific route wins; table order between equals.
        if (!best || d.IF.size() > best->IF.size()) best = &d;
    }
    return best;
}

// Unlike the overload above, this takes the first row that passes the given condition, without
// preferring the one with more conditions.
const DirectionData* StoryManager::GetNextDirectionData(int type, int index) const
{
    const StoryData* story = Progress();
    if (!story) return nullptr;
    const int scene = story->SCENE_NUMBER;
    return First([&](const DirectionData& d) { return d.SCENE_NUMBER.CURRENT == scene && d.IsCondition(type, index); });
}

// Reports whether the player's scene has more than one row, without testing their conditions. The
// list is replaced only on true; otherwise the caller's content stays as it was.
bool StoryManager::CheckTendencyBranch(std::vector<DirectionData>& list) const
{
    const StoryData* story = Progress();
    if (!story) return false;
    const int scene = story->SCENE_NUMBER;
    std::vector<DirectionData> found = Where([scene](const DirectionData& d) { return d.SCENE_NUMBER.CURRENT == scene; });
    if (found.size() <= 1) return false;
    list = std::move(found);
    return true;
}

int StoryManager::GetCountStoryLine() const { return static_cast<int>(SceneChain().size()); }

// Gives the position along the scene chain as a fraction: the second of 4 episodes yields 2 / 4 =
// 0.5. An episode outside the chain counts as 1, including a branch that is not the first row of
// its scene. An empty chain gives 0.
float StoryManager::GetOrderStoryLine(int index) const
{
    const std::vector<const DirectionData*> chain = SceneChain();
    if (chain.empty()) return 0;
    const float count = static_cast<float>(chain.size());
    for (size_t i = 0; i < chain.size(); ++i)
        if (chain[i]->INDEX == index) return static_cast<float>(i + 1) / count;
    return 1;
}

// Only the first REPLAY entry of a character is compared, so an ending listed further down is not
// found.
const CharacterData* StoryManager::GetEndingData(int directionIdx) const
{
    for (const CharacterData& c : TableManager::Instance()->GetCharacterDatas())
        if (!c.REPLAY.empty() && c.REPLAY.front().DIRECTION_INDEX == directionIdx)
            return TableManager::Instance()->GetCharacterData(c.INDEX);
    return nullptr;
}

// Endings are told apart by their conditions: several mean Hidden, none means Normal. Any other
// kind needs exactly one Favor condition, and the enum's value is compared directly with the
// character index in it.
const DirectionData* StoryManager::GetEndingDirectionData(kENDING_KIND type) const
{
    const int kind = static_cast<int>(type);
    return First([kind](const DirectionData& d) {
        if (d.TYPE != T::Ending) return false;
        if (kind == static_cast<int>(kENDING_KIND::Hidden)) return d.IF.size() > 1;
        if (kind == static_cast<int>(kENDING_KIND::Normal)) return d.IF.empty();
        return d.IF.size() == 1 && d.IF.front().NEED_TYPE == IfData::kTYPE::Favor && d.IF.front().NEED_INDEX == kind;
    });
}

const DirectionData* StoryManager::GetEndingDirectionData(int characterIndex) const
{
    return First([characterIndex](const DirectionData& d) {
        if (characterIndex == 1) return d.IF.empty();
        return std::any_of(d.IF.begin(), d.IF.end(), [characterIndex](const IfData& c) {
            return c.NEED_TYPE == IfData::kTYPE::Favor && c.NEED_INDEX == characterIndex;
        });
    });
}

// `data` is set whatever the result, and is null when the table has no ending of this kind. Check
// it before use even though the method returned.
bool StoryManager::TryGetEndingCondition(kENDING_KIND type, const DirectionData*& data) const
{
    data = GetEndingDirectionData(type);
    return DataManager::Instance()->IsEndingCondition(data);
}

// Every condition of the row must hold, and the first one that fails ends the check. A row without
// conditions passes, and an unknown index does not.
bool StoryManager::TryGetEndingCondition(int indexNum) const
{
    const DirectionData* d = GetDirectionData(indexNum);
    if (!d) return false;
    DataManager* data = DataManager::Instance();
    for (const IfData& c : d->IF)
    {
        switch (c.NEED_TYPE)
        {
            case IfData::kTYPE::Favor:
                // The needed amount itself is enough: with NEED_QTY 30, a favor of 30 passes and
                // 29 fails.
                if (data->GetFavorByCharIdx(c.NEED_INDEX) < c.NEED_QTY) return false;
                break;
            case IfData::kTYPE::Tendency:
            case IfData::kTYPE::Item:
                // Tendencies are kept as item quantities, so both kinds are checked the same way.
                if (data->GetItemQty(c.NEED_INDEX) < c.NEED_QTY) return false;
                break;
            case IfData::kTYPE::SceneNumber:
                // NEED_INDEX is used here as the index of an episode that must be cleared;
                // NEED_QTY plays no part.
                if (!data->IsClearStory(c.NEED_INDEX)) return false;
                break;
            default: break;
        }
    }
    return true;
}
