/*
 * Runs the window in which the player gives flowers to someone, and the flights of flowers that
 * follow a gift that succeeded. createLayer stores the receiver and the price, onLoaded puts a
 * working slider in the place that the layout marks, and onEnter sets its range from the bag and
 * the purse. Moves of the slider lead to _valueChanged, which works out labels, price and buttons
 * from the slider, m_heldFlowers and m_locked. Sending locks the controls until sendFlowerDone or
 * the guard's callback unlocks them. After a change to the bag, _getMaxNumber has to run before
 * _valueChanged, because it rereads m_heldFlowers.
 */
#include "Chat/View/Component/SendFlowerLayer.h"

#include "Chat/ChatNotifications.h"
#include "Common/Util/CharacterSourceUtil.h"
#include "Common/Util/Layouts.h"
#include "Home/Model/GoodsProxy.h"
#include "Main/Game.h"
#include "Main/Global.h"
#include "Main/Model/PlayerProxy.h"
#include "Main/Model/Purse.h"
#include "NationFight/Model/NationFightProxy.h"
#include "engine/action/Actions.h"
#include "engine/layout/Binder.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widget/Button.h"
#include "engine/widget/Slider.h"
#include "net/service/NetRequest.h"
#include "proto/flower.h"

#include <algorithm>
#include <cmath>

using namespace engine;
namespace act = engine::act;

namespace {

constexpr int kSliderPlaceTag = 100;
constexpr int kSliderTemplateTags[] = {100, 101, 102};
constexpr float kOpenSeconds = 0.2f;
constexpr int kMaskOpacity = 180;
constexpr float kFadeSeconds = 0.25f;
constexpr float kFlightGap = 0.2f;
constexpr Color kAffordable{0, 255, 0};
constexpr Color kUnaffordable{255, 0, 0};
constexpr const char* kFlightTimeline = "flight";

// Drops the fraction, so a slider resting at 4.9 counts as 4 flowers. The price, the labels and
// the request read the slider through here and so agree on the count.
std::int64_t wholeValue(const Slider& slider)
{
    return static_cast<std::int64_t>(slider.value());
}

/// What the purse holds of the entry's money; none of another.
std::int64_t moneyOf(int moneyType)
{
    const std::int64_t* money = Purse::of(moneyType);
    return money ? *money : 0;
}

} // namespace

void SendFlowerItem::bind(Binder& layout)
{
    layout.selector("onStartParticale", &SendFlowerItem::onStartParticale);
    // The item hides but stays a child of the window, so play() can show it again. The signal lets
    // the window count this flight as over.
    layout.selector("onEndParticale", [this] {
        setVisible(false);
        finished.emit();
    });
}

void SendFlowerItem::play()
{
    setVisible(true);
    playTimeline(this, kFlightTimeline);
}

void SendFlowerItem::onStartParticale()
{
    if (auto* particles = childByTag<ParticleSystem>(kParticleTag))
        particles->restart();
}

Ref<SendFlowerLayer> SendFlowerLayer::createLayer(std::uint64_t receiverId, std::string receiverName,
                                                  const qv_res::GoodsMall& mallRow)
{
    const auto window = readLayout<SendFlowerLayer>(kLayoutFile);
    if (!window)
        return nullptr;
    // Receiver and price arrive after the layout has been read, so bind and onLoaded must not use
    // them; the work that needs them waits for onEnter.
    window->m_receiverId = receiverId;
    window->m_receiverName = std::move(receiverName);
    window->m_mallRow = mallRow;
    return window;
}

void SendFlowerLayer::bind(Binder& layout)
{
    layout.member("maskLayer", m_maskLayer);
    layout.member("dlgLayer", m_dlgLayer);
    layout.member("bg", m_bg);
    layout.member("totalSendLabel", m_totalSendLabel);
    layout.member("senderIcon", m_senderIcon);
    layout.member("senderName", m_senderName);
    layout.member("receiverIcon", m_receiverIcon);
    layout.member("receiverName", m_receiverNameLabel);
    layout.member("sliderRoot", m_sliderRoot);
    layout.member("addBtn", m_addBtn);
    layout.member("subBtn", m_subBtn);
    layout.member("myFlowerLabel", m_myFlowerLabel);
    layout.member("totalPriceLabel", m_totalPriceLabel);
    layout.member("sendBtn", m_sendBtn);
    layout.member("buysendBtn", m_buysendBtn);
    layout.member("cancelBtn", m_cancelBtn);
    layout.selector("addBtnOnClick", [this] { step(1); });
    layout.selector("subBtnOnClick", [this] { step(-1); });
    layout.selector("sendBtnOnClick", &SendFlowerLayer::sendBtnOnClick);
    // Both send buttons share one handler, since the request carries the receiver and the count
    // but not whether flowers must be bought.
    layout.selector("buysendBtnOnClick", &SendFlowerLayer::sendBtnOnClick);
    layout.selector("cancelBtnOnClick", &SendFlowerLayer::close);
}

