#pragma once

#include "Common/UI/Bar.h"
#include "engine/scene/Layer.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"

/// The element kalpa: the player has fire, wood and water changed at random, and then keeps or discards the result.
class DujieLayer : public engine::Layer {
public:
    void update_Data();
    void update_Up_Data();
    void update_confirm_Data();

    /// The highest value that an element can have at a player level.
    static int get_attribute_up_limit(int level);

private:
    static constexpr std::size_t kElements = 3;

    struct Element {
        int value = 0;
        engine::Ref<Bar> bar;
        engine::Ref<engine::Sprite> barPlace;
        engine::Ref<engine::Button> whileLocked, whileUnlocked;
        engine::Ref<engine::Label> valueLabel, ceilingLabel, resultLabel;
    };
    struct Raise {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Label> auraLabel, goldLabel;
    };

    void bind(engine::Binder& layout) override;
    void onLoaded() override;
    void onEnter() override;
    void onExit() override;

    void showHoldings(int aura, int gold);
    void showValues(const std::vector<std::uint16_t>& values);
    void setBar(Element& element);
    void setLockState();
    void set_shaqi_zijing_num();
    /// Offers either the two raises, or to keep and to discard. A result shows only once it has come.
    void showState(bool deciding);
    int lockCount() const;

    void setLock(std::size_t element, bool locked);
    void raise(bool advanced);
    void decide(bool keep);

    std::array<Element, kElements> m_elements;
    std::array<std::uint8_t, kElements> m_locks{};
    int m_shaqi = 0;
    int m_gold = 0;
    int m_ceiling = 0;

    Raise m_ordinary, m_advanced;
    engine::Ref<engine::Node> m_crossNode, m_crossXiaohaoNode, m_saveNode;
    engine::Ref<engine::Label> m_shaqiLabel, m_goldLabel;
};
