/*
 * Keeps at most one layer per type key and runs input and teardown around that registry. Opening
 * goes through CreateLayer and Insert, closing through Pop, and both ways end in CheckTopLayer,
 * which tells subscribers about a new top layer. Layers are held as handles, because a call into a
 * layer may destroy it or alter the registry; code here resolves the handle again after such a
 * call. Initialization has to run once the tagged UI root exists, and Update then advances the
 * tick, shows touch effects and routes the back key.
 */
#include "frame/GameManager.h"

#include <algorithm>

#include "frame/FrameBridge.h"
#include "frame/PoolManager.h"
#include "frame/ScreenFit.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Log.h"
#include "story_screens/UISpineCharacter.h"

void GameManager::DisposeObject()
{
    OnApplicationFocusEvent.Clear();
    OnChangeTopLayer.Clear();
}

void GameManager::OnDestroy()
{
    // Subscribers of a torn-down scene must not outlive it.
    OnApplicationFocusEvent.Clear();
    OnChangeTopLayer.Clear();
}

void GameManager::Initialization(Enum rootTag, float width, float height, ScreenOrientation orientation)
{
    platform::Clock::Get().SetTargetFrameRate(60);
    frame_detail::KeepScreenOn();
    InitUIRootTag(rootTag);
    InitDefaultScreenSize(width, height, orientation);
    FindSpineController();
}

void GameManager::InitUIRootTag(Enum tag)
{
    // The enumerator's name is the search text, so kTAG::UIRoot finds the object tagged "UIRoot".
    // When none is found, the previous root stays.
    if (auto* go = platform::GameObject::FindWithTag(tag.Name())) m_TransUIRoot = go;
}

platform::Transform* GameManager::GetUIRoot() const
{
    platform::GameObject* go = m_TransUIRoot.Get();
    return go ? &go->GetTransform() : nullptr;
}

void GameManager::InitDefaultScreenSize(float width, float height, ScreenOrientation orientation)
{
    InitDefaultScreenSize(width, height, orientation, frame_detail::ScreenPixelSize());
}

void GameManager::InitDefaultScreenSize(float width, float height, ScreenOrientation orientation,
                                        platform::Vec2 screen)
{
    m_ScreenOrientation = orientation;
    m_GameScreenSize = {width, height};
    m_DeviceScreenSize = screen;
    // Pixels per design unit on each axis; width and height are divisors and must not be zero. The
    // axis with the larger ratio has room to spare.
    const float wr = screen.x / width;
    const float hr = screen.y / height;
    const bool portrait =
        orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::PortraitUpsideDown;
    if (portrait)
    {
        if (wr < hr)
        {
            // Screen taller than the design: 720 x 1280 on 1080 x 2160 gives 1.5 and 1.6875, so y
            // = 1.125 and half the extra height is 1280 * 0.125 / 2 = 80. On 1080 x 2400 the ratio
            // 1.25 is cut to kMAXRate and the half becomes 140.
            m_Ratio = {1, std::min(hr / wr, kMAXRate)};
            m_FixPixel = {0, height * (m_Ratio.y - 1) / 2};
        }
        else if (wr > hr)
        {
            m_Ratio = {wr / hr, 1};
        }
        else
        {
            m_Ratio = {1, 1};
        }
    }
    else if (wr > hr)
    {
        // Landscape does the same on x: 1280 x 720 on 2160 x 1080 gives x = 1.125 and 80 units on
        // each side.
        m_Ratio = {std::min(wr / hr, kMAXRate), 1};
        m_FixPixel = {width * (m_Ratio.x - 1) / 2, 0};
    }
    else
    {
        m_Ratio = {1, 1};
    }
}

// ---------------------------------------------------------------- registry slots

int GameManager::FindSlot(std::type_index key) const
{
    // Matches on the key alone; the layer in a used slot may be gone, and Find then gives null.
    for (size_t i = 0; i < m_Dic.size(); ++i)
        if (m_Dic[i].used && m_Dic[i].key == key) return static_cast<int>(i);
    return -1;
}

SLayer* GameManager::Find(std::type_index key) const
{
    int i = FindSlot(key);
    return i < 0 ? nullptr : m_Dic[i].layer.Get();
}

void GameManager::Insert(std::type_index key, SLayer* layer)
{
    if (!m_FreeSlots.empty())
    {
        int i = m_FreeSlots.back();
        m_FreeSlots.pop_back();
        m_Dic[i] = Slot{key, platform::Handle<SLayer>(layer), true};
        return;
    }
    m_Dic.push_back(Slot{key, platform::Handle<SLayer>(layer), true});
}

