/*
 * Checks what an equipment card head shows after setCardData: which of its three nodes is visible,
 * which frame and badge colour the card gets, and how the speed badges drop in over time. The
 * tests build real heads from the layout with addHead, hand them a card or null, and look up nodes
 * by their layout names through part. The first two tests call setCardData on one head again and
 * again, so a call must also undo what the call before it showed.
 */
#include "Common/Util/Layouts.h"
#include "Equipment/View/EquipCardComponent.h"
#include "Tactic/Model/TacticProxy.h"
#include "engine/render/SpriteFrame.h"
#include "support/GameTest.h"

namespace {

constexpr int kPageBoy = 1001;

class TeamHead : public GameTest {
protected:
    engine::Ref<EquipCardComponent> addHead(engine::Vec2 place)
    {
        auto head = readLayout<EquipCardComponent>("equip_card_component.ccbi");
        head->setPosition(place);
        scene->addChild(head);
        return head;
    }

    /// The node of the head that its layout names so.
    static engine::Node& part(const EquipCardComponent& head, std::string_view name)
    {
        // Searches depth first and tests a child's own name before going into its children; the
        // name of the head itself is not tested. It is a std::function because the lambda has to
        // call itself.
        const std::function<engine::Node*(const engine::Node&)> search = [&](const engine::Node& node) {
            for (const auto& child : node.children())
                if (engine::Node* found = child->name() == name ? child.get() : search(*child))
                    return found;
            // Without the cast this return would be a nullptr_t, which disagrees with the Node*
            // returned above, and the lambda's return type could not be deduced.
            return static_cast<engine::Node*>(nullptr);
        };
        engine::Node* found = search(head);
        EXPECT_NE(found, nullptr) << name;
        // A missing name has already failed the test here. Falling back to the head gives the
        // caller a valid reference, so the remaining checks still run instead of dereferencing
        // null.
        return found ? *found : const_cast<EquipCardComponent&>(head);
    }
};

TEST_F(TeamHead, APlaceWithoutACardIsBlankOrLocked)
{
    struct Case {
        bool hasCard, locked;
        bool shows[3]; ///< cardNode, lockNode, blankNode
    };
    const auto head = addHead({384, 512});
    CardVO* card = giveCard(kPageBoy);
    // The first case passes both a card and the lock: the card wins and lockNode stays hidden.
    // Without a card, the lock alone decides between lockNode and blankNode.
    for (const auto& [hasCard, locked, shows] :
         {Case{true, true, {true, false, false}}, Case{false, true, {false, true, false}},
          Case{false, false, {false, false, true}}}) {
        head->setCardData(hasCard ? card : nullptr, locked, false);
        EXPECT_EQ(part(*head, "cardNode").isVisible(), shows[0]) << hasCard << locked;
        EXPECT_EQ(part(*head, "lockNode").isVisible(), shows[1]) << hasCard << locked;
        EXPECT_EQ(part(*head, "blankNode").isVisible(), shows[2]) << hasCard << locked;
    }
}

TEST_F(TeamHead, TheFrameFollowsTheStarsAndAnEssenceCardIsPink)
{
    struct Case {
        quorvel::Profession profession;
        int star;
        const char* frame;
        engine::Color badge;
    };
    const auto head = addHead({384, 512});
    CardVO* card = giveCard(kPageBoy);
    // Set before setCardData, as the head is expected to show leaderFlag for the card with this
    // id.
    proxy<TacticProxy>().m_leaderCardId = card->m_cardId;
    // The last card has three stars, but its profession decides the frame; its badge still gets a
    // colour of its own, a blue.
    for (const auto& [profession, star, frame, badge] : {Case{quorvel::XIAN, 2, "DBXKP_Kuang_lv.png", {1, 145, 15}},
                                                         Case{quorvel::XIAN, 8, "DBXKP_Kuang_hei.png", {249, 44, 121}},
                                                         Case{quorvel::JING, 3, "DBXKP_Kuang_fen.png", {1, 81, 201}}}) {
        card->m_profession = profession;
        card->m_star = star;
        head->setCardData(card, false, false);
        const engine::SpriteFrame* expected = engine::SpriteFrameCache::instance().find(frame);
        ASSERT_NE(expected, nullptr) << frame;
        const auto& outline = dynamic_cast<engine::Sprite&>(part(*head, "outLineSprite"));
        // Frames cut from one sheet share a texture, so the rectangle has to match as well.
        EXPECT_EQ(outline.frame().texture, expected->texture) << frame;
        EXPECT_EQ(outline.frame().rect, expected->rect) << frame;
        EXPECT_EQ(part(*head, "speedBg").color(), badge) << frame;
        EXPECT_TRUE(part(*head, "leaderFlag").isVisible());
    }
}

TEST_F(TeamHead, TheBadgesDropInBattleOrderAndAgainEveryTwoAndAHalfSeconds)
{
    std::vector<engine::Ref<EquipCardComponent>> heads;
    std::vector<engine::Vec2> homes;
    for (int rank = 1; rank <= 3; ++rank) {
        CardVO* card = giveCard(kPageBoy);
        card->m_speedRank = rank;
        heads.push_back(addHead({120.f * rank, 512}));
        // The resting place has to be read before setCardData, whose last argument starts the drop
        // and moves the node.
        homes.push_back(part(*heads.back(), "speedInfoNode").position());
        heads.back()->setCardData(card, false, true);
    }
    // The badge is a bare node, so its picture shows how far it has faded in.
    const auto landed = [&](std::size_t i) {
        return part(*heads[i], "speedInfoNode").position() == homes[i] &&
               part(*heads[i], "speedBg").displayedOpacity() == 255;
    };
    const auto raised = [&](std::size_t i) {
        return part(*heads[i], "speedInfoNode").position().y > homes[i].y &&
               part(*heads[i], "speedBg").displayedOpacity() < 255;
    };

    run(0.14f);
    EXPECT_TRUE(raised(0) && raised(1) && raised(2));
    // The first lands 0.15 + 0.3 s after the start, the others 0.15 s apart.
    run(0.33f);
    // Now 0.47 s have passed: the first landed at 0.45, the second is due at 0.60.
    EXPECT_TRUE(landed(0));
    EXPECT_TRUE(raised(1) && raised(2));
    run(0.33f);
    // At 0.80 s the third, due at 0.75, is down too.
    EXPECT_TRUE(landed(0) && landed(1) && landed(2));
    saveShot("team_heads.png");
    run(1.75f);
    // At 2.55 s the second round is 0.05 s old, so all three are up again.
    EXPECT_TRUE(raised(0) && raised(1) && raised(2));
    run(0.6f);
    // At 3.15 s, 0.65 s into the second round, the badges due at 0.45 and 0.60 are down and the
    // one due at 0.75 is not.
    EXPECT_TRUE(landed(0) && landed(1) && raised(2));
}

} // namespace
