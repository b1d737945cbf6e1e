#pragma once

#include "Common/Util/TaggedText.h"
#include "engine/base/Geometry.h"
#include "mvc/Roles.h"

#include <map>

class CardVO;

namespace qv_res {
struct Inborn;
}

/// The talents of cards, and their descriptions as the card's information screen shows them.
class CardInbornProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "CardInbornProxy";

    /// Call it once the tables are loaded.
    void initInbornMap();
    /// The talents that a card of the template has at a level, in the order of their ids.
    std::vector<const qv_res::Inborn*> getCardInborn(int templateId, int level) const;
    /// The last talent that a rise from one level to another unlocks, or null.
    const qv_res::Inborn* getCardInbornByLevel(int templateId, int fromLevel, int toLevel) const;
    /// The colour of its name: grey until the card has the level for it, green while it takes effect in the team.
    static engine::Color getInbornColor(const qv_res::Inborn& talent, const CardVO& card);

    /// The talent's message with its placeholders filled in; empty if there is no such talent.
    const std::string& getInbornDesc(int inbornId) { return describe(inbornId).text; }
    /// The characters of that text to colour: each linked card's name by its star, and the value.
    const std::vector<FontDefination>& getInbornFontDefination(int inbornId) { return describe(inbornId).ranges; }

    struct Description {
        std::string text;
        std::vector<FontDefination> ranges;
    };

private:
    const Description& describe(int inbornId);

    std::multimap<int, const qv_res::Inborn*> m_inbornsByCard;
    std::map<int, Description> m_descCache;
};
