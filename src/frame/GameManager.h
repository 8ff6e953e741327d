/*
 * Callers name a layer by its C++ type: templates such as Show, Hide and Notify turn it into a
 * key, look up the slot and forward to the live layer, or do nothing when there is none. Push
 * creates and initialises a layer and Pop disposes and destroys it, while the registry itself
 * holds only handles. Initialization supplies the UI root and the fit values, so it comes before
 * the first Push.
 */
#pragma once
// The registry of live screens and popups (one per layer type), the back key, top-layer
// tracking, the focus event and tick, the touch effect and the screen-fit values.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "frame/Enum.h"
#include "frame/SLayer.h"
#include "frame/ScreenOrientation.h"
#include "frame/Singleton.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Math.h"

class UISpineCharacter;

class GameManager : public SingletonGameObject<GameManager>
{
public:
    // Process-wide events; GameManager lives for the whole process.
    static inline platform::Event<bool> OnApplicationFocusEvent;
    // Static, so subscribing needs no instance. The argument is null when no layer qualifies as
    // top.
    static inline platform::Event<SLayer*> OnChangeTopLayer;

    // Largest stretch of the long axis: a design height of 1280 may grow to 1280 * 1.21875 = 1560.
    static constexpr float kMAXRate = 1.21875f;

    void DisposeObject() override;

    // ---- set-up
    void Initialization(Enum rootTag, float width, float height, ScreenOrientation orientation);
    void InitUIRootTag(Enum tag);
    platform::Transform* GetUIRoot() const;
    ScreenOrientation GetScreenOrientation() const { return m_ScreenOrientation; }
    // An empty value turns the touch effect off.
    void SetTouchEffectType(std::optional<std::type_index> type) { m_TouchParticleType = type; }

    // Screen fitting: the fit values for the design size, read against the device screen.
    void InitDefaultScreenSize(float width, float height, ScreenOrientation orientation);
    void InitDefaultScreenSize(float width, float height, ScreenOrientation orientation, platform::Vec2 screenPixels);
    platform::Vec2 Ratio() const { return m_Ratio; }
    void SetRatio(platform::Vec2 v) { m_Ratio = v; }
    platform::Vec2 FixPixel() const { return m_FixPixel; }
    void SetFixPixel(platform::Vec2 v) { m_FixPixel = v; }
    platform::Vec2 DeviceScreenSize() const { return m_DeviceScreenSize; }
    void SetDeviceScreenSize(platform::Vec2 v) { m_DeviceScreenSize = v; }
    platform::Vec2 GameScreenSize() const { return m_GameScreenSize; }
    void SetGameScreenSize(platform::Vec2 v) { m_GameScreenSize = v; }

    // ---- registry
    template <class T>
    void Push(std::function<void(T*)> callback, const std::string& prefabPath)
    {
        // The key is the type named by the caller, while the component found in the template may
        // be of a derived class.
        SLayer* layer = CreateLayer(typeid(T), prefabPath, nullptr);
        if (!layer) return;
        platform::Handle<SLayer> held(layer);
        layer->Initialization();
        // Initialization may close the layer again; without this check the next line would use a
        // dead pointer.
        if (!held) return;
        if (T* t = layer->GetGameObject()->template GetComponent<T>(); t && callback) callback(t);
        CheckTopLayer();
    }
    template <class T>
    void Push(const std::string& prefabPath, std::function<void()> disposeCallback = nullptr,
              platform::Transform* parent = nullptr)
    {
        SLayer* layer = CreateLayer(typeid(T), prefabPath, parent);
        if (!layer) return;
        platform::Handle<SLayer> held(layer);
        layer->Initialization();
        if (!held) return;
        // Set after Initialization, so a layer that closes itself there goes without running this
        // callback.
        layer->m_ActionOfDispose = std::move(disposeCallback);
        CheckTopLayer();
    }

    template <class T>
    void Pop()
    {
        Pop(std::type_index(typeid(T)));
    }
    void Pop(std::optional<std::type_index> key);
    void Pop(SLayer* layer);

    template <class T>
    void Show()
    {
        if (SLayer* l = Find(typeid(T))) l->Show();
    }
    template <class T>
    void Hide()
    {
        if (SLayer* l = Find(typeid(T))) l->Hide();
    }
    template <class T>
    void Notify(Enum code)
    {
        if (SLayer* l = Find(typeid(T))) l->Notify(code);
    }
    void NotifyAll(Enum code);
    template <class T>
    void SendObject(Enum code, SObject* obj)
    {
        if (SLayer* l = Find(typeid(T))) l->ReceiveObject(code, obj);
    }
    template <class T>
    bool CheckResult(Enum code)
    {
        SLayer* l = Find(typeid(T));
        return l ? l->CheckResult(code) : false;
    }
    template <class T>
    bool HasKey() const
    {
        // Asks for a live layer, not just for a used slot.
        return Find(typeid(T)) != nullptr;
    }
    template <class T>
    bool IsActive() const
    {
        SLayer* l = Find(typeid(T));
        return l && l->GetGameObject()->IsActiveSelf();
    }
    template <class T>
    bool IsTop() const
    {
        SLayer* top = GetTopLayer();
        // Compares the real class of the top layer, not its key: a derived layer registered under
        // T does not count as T here.
        return top && typeid(*top) == typeid(T);
    }
    template <class T>
    T* GetObject() const
    {
        SLayer* l = Find(typeid(T));
        return l ? l->GetGameObject()->template GetComponent<T>() : nullptr;
    }
    template <class T>
    bool TryGetObject(T*& out) const
    {
        SLayer* l = Find(typeid(T));
        out = l ? l->GetGameObject()->template GetComponent<T>() : nullptr;
        // True means a live layer is registered; out can still be null when its object has no T
        // component.
        return l != nullptr;
    }
    bool HasKey(std::type_index key) const { return Find(key) != nullptr; }

