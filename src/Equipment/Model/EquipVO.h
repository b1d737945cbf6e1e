#pragma once

#include <array>
#include <cstdint>

namespace qv_proto {
struct Equipment;
}

namespace qv_res {

struct EquipData;

/// The kinds of equipment, named for their main property. A card wears one of each.
enum EquipType : int { EQUIP_ATTACK = 1, EQUIP_DEFENCE = 2, EQUIP_SPEED = 3, EQUIP_HP = 4 };

/// The order in which screens show them.
inline constexpr std::array kEquipTypesAsShown{EQUIP_ATTACK, EQUIP_SPEED, EQUIP_DEFENCE, EQUIP_HP};

} // namespace qv_res

/// One bonus that equipment gives.
struct EquipBuff {
    enum Stat { Hp, Attack, Speed, Defence };

    Stat stat = Hp;
    bool main = false;    ///< It is the equipment's main property.
    bool percent = false; ///< `value` is in ten-thousandths.
    int value = 0;

    bool operator==(const EquipBuff&) const = default;
};

/// One item of equipment that the player owns.
struct EquipVO {
    static constexpr int kMaxGrow = 4;

    /// False if the template is unknown; star and type then stay as they were.
    bool initWithEquipment(const qv_proto::Equipment& record);
    const qv_res::EquipData* getEquipmentConfig() const;
    /// An unknown template counts as a weapon.
    static qv_res::EquipType getEquipType(int templateId);
    /// The template's stars, raised by growth.
    int getShowStar() const;
    int getEquipMainProper() const;

    std::uint32_t id = 0;
    int pttId = 0;
    int level = 0;
    int maxLevel = 0;
    int grow = 0;
    int scroll = 0; ///< Scrolls eaten towards the next growth.
    std::uint64_t exp = 0;
    int star = 0;
    bool isProtected = false;
    qv_res::EquipType type = qv_res::EQUIP_ATTACK;
};

/// The body of "showEquipEvolution" and "showEquipSynthesis"; 0 stands for none.
struct EvolutionPageVO {
    int equipId = 0;
    int scrollId = 0;
};
