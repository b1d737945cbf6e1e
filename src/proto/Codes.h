#pragma once

/// The meaning of the numbers that messages carry.
///
/// The fields are plain integers, since a server may send a value that is not listed here. The enumerations are
/// therefore unscoped: they compare with a field and are assigned to one without a cast.
namespace qv_proto {

// Goods

enum MoneyType : int {
    MONEY_SILVER = 1,
    MONEY_STONE = 2,
    MONEY_GOLD = 3,
    MONEY_GUILD_COIN = 4,
};

/// Says which table the id of a good refers to.
enum GoodsKind : int {
    GOODS_KIND_MONEY = 1, ///< the id is a MoneyType
    GOODS_KIND_ITEM = 2,
    GOODS_KIND_CHEST = 3,
    GOODS_KIND_CARD = 4,
    GOODS_KIND_GIFT = 5,
    GOODS_KIND_OUTFIT = 6,
    GOODS_KIND_CARD_FRAGMENT = 7,
    GOODS_KIND_MONTH_CARD = 8,
    GOODS_KIND_FUNC = 9,
    GOODS_KIND_EQUIP = 10,
    GOODS_KIND_SCROLL = 12,
    GOODS_KIND_EQUIP_FRAGMENT = 13,
};

/// Picks the member of a GoodsMiniInfo.
enum RewardForm : int {
    REWARD_NONE = 0,
    REWARD_NORMAL = 1,
    REWARD_CARD = 2,
    REWARD_SPECIAL = 3,
    REWARD_EQUIP = 4,
};

/// The store through which a purchase was paid; picks the member of a BalanceQueryUnion.
enum PaymentChannel : int {
    PAYMENT_NONE = 0,
    PAYMENT_PLATFORM = 1,
    PAYMENT_P91 = 2,
    PAYMENT_ITOOLS = 3,
    PAYMENT_XIAOMI = 4,
    PAYMENT_IN_APP = 5,
};

// Cards and the character

enum CardSellType : int {
    CARD_SELL_FOR_SILVER = 0,
    CARD_SELL_FOR_STONE = 1,
};

enum QvEvolutionType : int {
    EVOLUTION_BY_CARDS = 1, ///< material cards and soul chips
    EVOLUTION_BY_SOUL_CHIPS = 2,
};

/// Picks the member of a FormulaSynthetizeProduct.
enum ProductForm : int {
    PRODUCT_GOODS = 1,
    PRODUCT_CARDS = 2,
    PRODUCT_EQUIPS = 4,
};

/// The upgrades of the leader character that take time.
enum ACTOR_AURA : int {
    ACTOR_AURA_LEADER_SKILL = 1,
    ACTOR_AURA_KALPA = 2,
    ACTOR_AURA_TRAINING = 3,
};

// Fights

/// The kind of a SkillEffect; picks the member of its Effect.
enum EffectId : int {
    EFFECT_ATTACK = 1,
    EFFECT_ADD_STATE = 2,
    EFFECT_REMOVE_STATE = 3,
    EFFECT_ADD_BUFF = 4,
    EFFECT_DOT = 6,
    EFFECT_REMOVE_BUFF = 7,
    EFFECT_RECOVER = 9,
    EFFECT_ANGER = 10,
    EFFECT_ATTACK_PENETRATE = 11,
    EFFECT_ATTACK_SPUTTERING = 12,
    EFFECT_ATTACK_TO_LEADER = 13,
    EFFECT_CAST_LEADER_SKILL = 14,
    EFFECT_LEADER_SKILL_DISAPPEAR = 15,
    EFFECT_BLOCK_REBOUND = 16,
    EFFECT_REPLACE_CARD = 17, ///< has no payload
};

/// The bits of a SkillEffect's `effect_bitmask`.
enum EffectFlag : int {
    EFFECT_FLAG_BLOCKED = 2,
    EFFECT_FLAG_CRITICAL = 4,
    EFFECT_FLAG_DIES = 8,
};

/// The grade of the chest opened after a level. A paid chest is one grade better after an elite level.
enum DungeonLotteryType : int {
    DUNGEON_LOTTERY_FREE = 0,
    DUNGEON_LOTTERY_SMALL = 1,  ///< a story level's silver chest
    DUNGEON_LOTTERY_MEDIUM = 2, ///< a story level's gold chest, an elite level's silver chest, the agate key's
    DUNGEON_LOTTERY_LARGE = 3,  ///< an elite level's gold chest, the gold key's
};

enum E_TFIGHT_DIFFICULTY : int {
    TFIGHT_DIFFICULTY_LOW = 0,
    TFIGHT_DIFFICULTY_MIDDLE = 1,
    TFIGHT_DIFFICULTY_HIGH = 2,
};

// Rankings

/// The client asks for no other list than that of one nation.
enum ARENA_RANK_TYPE : int {
    ARENA_RANK_NATION = 2,
};

enum DailyRankType : int {
    DAILY_RANK_BAAL = 0,
    DAILY_RANK_DUNGEON = 1,
    DAILY_RANK_CHAT = 2,
    DAILY_RANK_FLOWER = 3,
};

// Chat, friends and mail

/// One bit for each channel.
enum ChannelType : int {
    CHANNEL_WORLD = 1,
    CHANNEL_NATION = 2,
    CHANNEL_GUILD = 4,
    CHANNEL_SYSTEM = 8,          ///< the revolving lamp, shown with the world chat
    CHANNEL_WORLD_SPEAKER = 16,  ///< loudspeakers, shown with the world chat
    CHANNEL_NATION_SPEAKER = 32, ///< loudspeakers, shown with the nation chat
};

/// Picks the member of a message_body.
enum ChatMessageType : int {
    CHAT_MESSAGE_TEXT = 1,
    CHAT_MESSAGE_VOICE = 2,
    CHAT_MESSAGE_LAMP = 3,
};

/// Picks the member of an ActorSearchCtx.
enum ActorSearchType : int {
    SEARCH_BY_LEVEL = 0,
    SEARCH_RANDOM = 1,
    SEARCH_BY_NAME = 2,
    SEARCH_BY_SHAKE = 3,
    SEARCH_BY_ZAPH = 4,
    SEARCH_BY_RID = 5,
};

enum ActorVisitFriend : int {
    VISIT_ALL_FRIENDS = 1, ///< sent with a friend id of 0
};

/// Picks the member of a MailTSD. All but battle reports are shown as ordinary mail.
enum MAIL_TYPE : int {
    MAIL_TYPE_NORMAL = 0,
    MAIL_TYPE_RF_SPIRIT = 1,
    MAIL_TYPE_ALL = 2,
    MAIL_TYPE_RF_GOLD = 3,
    MAIL_TYPE_BATTLE_REPORT = 4,
};

/// Picks the member of a BRContent.
enum BattleReportType : int {
    BATTLE_REPORT_ARENA = 1,
    BATTLE_REPORT_DUEL = 2,
    BATTLE_REPORT_ROBBERY = 3,
};

// Guilds

/// Indices into a GuildStatusAck's `permission`.
enum GuildPermission : int {
    GUILD_MAY_LEAVE = 0,
    GUILD_MAY_APPROVE = 1,
    GUILD_MAY_KICK = 2,
    GUILD_MAY_SET_SLOGAN = 3,
    GUILD_MAY_APPOINT = 5,
    GUILD_MAY_DISBAND = 6,
    GUILD_MAY_OPEN_STAGE = 7,
};

/// Picks the member of a GuildSearchCtx.
enum GuildSearchType : int {
    GUILD_SEARCH_BY_ID = 0,
    GUILD_SEARCH_BY_NAME = 1,
    GUILD_SEARCH_RANDOM = 2,
};

/// Picks the member of a GuildCoinExchangeCtx.
enum GuildExchangeType : int {
    GUILD_EXCHANGE_CARD_FRAGMENT = 0,
    GUILD_EXCHANGE_FEROCIOUS_MIEN = 1,
};

/// 6, 7 and 9 are events of the guild dungeon. The member concerned is the first of `paras`; in a transfer, the second.
enum GuildNewsType : int {
    GUILD_NEWS_JOINED = 0,
    GUILD_NEWS_KICKED = 1,
    GUILD_NEWS_LEFT = 2,
    GUILD_NEWS_APPOINTED = 3,
    GUILD_NEWS_DISMISSED = 4,
    GUILD_NEWS_TITLE_TRANSFERRED = 5,
    GUILD_NEWS_LEVEL_UP = 8,
    GUILD_NEWS_SLOGAN = 10,
    GUILD_NEWS_CHAT = 11,
    GUILD_NEWS_TITLE_AUTO_TRANSFERRED = 12,
};

} // namespace qv_proto
