/*
 * Shows a new VIP level as one or two digit pictures with a sound. The layout's startPlay and
 * endPlay callbacks switch the particles on and off, and entering the popup switches them off
 * until the first of these comes.
 */
#include "System/View/VIPUpdateLayer.h"

#include "Common/Util/Layouts.h"
#include "Main/Game.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr auto kFanfare = "700";
constexpr float kSparksPerSecond = 500;

} // namespace

Ref<VIPUpdateLayer> VIPUpdateLayer::createVIPUpdateLayer()
{
    return readLayout<VIPUpdateLayer>("VIP_update.ccbi");
}

void VIPUpdateLayer::bind(Binder& layout)
{
    layout.member("vipLevelSprite1", m_firstDigit);
    layout.member("vipLevelSprite2", m_secondDigit);
    layout.member("particle", m_particle);
    layout.selector("startPlay", [this] { sparkle(true); });
    layout.selector("endPlay", [this] { sparkle(false); });
}

void VIPUpdateLayer::onEnter()
{
    PopupLayer::onEnter();
    sparkle(false);
    closeOnBackKey();
    closeOnTouchOutside();
    playSound(kFanfare);
}

void VIPUpdateLayer::setVIPLevel(int level)
{
    // The clamp leaves one or two digits: 12 gives 1 and 2, while for 7 front and back are the
    // same digit and the second picture is hidden.
    const std::string digits = std::to_string(std::clamp(level, 0, 99));
    m_firstDigit->setImage(fmt::format("UI/common/{}.png", digits.front()));
    m_secondDigit->setImage(fmt::format("UI/common/{}.png", digits.back()));
    m_secondDigit->setVisible(digits.size() > 1);
}

void VIPUpdateLayer::sparkle(bool on)
{
    m_particle->setVisible(on);
    m_particle->setEmissionRate(on ? kSparksPerSecond : 0);
}