void GameManager::RemoveSlot(int index)
{
    // Blanked in place instead of erased, so the indexes held in m_FreeSlots stay valid.
    m_Dic[index] = Slot{};
    m_FreeSlots.push_back(index);
}

std::vector<std::type_index> GameManager::RegisteredTypes() const
{
    std::vector<std::type_index> out;
    for (auto& s : m_Dic)
        if (s.used) out.push_back(s.key);
    return out;
}

SLayer* GameManager::CreateLayer(std::type_index key, const std::string& prefabPath, platform::Transform* parent)
{
    // While the type's slot is used nothing is created, and the Push that asked returns without
    // running its callback.
    if (FindSlot(key) >= 0) return nullptr;
    // Without a parent the layer goes under the UI root; if that is unset or gone, the instance
    // becomes a scene root.
    platform::GameObject* parentObject = parent ? parent->GetGameObject() : m_TransUIRoot.Get();
    platform::GameObject* instance = frame_detail::InstantiateTemplate(prefabPath, parentObject);
    // A missing template is logged by the loader; callers test HasKey before leaving their screen.
    if (!instance) return nullptr;
    SLayer* layer = instance->GetComponent<SLayer>();
    if (!layer)
    {
        // A template without a layer is not registered and its instance goes away.
        platform::Log::Error("screen " + prefabPath + " not opened: its template has no layer");
        platform::GameObject::Destroy(instance);
        return nullptr;
    }
    // Registered before the caller runs the layer's Initialization, so the layer can already be
    // found, notified or popped from there.
    Insert(key, layer);
    return layer;
}

void GameManager::Pop(std::optional<std::type_index> key)
{
    if (!key) return;
    int i = FindSlot(*key);
    if (i < 0) return;
    // The handle is copied and the slot freed before DisposeObject runs. Teardown code that pops
    // the same type again finds nothing, and the top-layer check no longer counts this layer.
    platform::Handle<SLayer> layer = m_Dic[i].layer;
    RemoveSlot(i);
    if (SLayer* l = layer.Get()) l->DisposeObject();
    CheckTopLayer();
    // Resolved again, because DisposeObject or a top-layer subscriber may have destroyed the layer
    // meanwhile.
    if (SLayer* l = layer.Get()) platform::GameObject::Destroy(l->GetGameObject());
    frame_detail::UnloadUnusedAssets();
}

void GameManager::Pop(SLayer* layer)
{
    if (!layer) return;
    for (auto& s : m_Dic)
        if (s.used && s.layer.Get() == layer)
        {
            // Pop may change m_Dic, so the loop must not go on after it. The key is passed as a
            // copy, since Pop blanks the slot it comes from.
            Pop(std::optional<std::type_index>(s.key));
            return;
        }
}

bool GameManager::IsRegistered(const SLayer* layer) const
{
    for (auto& s : m_Dic)
        if (s.used && s.layer.Get() == layer) return true;
    return false;
}

void GameManager::NotifyAll(Enum code)
{
    // Works on a snapshot, because Notify may push or pop layers and so change m_Dic. A layer
    // opened meanwhile does not get this code.
    std::vector<platform::Handle<SLayer>> layers;
    for (auto& s : m_Dic)
        if (s.used) layers.push_back(s.layer);
    for (auto& h : layers)
        if (SLayer* l = h.Get()) l->Notify(code);
}

SLayer* GameManager::GetTopLayer() const
{
    SLayer* best = nullptr;
    for (auto& s : m_Dic)
    {
        if (!s.used) continue;
        SLayer* l = s.layer.Get();
        if (!l || l->IsDestroying() || !l->GetGameObject()->IsActiveSelf() || !l->IsTopCheckable()) continue;
        // Strictly greater, so among equal depths the lowest slot wins: depths 5, 9, 9 in slots 0,
        // 1, 2 give slot 1.
        if (!best || l->Depth() > best->Depth()) best = l;
    }
    return best;
}

void GameManager::CheckTopLayer()
{
    if (OnChangeTopLayer.Count() == 0) return;
    SLayer* top = GetTopLayer();
    if (top == m_TopLayer.Get() && (top || !m_TopLayer)) return;
    // Stored before the event fires, so a subscriber that itself opens or closes a layer is
    // compared with the new top.
    m_TopLayer = top;
    OnChangeTopLayer.Invoke(top);
}

void GameManager::DestroySLayer(SLayer* layer)
{
    if (!layer) return;
    platform::Handle<SLayer> held(layer);
    layer->DisposeObject();
    if (SLayer* l = held.Get()) platform::GameObject::Destroy(l);
}

