#pragma once
// Least forms of the lobby's offer widgets (package list popup, package icon, ad button) until the
// shop's screens land: the lobby calls exactly these operations on them.
#include <functional>
#include <vector>

#include "data/TableData.h"
#include "frame/SLayer.h"

class UIPackageListPopup : public SLayer
{
public:
    std::function<void()> m_EndCallback;
    void DisposeObject() override
    {
        auto end = std::move(m_EndCallback);
        m_EndCallback = nullptr;
        SLayer::DisposeObject();
        if (end) end();
    }
};

class UILobbyPackageIcon : public SObject
{
public:
    void UpdateUI(const std::vector<ShopData>& list) { m_List = list; }
    void DisposeObject() override;
    const std::vector<ShopData>& List() const { return m_List; }

private:
    std::vector<ShopData> m_List;
};

class UILobbyAD : public SObject
{
public:
    void SetMyState() { ++m_Refreshes; }
    void DisposeObject() override {}
    int Refreshes() const { return m_Refreshes; }

private:
    int m_Refreshes = 0;
};
