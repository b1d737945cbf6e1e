#pragma once

#include "Common/UI/SpendGuard.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"

class CardLayer;
class SequenceSprite;

namespace qv_res {
struct SignInReward;
}

/// One day of a month's sign-in calendar: its number, what it gives, whether it is signed, and the glow of today.
///
/// A tap on today's tile, not yet signed, signs in; a further sign-in on the same day costs gold and asks first. A tap
/// on any other day asks to be shown that day's prize.
class DaySignLayer : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "day_sign.ccbi";

    static engine::Ref<DaySignLayer> create();

    /// `isRepeat`: a claim on this tile today would be a paid repeat.
    void setData(const qv_res::SignInReward& row, int day, bool isSigned, bool isToday, bool isRepeat);

    int day() const { return m_day; }

    void bind(engine::Binder& layout) override;
    void onEnter() override;

private:
    void showDay();
    void showReward(const qv_res::SignInReward& row);
    void showTodaysGlow();
    void onClick();
    void signIn();

    int m_day = 0;
    bool m_isSigned = false;
    bool m_isToday = false;
    bool m_isRepeat = false;
    SpendGuard m_signing;
    engine::Ref<engine::Button> m_clickBtn;
    engine::Ref<engine::Sprite> m_end, m_silver, m_gold, m_chest, m_num2, m_num1, m_fragment;
    engine::Ref<engine::Node> m_curIcon, m_signInWord;
    engine::Ref<CardLayer> m_card;
    std::vector<engine::Ref<SequenceSprite>> m_glow;
};