void SendFlowerLayer::onLoaded()
{
    closeOnBackKey();
    closeOnTouchOutside(m_bg);
    // Without this root m_slider stays null, which is why onEnter, setLocked, chosenCount and
    // sendFlowerDone test it.
    if (!m_sliderRoot) {
        logError("m_sliderRoot is null !");
        return;
    }
    // Position and size are copied first, because the loop below removes this very node: tag 100
    // is also in kSliderTemplateTags.
    Node* place = m_sliderRoot->childByTag(kSliderPlaceTag);
    const Vec2 at = place ? place->position() : Vec2{};
    const Size size = place ? place->contentSize() : Size{};
    for (const int tag : kSliderTemplateTags)
        if (Node* template_ = m_sliderRoot->childByTag(tag))
            template_->removeFromParent();
    m_slider = Slider::create("UI/common/goumai_huadongtiao.png", "UI/common/goumai_huadongtu.png",
                              "UI/all_button/t_goumai_0.png");
    if (size.width > 0)
        m_slider->setContentSize(size);
    m_slider->setPosition(at);
    m_sliderRoot->addChild(m_slider);
    m_slider->valueChanged.connect(this, [this](Control*) { _valueChanged(); });
}

void SendFlowerLayer::onEnter()
{
    PopupLayer::onEnter();
    if (!m_slider)
        return;
    // _getMaxNumber also refreshes m_heldFlowers, which _valueChanged needs. The range is set
    // before the value so that 1 lies inside it.
    m_slider->setRange(1, static_cast<float>(_getMaxNumber()));
    m_slider->setValue(1);
    // Called directly, so that the labels are filled even if setting 1 changes nothing in the
    // slider and raises no signal.
    _valueChanged();

    const PlayerVO& me = proxy<PlayerProxy>().player();
    CharacterSourceUtil::showHead(m_senderIcon, static_cast<std::uint32_t>(me.m_avatar));
    m_senderName->setText(me.m_name);
    m_receiverNameLabel->setText(m_receiverName);
    if (NetRequest::sendQueryPlayerExtraInfoReq(m_receiverId))
        proxy<NationFightProxy>().noteForeignQuestion();

    m_dlgLayer->setScale(0);
    m_dlgLayer->runAction(act::scaleTo(kOpenSeconds, 1));
    m_maskLayer->setOpacity(0);
    m_maskLayer->runAction(act::fadeTo(kOpenSeconds, kMaskOpacity));
}

void SendFlowerLayer::setPlayerInfo(std::uint32_t avatar, bool senderSide)
{
    CharacterSourceUtil::showHead(senderSide ? m_senderIcon.get() : m_receiverIcon.get(), avatar);
}

// With 4 flowers in the bag, 25 coins and a price of 10, 25 / 10 buys 2 and the result is 6; 200
// held flowers are cut to 99. Nothing held and no money gives 0, raised to 1 so that the slider
// keeps a valid range. At a price above zero _valueChanged then disables sending for that one
// flower.
int SendFlowerLayer::_getMaxNumber()
{
    m_heldFlowers = proxy<GoodsProxy>().getGoodsCountByID(GoodsId::kFlower);
    const std::int64_t price = m_mallRow.money_value;
    const std::int64_t money = moneyOf(static_cast<int>(m_mallRow.money_type));
    // Free flowers are bought up to the limit; a debt buys none.
    std::int64_t affordable = 0;
    // A money type that the purse does not know buys nothing, even at price 0. The test for 0 also
    // keeps the division from dividing by zero.
    if (Purse::of(static_cast<int>(m_mallRow.money_type)))
        affordable = price == 0 ? kMostFlowers : std::max<std::int64_t>(money / price, 0);
    const std::int64_t total = std::max<std::int64_t>(m_heldFlowers, 0) + affordable;
    return static_cast<int>(std::clamp<std::int64_t>(total, 1, kMostFlowers));
}

int SendFlowerLayer::chosenCount() const
{
    return m_slider ? static_cast<int>(wholeValue(*m_slider)) : 0;
}

void SendFlowerLayer::_valueChanged()
{
    const std::int64_t chosen = wholeValue(*m_slider);
    // Holding 3 and choosing 5 at a price of 10 costs 20. Choosing 2 gives -10, which means that
    // nothing is bought and is shown as 0.
    std::int64_t cost = (chosen - m_heldFlowers) * static_cast<std::int64_t>(m_mallRow.money_value);
    const bool buying = cost > 0;
    m_sendBtn->setVisible(!buying);
    m_buysendBtn->setVisible(buying);
    if (!buying)
        cost = 0;
    m_totalPriceLabel->setText(std::to_string(cost));
    m_totalSendLabel->setText(std::to_string(chosen));

    const bool possible = chosen >= 1 && cost <= moneyOf(static_cast<int>(m_mallRow.money_type));
    // The lock is part of the condition, so a repaint while an answer is awaited cannot enable the
    // buttons again.
    m_sendBtn->setEnabled(possible && !m_locked);
    m_buysendBtn->setEnabled(possible && !m_locked);
    m_totalPriceLabel->setColor(possible ? kAffordable : kUnaffordable);
    m_myFlowerLabel->setText(std::to_string(m_heldFlowers));
}

