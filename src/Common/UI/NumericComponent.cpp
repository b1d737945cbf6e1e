/*
 * Builds a row of digit sprites for a number. setVlaue() throws the old sprites away, lays the new
 * ones side by side from x = 0, then shifts the whole row to suit the alignment.
 */
#include "Common/UI/NumericComponent.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

using namespace engine;

NumericComponent::NumericComponent(std::string_view pattern, Align align) : m_pattern(pattern), m_align(align)
{
    setCascadeColor(true);
    setCascadeOpacity(true);
}

Ref<NumericComponent> NumericComponent::create(std::string_view pattern, Align align)
{
    return make<NumericComponent>(pattern, align);
}

void NumericComponent::setVlaue(int value)
{
    m_value = value;
    removeAllChildren();

    float width = 0;
    // Widened to 64 bits first, since the absolute value of the lowest int does not fit in an int.
    for (const char digit : std::to_string(std::abs(std::int64_t{value}))) {
        const std::string file = formatText(m_pattern, digit - '0');
        Texture* texture = TextureCache::instance().load(file);
        if (!texture) {
            logError("error, define getCacheTexture getTextureFailed! {}", file);
            // A digit without a picture takes no room: the next one closes up.
            continue;
        }
        const auto sprite = make<Sprite>(texture);
        sprite->setPositionX(width + sprite->contentSize().width / 2);
        width += sprite->contentSize().width;
        addChild(sprite);
    }
    if (children().empty())
        return;
    // Two digits 20 wide stand at 10 and 30. Centred, both move back by 20, to -10 and 10;
    // otherwise by 10, to 0 and 20.
    const float shift = m_align == Align::Center ? width / 2 : children().front()->position().x;
    for (Node* digit : children())
        digit->setPositionX(digit->position().x - shift);
}