void GameManager::Clear(std::function<void()> callback)
{
    // Layers may pop or push layers from their own teardown: walk copies, and go round again
    // for layers registered meanwhile so that none outlives the restart.
    std::vector<platform::Handle<SLayer>> done;
    for (int round = 0; round < 8; ++round)
    {
        std::vector<platform::Handle<SLayer>> pending;
        for (auto& s : m_Dic)
        {
            if (!s.used || !s.layer) continue;
            // The walk does not free slots, so layers handled in an earlier round still show up
            // here and have to be filtered out; otherwise pending would not run empty.
            if (std::find(done.begin(), done.end(), s.layer) != done.end()) continue;
            pending.push_back(s.layer);
        }
        if (pending.empty()) break;
        for (auto& h : pending)
        {
            done.push_back(h);
            // A layer popped by another one's teardown is already disposed and on its way out.
            if (!h.IsLive() || !IsRegistered(h.Get())) continue;
            if (SLayer* l = h.Get())
            {
                l->DisposeObject();
                if (SLayer* still = h.Get()) platform::GameObject::Destroy(still->GetGameObject());
            }
        }
    }
    m_Dic.clear();
    m_FreeSlots.clear();
    m_TopLayer.Reset();

    if (UISpineCharacter* spine = m_SpineController.Get()) spine->InitAllSpineCharacter();
    frame_detail::UnloadUnusedAssets();
    m_SpineController.Reset();
    FindSpineController();
    if (UISpineCharacter* spine = m_SpineController.Get()) spine->InitAllSpineCharacter();
    if (callback) callback();
}

void GameManager::FindSpineController()
{
    if (auto* camera = platform::GameObject::Find("CharacterCamera"))
        m_SpineController = camera->GetComponent<UISpineCharacter>();
}

UISpineCharacter* GameManager::spineController() const { return m_SpineController.Get(); }

// ---------------------------------------------------------------- popups and back key

void GameManager::AddPopup(SLayer* layer)
{
    if (layer) m_EscapePopupQueue.emplace_back(layer);
}

void GameManager::RemovePopup(SLayer* layer)
{
    auto it = std::find_if(m_EscapePopupQueue.begin(), m_EscapePopupQueue.end(),
                           [&](const platform::Handle<SLayer>& h) { return h.Get() == layer; });
    if (it != m_EscapePopupQueue.end()) m_EscapePopupQueue.erase(it);
    PrunePopupQueue();
}

void GameManager::PrunePopupQueue()
{
    std::erase_if(m_EscapePopupQueue, [](const platform::Handle<SLayer>& h) { return !h.IsLive(); });
}

bool GameManager::IsActivePopup()
{
    PrunePopupQueue();
    return !m_EscapePopupQueue.empty();
}

// ---------------------------------------------------------------- per frame

void GameManager::Update()
{
    const float dt = static_cast<float>(platform::Clock::Get().DeltaTime());
    m_Tick += dt;
    m_PlayTime += dt;

    auto& input = platform::Input::Get();
    if (m_TouchParticleType && !input.Touches().empty())
    {
        for (size_t i = 0; i < input.Touches().size(); ++i)
        {
            const auto& touch = input.Touches()[i];
            if (touch.phase == platform::TouchPhase::Ended) OnScreenTouchEvent(touch.position.x, touch.position.y);
        }
    }

    if (input.BackPressed())
    {
        PrunePopupQueue();
        // Open popups come before ordinary layers, and the one queued first is asked. If it
        // declines through IsEscapeEvent, the press is not passed on to another layer.
        SLayer* target = !m_EscapePopupQueue.empty() ? m_EscapePopupQueue.front().Get() : GetTopLayer();
        if (target && target->IsEscapeEvent()) target->OnEscapeEvent();
    }
}

void GameManager::OnScreenTouchEvent(float x, float y)
{
    platform::Vec2 p = ScreenFit::ScreenToWorldPoint(x, y);
    p = ScreenFit::ClampPositionWithScreenSize(p.x, p.y);
    // The effect type must be set at this point: Update checks it before calling, and a direct
    // caller has to do the same.
    SObject* effect = PoolManager::Instance()->Pop(*m_TouchParticleType, nullptr);
    if (!effect) return;
    effect->CacheTransform()->SetLocalPosition(platform::Vec3{p.x, p.y, 0});
    effect->Show();
}

void GameManager::OnApplicationFocus(bool hasFocus)
{
    // On return the time spent without focus is added to the tick: focus lost at 100 s and
    // regained at 130 s adds 30 to m_Tick. m_PlayTime is not adjusted here.
    const float now = static_cast<float>(platform::Clock::Get().RealtimeSinceStartup());
    if (hasFocus)
        m_Tick += now - m_PauseTime;
    else
        m_PauseTime = now;
    if (OnApplicationFocusEvent.Count() > 0) OnApplicationFocusEvent.Invoke(hasFocus);
}