void SendFlowerLayer::step(int by)
{
    // Steps from the whole number: 4.7 goes up to 5 or down to 3. Bounds and repainting are left
    // to the slider's range and its valueChanged signal.
    m_slider->setValue(static_cast<float>(wholeValue(*m_slider) + by));
}

void SendFlowerLayer::sendBtnOnClick()
{
    const auto count = static_cast<std::uint32_t>(std::max<std::int64_t>(wholeValue(*m_slider), 0));
    // A refusal has been shown by the error handler by the time the guard undoes.
    if (m_sending.send<qv_proto::SendFlowerReq, qv_proto::SendFlowerAck>(
            [this, count] { return NetRequest::sendSendFlowerReq(m_receiverId, count); },
            [self = Weak<SendFlowerLayer>(this)] {
                // The callback may run after the window is gone, so it holds a weak reference and
                // tests it.
                if (self)
                    self->setLocked(false);
            }))
        setLocked(true);
}

void SendFlowerLayer::setLocked(bool locked)
{
    // Must be stored before _valueChanged runs below, which reads it to enable or disable the send
    // buttons.
    m_locked = locked;
    m_addBtn->setEnabled(!locked);
    m_subBtn->setEnabled(!locked);
    if (m_slider)
        m_slider->setEnabled(!locked);
    if (m_slider)
        _valueChanged();
}

void SendFlowerLayer::sendFlowerDone(const std::optional<std::string>& failure)
{
    if (!m_slider)
        return;
    // Read before the maximum changes: a gift uses up flowers or money, and a lower maximum may
    // pull the slider down.
    const std::int64_t chosen = wholeValue(*m_slider);
    m_sending.release();
    setLocked(false);
    m_slider->setMaximum(static_cast<float>(_getMaxNumber()));
    // setLocked has already repainted, but with the old bag count. _getMaxNumber has reread it
    // since, so price and buttons are worked out again.
    _valueChanged();
    if (failure) {
        // An unanswered gift may not have been made: no flowers fly for it.
        if (!failure->empty())
            showMessage(*failure);
        return;
    }
    // One flower flies once; two or more get five flights, whatever their number.
    if (chosen >= 1)
        playFlowers(chosen == 1 ? 1 : kAnimations);
}

void SendFlowerLayer::fadeBackground(bool in)
{
    // The whole dialog, down to the labels inside its parts.
    const auto fade = [in](Node& node, const auto& self) -> void {
        node.runAction(in ? act::fadeIn(kFadeSeconds) : act::fadeOut(kFadeSeconds));
        for (Node* child : node.children())
            self(*child, self);
    };
    fade(*m_bg, fade);
}

void SendFlowerLayer::playFlowers(int count)
{
    // Set before a flight can end, since onAnimationFinished counts down from it and brings the
    // dialog back at 0.
    m_animationsLeft = count;
    fadeBackground(false);
    // The first flight waits for the fade, the others follow 0.2 seconds apart: five flights start
    // at 0.25, 0.45, 0.65, 0.85 and 1.05 seconds.
    std::vector<Ref<Action>> steps{act::delay(kFadeSeconds)};
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            steps.push_back(act::delay(kFlightGap));
        steps.push_back(act::call([this, i] { showAnimation(i); }));
    }
    runAction(act::sequence(std::move(steps)));
}

void SendFlowerLayer::showAnimation(int index)
{
    if (index < 0 || index >= kAnimations) {
        logDefect("SendFlowerLayer: no animation {}", index);
        return;
    }
    Ref<SendFlowerItem>& item = m_animations[static_cast<std::size_t>(index)];
    // Items are read on first use and kept. The signal is therefore connected once per item, and a
    // replayed flight is counted once.
    if (!item) {
        item = readLayout<SendFlowerItem>(kItemLayoutFile, this);
        if (!item) {
            // A flight that cannot be loaded counts as finished; otherwise the countdown would not
            // reach 0 and the dialog would stay faded out.
            onAnimationFinished();
            return;
        }
        // A layer is placed by its lower left corner.
        const Size size = item->contentSize();
        item->setPosition({static_cast<float>(Global::g_curWidth / 2) - size.width / 2,
                           static_cast<float>(Global::g_curHeight / 2) - size.height / 2});
        item->setVisible(false);
        item->finished.connect(this, &SendFlowerLayer::onAnimationFinished);
        addChild(item);
    }
    item->play();
}

void SendFlowerLayer::onAnimationFinished()
{
    if (--m_animationsLeft == 0)
        fadeBackground(true);
}

void SendFlowerLayer::close()
{
    // Keeps the window alive until the end of this method, even if the notification or
    // PopupLayer::close() drops the last other reference.
    const Ref<SendFlowerLayer> keep(this);
    setLocked(false);
    mvc::send(ModuleNames::CHAT, ChatNotifications::HIDE_SEND_FLOWER_LAYER, *this);
    PopupLayer::close();
}