    SLayer* GetTopLayer() const;
    void CheckTopLayer();

    // Returns pooled slots: DisposeObject on each element in order, then empties the list.
    template <class T>
    void DisposeObjectList(std::vector<T*>* list)
    {
        if (!list) return;
        // The list is emptied before the first DisposeObject, so an element that reaches back into
        // it cannot disturb this loop. clear() follows the move because a moved-from vector has no
        // guaranteed content.
        auto items = std::move(*list);
        list->clear();
        for (T* item : items)
            if (item) item->DisposeObject();
    }
    template <class T>
    void DisposeObjectList(std::vector<T*>& list)
    {
        DisposeObjectList(&list);
    }
    template <class T>
    void DisposeObjectList(std::vector<platform::Handle<T>>& list)
    {
        auto items = std::move(list);
        list.clear();
        // Entries whose object is gone are skipped. The raw-pointer form cannot detect that: there
        // each pointer must be live or null.
        for (auto& item : items)
            if (T* t = item.Get()) t->DisposeObject();
    }
    void DestroySLayer(SLayer* layer);
    // Restart's teardown of every screen; `callback` runs at the end.
    void Clear(std::function<void()> callback);

    // ---- back-key queue of open popups
    void AddPopup(SLayer* layer);
    // Removes the closing popup's own entry (also any entries whose popup is gone).
    void RemovePopup(SLayer* layer);
    // Drops dead entries first, so a popup destroyed without RemovePopup does not count as open.
    bool IsActivePopup();

    // ---- tick and play time
    void ClearTick() { m_Tick = 0; }
    float GetTick() const { return m_Tick; }
    void ClearPlayTime() { m_PlayTime = 0; }
    float GetPlayTime() const { return m_PlayTime; }

    void OnScreenTouchEvent(float x, float y);
    void OnApplicationFocus(bool hasFocus) override;

    UISpineCharacter* spineController() const;

    // Registered layer types in enumeration order (diagnostics and tests).
    std::vector<std::type_index> RegisteredTypes() const;
    SLayer* Find(std::type_index key) const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    SLayer* CreateLayer(std::type_index key, const std::string& prefabPath, platform::Transform* parent);
    // One registry entry. A default slot is free: type_index has no default constructor, so
    // typeid(void) fills the key, and the used flag decides whether the slot counts.
    struct Slot
    {
        std::type_index key = typeid(void);
        platform::Handle<SLayer> layer;
        bool used = false;
    };
    int FindSlot(std::type_index key) const;
    bool IsRegistered(const SLayer* layer) const;
    void Insert(std::type_index key, SLayer* layer);
    void RemoveSlot(int index);
    void PrunePopupQueue();
    void FindSpineController();

    // The front is the popup added first, and the back key goes to it. Handles may die while
    // queued, so the queue is pruned before it is read.
    std::deque<platform::Handle<SLayer>> m_EscapePopupQueue;
    // The layer last reported through OnChangeTopLayer, kept to tell a change from a repeat.
    platform::Handle<SLayer> m_TopLayer;
    // Slot order decides depth ties and the order of Clear: a new entry takes the most recently
    // freed slot, otherwise goes last.
    std::vector<Slot> m_Dic;
    // Works as a stack: freeing slots 1 and then 3 leaves {1, 3}, so the next layer goes into slot
    // 3.
    std::vector<int> m_FreeSlots;
    platform::Handle<platform::GameObject> m_TransUIRoot;
    float m_Tick = 0;
    float m_PlayTime = 0;
    // Realtime at the last loss of focus, the start of the span that OnApplicationFocus adds to
    // m_Tick.
    float m_PauseTime = 0;
    std::optional<std::type_index> m_TouchParticleType;
    ScreenOrientation m_ScreenOrientation = ScreenOrientation::Portrait;
    platform::Handle<UISpineCharacter> m_SpineController;
    platform::Vec2 m_Ratio{1, 1};
    // Half of the design units the stretch adds on an axis, such as {0, 80} for a y ratio of 1.125
    // at height 1280.
    platform::Vec2 m_FixPixel{0, 0};
    platform::Vec2 m_DeviceScreenSize{};
    platform::Vec2 m_GameScreenSize{};
};
