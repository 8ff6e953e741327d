/*
 * When the typed text contains k or K, Update replaces the previous test instance with a new one,
 * shows the background and hides the lobby and the currency bar. cloneObj holds the one live
 * instance, and DisposeObject destroys it with the screen.
 */
#include "frame/UISampleTest.h"

#if GAME_DEV_TOOLS
#include "frame/FrameBridge.h"
#include "frame/GameManager.h"
#include "platform/runtime/Input.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeindex>

namespace
{
std::string Demangled(const std::type_index& key)
{
    int status = 0;
    // The returned text is allocated with malloc and belongs to the caller, hence the free below,
    // which accepts null. If demangling fails, the raw type name is used.
    char* name = abi::__cxa_demangle(key.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : key.name();
    std::free(name);
    return out;
}

// The lobby and the currency bar are other screens; they are found by type name so this
// developer screen needs nothing of theirs.
void HideRegistered(const char* typeName)
{
    GameManager* gm = GameManager::Instance();
    for (auto key : gm->RegisteredTypes())
        if (Demangled(key) == typeName)
            if (SLayer* layer = gm->Find(key)) layer->Hide();
}

bool IsRegistered(const char* typeName)
{
    for (auto key : GameManager::Instance()->RegisteredTypes())
        if (Demangled(key) == typeName) return true;
    return false;
}
}  // namespace

void UISampleTest::Update()
{
    const std::string& typed = platform::Input::Get().Text();
    if (typed.find_first_of("kK") == std::string::npos) return;
    // The old instance goes first, so there is never more than one. With an empty TestObj the key
    // only removes it.
    if (auto* old = cloneObj.Get()) platform::GameObject::Destroy(old);
    cloneObj.Reset();
    if (!TestObj.empty()) cloneObj = frame_detail::InstantiateTemplate(TestObj, GetGameObject());
    if (auto* bg = backGround.Get()) bg->SetActive(true);
    if (IsRegistered("UILobby"))
    {
        HideRegistered("UILobby");
        HideRegistered("UITopBar");
    }
}

void UISampleTest::DisposeObject()
{
    if (auto* old = cloneObj.Get()) platform::GameObject::Destroy(old);
    cloneObj.Reset();
    SLayer::DisposeObject();
}
#endif
