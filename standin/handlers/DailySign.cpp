// The dice board of the reward centre: a board of 108 squares a month, on which each roll of a die moves the player's
// marker on and gives the prizes of the squares passed. A die comes each day; more are bought in the mall.

#include "proto/Codes.h"
#include "proto/reward.h"
#include "res/table/TableSet.h"
#include "standin/Feature.h"
#include "standin/handlers/Rules.h"

#include <ctime>

using namespace qv_proto;

namespace standin {
namespace {

constexpr int kDie = 11;
constexpr int kLastSquare = 108;
constexpr int kNoMoreDice = 11701, kBoardFinished = 11702;
constexpr int kCurrency = 1, kBagGoods = 2, kCard = 4, kCardFragment = 7;

struct DiceBoard {
    static constexpr auto kName = "diceBoard";
    int month = 0; ///< of the board that `pos` is on
    int pos = 0;
    std::int64_t lastDieDay = 0; ///< since 1970, when the day's die was given
    int loadedRoll = 0;          ///< the next roll, if a script has loaded the die
    void fields(Archive& archive)
    {
        archive("month", month)("pos", pos)("lastDieDay", lastDieDay)("loadedRoll", loadedRoll);
    }
};

int monthOf(const Call& call)
{
    const std::time_t now = call.now;
    std::tm utc{};
    gmtime_r(&now, &utc);
    return utc.tm_mon + 1;
}

/// The board of this month, begun afresh in a new month, with the day's die given.
DiceBoard& boardOf(Call& call)
{
    auto& board = call.state<DiceBoard>();
    if (const int month = monthOf(call); board.month != month) {
        board.month = month;
        board.pos = 0;
    }
    if (board.lastDieDay != today(call)) {
        board.lastDieDay = today(call);
        call.account.grant(GOODS_KIND_ITEM, kDie, 1);
    }
    return board;
}

std::uint8_t diceOf(const Call& call)
{
    return static_cast<std::uint8_t>(std::min<std::int64_t>(call.account.items(kDie), 255));
}

const qv_res::DiceSigninConfig* squareOf(const Call& call, int month, int pos)
{
    for (const auto& row : call.tables.table<qv_res::DiceSigninConfig>())
        if (row.month == month && row.pos == pos)
            return &row;
    return nullptr;
}

/// Gives what the square holds, and tells of it in the reply.
void givePrize(Call& call, const qv_res::DiceSigninConfig& square, PlayDiceAck& ack)
{
    const int kind = square.reward_type;
    if (kind != kCurrency && kind != kBagGoods && kind != kCard && kind != kCardFragment)
        return;
    GoodsMiniInfo* reward = ack.add_reward();
    if (!reward)
        return;
    if (kind == kCard) {
        reward->goods_type = REWARD_CARD;
        for (int left = square.reward_number; left > 0; --left)
            if (CardMiniInfo* slot = reward->goods_union.card.add_card())
                *slot = miniInfoOf(call.account.addCard(square.reward_id));
        return;
    }
    call.account.grant(kind == kCurrency ? GOODS_KIND_MONEY : kind, square.reward_id, square.reward_number);
    reward->goods_type = REWARD_NORMAL;
    reward->goods_union.normal = {.item_type = kind == kCurrency ? GOODS_KIND_MONEY : kind,
                                  .item_ptt_id = square.reward_id,
                                  .item_count = square.reward_number};
}

void state(Call& call, const GetSignInStatReq&, GetSignInStatAck& ack)
{
    const auto& board = boardOf(call);
    ack.curr_month = static_cast<std::uint8_t>(board.month);
    ack.curr_pos = static_cast<std::uint8_t>(board.pos);
    ack.dice_count = diceOf(call);
}

void roll(Call& call, const PlayDiceReq&, PlayDiceAck& ack)
{
    auto& board = boardOf(call);
    require(board.pos < kLastSquare, kBoardFinished);
    call.account.spend(GOODS_KIND_ITEM, kDie, 1, kNoMoreDice);
    constexpr int kFaces = 6;
    const int rolled = board.loadedRoll > 0 ? std::exchange(board.loadedRoll, 0) : call.random.between(1, kFaces);
    const int reached = std::min(board.pos + rolled, kLastSquare);
    for (int pos = board.pos + 1; pos <= reached; ++pos)
        if (const auto* square = squareOf(call, board.month, pos))
            givePrize(call, *square, ack);
    board.pos = reached;
    ack.dice_result = static_cast<std::uint8_t>(rolled);
    ack.new_pos = static_cast<std::uint8_t>(reached);
    ack.dice_count = diceOf(call);
}

const Feature kDailySign("dailySign", [](Routes& on) {
    on.request(state);
    on.request(roll);
    for (int face = 1; face <= 6; ++face)
        on.arrangement(fmt::format("die_shows_{}", face),
                       [face](Call& call) { call.state<DiceBoard>().loadedRoll = face; });
    on.arrangement("three_dice", [](Call& call) {
        boardOf(call);
        call.account.grant(GOODS_KIND_ITEM, kDie, 3 - std::min<std::int64_t>(call.account.items(kDie), 3));
    });
    on.arrangement("no_dice", [](Call& call) {
        boardOf(call);
        if (const std::int64_t held = call.account.items(kDie); held > 0)
            call.account.spend(GOODS_KIND_ITEM, kDie, held);
    });
    // Three squares before the end.
    on.arrangement("board_nearly_done", [](Call& call) { boardOf(call).pos = kLastSquare - 3; });
});

} // namespace
} // namespace standin
