#pragma once

#include "mvc/Roles.h"
#include "proto/reward.h"

#include <map>
#include <string>
#include <vector>

namespace qv_res {
struct DiceSigninConfig;
}

/// The month's dice board: where the player's marker stands, the last roll, and which prize picture goes with a
/// reward. The dice themselves are goods of the bag, so that dice bought in the mall count at once.
class DailySignProxy : public mvc::Proxy {
public:
    static constexpr const char* NAME = "DailySignProxy";
    /// Square 0 is the start, 108 the last square; a marker there has finished the month.
    static constexpr int kLastSquare = 108;

    DailySignProxy();

    /// The position before becomes the last one. A position off the board is taken as its nearest end.
    void setCurrentPos(int pos);
    int getCurrentPos() const { return m_currentPos; }
    int getLastPos() const { return m_lastPos; }
    int getMonth() const { return m_currentMonth; }
    void setCurrentMonth(int month) { m_currentMonth = month; }

    /// Also the bag's count of dice.
    void setDiceCount(int count);
    /// What the bag holds.
    int getDiceCount() const;

    void setPlayDiceAck(const qv_proto::PlayDiceAck& ack) { m_lastRoll = ack; }
    const qv_proto::PlayDiceAck& getPlayDiceAck() const { return m_lastRoll; }

    /// The rows of a month's board, in square order: a block of up to 108 consecutive ids, which ends early at a
    /// missing row or one of another month.
    static std::vector<const qv_res::DiceSigninConfig*> monthRows(int month);
    /// Whether another roll is worth showing a hint for.
    static bool canRoll(int dice, int pos) { return dice > 0 && pos < kLastSquare; }

    /// The reward-centre tab to reopen on coming back from the VIP screen.
    std::int64_t m_returnTab = 0;
    /// Reward id to the picture of its prize, for each prize that the board has laid out.
    std::map<int, std::string> m_prizeImages;

private:
    int m_currentPos = 0;
    int m_lastPos = 0;
    int m_diceCount = 0;
    int m_currentMonth;
    qv_proto::PlayDiceAck m_lastRoll{};
};
