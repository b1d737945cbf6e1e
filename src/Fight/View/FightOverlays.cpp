/*
 * Fills two small layers of the fight, the wave's number and the leader skill. Numbers are put
 * together from digit pictures, and a skill's name is broken into lines. Both setters write to
 * nodes that bind has filled in, so the layout has to be read first.
 */
#include "Fight/View/FightOverlays.h"

#include "Common/KbrResLoader/Config.h"
#include "Fight/Model/RoundProxy.h"
#include "Fight/View/FightPictures.h"
#include "Main/Game.h"
#include "engine/base/Utf8.h"
#include "engine/layout/Binder.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

std::string digitFile(int digit)
{
    return formatText(FightPictures::kDigits, digit);
}

// For 37 the 3 is pasted at the left edge and the 7 right after its width. The height is that of
// the tens, so the digits should be equally tall.
Ref<Texture> getCombineTexture(int number)
{
    const auto tens = Image::load(digitFile(number / 10));
    const auto ones = Image::load(digitFile(number % 10));
    if (!tens || !ones)
        return nullptr;
    Image both(tens->width() + ones->width(), tens->height());
    both.paste(*tens, 0, 0);
    both.paste(*ones, tens->width(), 0);
    return make<Texture>(std::move(both));
}

Ref<Texture> textureOf(int number)
{
    if (number < 0 || number > 99)
        return nullptr;
    // A single digit comes from the cache, while a pair is put together anew on each call.
    return number < 10 ? Ref(TextureCache::instance().load(digitFile(number))) : getCombineTexture(number);
}

} // namespace

void FightStartCountLayer::bind(Binder& layout)
{
    layout.member("spCurRoundNFF", m_teamFightRound);
    layout.member("currentCountSprite", m_current);
    layout.member("totalCountSprite", m_total);
}

void FightStartCountLayer::setCount(int current, int total)
{
    if (proxy<RoundProxy>().m_fightType == FightType::TeamFightRecord) {
        // Hiding the parent takes away what surrounds the current count as well, and nothing here
        // shows it again.
        m_current->parent()->setVisible(false);
        m_teamFightRound->setTexture(textureOf(current));
    } else {
        m_current->setTexture(textureOf(current));
        m_total->setTexture(textureOf(total));
    }
}

void FightDomainaniceLayer::bind(Binder& layout)
{
    layout.member("nameLabel", m_name);
    layout.member("icon", m_icon);
}

// An id without a row leaves the panel as it was. Another id fills the panel but does not make it
// visible, so after a 0 the caller has to show it again.
void FightDomainaniceLayer::setSkillId(int id)
{
    if (id == 0) {
        setVisible(false);
    } else if (const auto* skill = configRow<qv_res::DominanceSkill>(id)) {
        m_icon->setImage(fmt::format("icon/ability/{}.png", ombrel_kbr::textOf(skill->icon)));
        m_name->setText(addNToString(ombrel_kbr::textOf(skill->name)));
    }
}

std::string FightDomainaniceLayer::addNToString(std::string_view name)
{
    std::string lines;
    // A character of more than one byte gets a line break after it, so "火A" becomes "火", a break
    // and "A".
    for (const std::string_view character : utf8::characters(name))
        lines.append(character).append(character.size() > 1 ? "\n" : "");
    return lines;
}
