/*
 * Feeds short pieces of XML to the setting classes and checks what they make of them, above all of
 * odd input: repeated ids, unknown names, damaged files and positions out of range. The fixture
 * writes each piece into a temporary package directory and returns its name, which goes straight
 * into a setting's constructor. The tests of enum names and skill parameters need no files. Those
 * of devices also depend on the global screen size, which they set before they ask for a device or
 * layout.
 */
#include "Common/Data/CardSetting.h"
#include "Common/Data/DeviceSetting.h"
#include "Common/Data/SkillActionSetting.h"
#include "Common/Data/SystemSetting.h"
#include "Common/Data/XmlTables.h"
#include "Main/Global.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "support/TemporaryDirectory.h"

#include <gmock/gmock.h>

using enum_convert::StringToEnum;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

// The directory is a member, so it is there before the constructor body makes it the package, and
// it goes away with the test.
class XmlSettings : public testing::Test {
protected:
    XmlSettings() { engine::FileSystem::instance().setPackageDirectory(m_package.path().string()); }

    /// Writes a file whose root holds `body`, and gives its name.
    std::string file(std::string_view body, const std::string& name = "settings.xml")
    {
        // The default name is used again by each call, which replaces the file before it. A
        // setting must therefore be built before the next one is written.
        engine::writeFile((m_package.path() / name).string(), fmt::format("<root>{}</root>", body));
        return name;
    }

    static std::string device(int width, int height, int isDefault)
    {
        return fmt::format(
            "<DeviceAdapted><width>{}</width><height>{}</height><isDefault>{}</isDefault></DeviceAdapted>", width,
            height, isDefault);
    }

    // These are globals that outlast the test, so a test that depends on the screen has to set
    // them itself.
    static void setScreen(int width, int height)
    {
        Global::g_deviceWidth = width;
        Global::g_deviceHeight = height;
    }

    TemporaryDirectory m_package;
};

TEST(EnumNames, MatchByTenCharactersWithoutTrailingSpace)
{
    // Trailing spaces are dropped before comparing, but leading ones, as in the next line, prevent
    // a match.
    EXPECT_EQ(StringToEnum<quorvel::Element>("ELEM_FIRE  "), 3);
    EXPECT_EQ(StringToEnum<quorvel::Element>("  ELEM_FIRE"), -1);
    EXPECT_EQ(StringToEnum<quorvel::Element>(""), -1);
    EXPECT_EQ(StringToEnum<quorvel::Profession>("  "), 0);
    EXPECT_EQ(StringToEnum<quorvel::Profession>("XIANG"), -1);
    // "castOnebyOther" and "castOnebyOne" share their first ten characters, "castOnebyO", and so
    // count as the same. "castOneby" has only nine and fits neither.
    EXPECT_EQ(StringToEnum<WorkType>("castOnebyOther"), WorkType::CastOnebyOne);
    EXPECT_EQ(StringToEnum<WorkType>("castOneby"), WorkType::Unknown);
}

TEST_F(XmlSettings, CardsRunFromTheFirstCardElementAndTheFirstOfAnIdStays)
{
    // Note is passed over because it stands before the first Card; Other is read as a card because
    // it comes after. The id " 1x" is read as 1, so the card named Second repeats an id and is
    // dropped, which leaves two.
    const CardSetting cards(file(R"(<Note><id>9</id></Note>
        <Card><id> 1x</id><name>A &amp; B</name><prof>YAO</prof><element>lucid</element><hpStep>1.5</hpStep></Card>
        <Card><id>1</id><name>Second</name></Card>
        <Other><id>2</id><prof>BARD</prof><star>4</star></Other>)"));

    ASSERT_EQ(cards.size(), 2U);
    const CardInfo& first = *cards.find(1);
    EXPECT_EQ(std::tuple(first.name, first.prof, first.element, first.hpStep, first.star),
              std::tuple("A & B", quorvel::YAO, quorvel::ELEM_LUCID, 1.5F, 0));
    // An unknown profession gives -1 and doesn't cost the card its other fields.
    EXPECT_EQ(cards.find(2)->prof, -1);
    EXPECT_EQ(cards.find(2)->star, 4);
}

TEST_F(XmlSettings, AMissingOrDamagedFileIsLoggedAndLeavesTheSettingEmpty)
{
    const engine::LogRecorder log(engine::LogLevel::Error);
    EXPECT_EQ(CardSetting("absent.xml").size(), 0U);
    // The unclosed element makes the whole file fail, so even the FPS element in front of it has
    // no effect. The last line of the test reads the same element from an intact file.
    EXPECT_FALSE(SystemSetting(file(R"(<FPS showFPS="1"/><open>)")).showFPS);
    EXPECT_THAT(log.lines(), ElementsAre(StartsWith("Failed to read config,path=absent.xml"),
                                         StartsWith("Failed to parse config,path=" + m_package.path().string())));
    EXPECT_TRUE(SystemSetting(file(R"(<FPS showFPS="1"/>)")).showFPS);
}

TEST_F(XmlSettings, SkillActionsKeepBothSidesInFileOrder)
{
    const SkillActionSetting actions(file(R"(
        <SkillAction id="5" name="bolt"><workType>cast</workType><lastTime>0.5</lastTime>
            <perform><Element type="playEffect" delayTime="0.25" name="laser" param="fly:1"/><Element type="?"/></perform>
        </SkillAction>
        <SkillAction id="5" name="second"/>)"));

    // Both actions have the id 5, and the first one is kept.
    const SkillActionInfo& bolt = *actions.find(5);
    EXPECT_EQ(std::tuple(bolt.name, bolt.workType, bolt.lastTime), std::tuple("bolt", WorkType::Cast, 0.5F));
    EXPECT_THAT(bolt.targetPerform, IsEmpty());
    ASSERT_EQ(bolt.perform.size(), 2U);
    const SkillActionElement& laser = bolt.perform[0];
    EXPECT_EQ(std::tuple(laser.type, laser.delayTime, laser.name), std::tuple(ElementType::PlayEffect, 0.25F, "laser"));
    EXPECT_TRUE(laser.testParmByKey("fly", "1"));
    // An element of unknown type keeps its place in the list instead of being left out.
    EXPECT_EQ(bolt.perform[1].type, ElementType::Unknown);
}

TEST(SkillParameters, TwentyAreKeptAndTenAreSeen)
{
    // Empty parts vanish, anything after a second colon is dropped, spaces around a key stay, and
    // a key without a colon gets an empty value.
    EXPECT_THAT(SParam::initParms("a:1,,speed:3:4, b ,"),
                ElementsAre(SParam{"a", "1"}, SParam{"speed", "3"}, SParam{" b ", ""}));

    std::string many;
    for (int number = 1; number <= 25; ++number) {
        many += fmt::format("p{0}:{0},", number);
    }
    const SkillActionElement element{.params = SParam::initParms(many)};
    EXPECT_EQ(element.params.size(), 20U);
    EXPECT_EQ(element.getParmByKey("p10"), "10");
    // p11 is among the twenty kept but lies beyond the ten that are searched. It is treated as
    // absent, and an absent key compares equal to an empty value, as the next line shows.
    EXPECT_FALSE(element.hasParmByKey("p11"));
    EXPECT_TRUE(element.testParmByKey("p11", ""));
}

TEST_F(XmlSettings, KeyedTablesReadTheirOwnRecords)
{
    EXPECT_EQ(CardLevelSetting(file("<CardLevel><level>2</level><exp>30</exp></CardLevel>")).find(2)->exp, 30);
    EXPECT_EQ(ChapterSetting(file("<Chapter><id>2</id><name>Hills</name></Chapter>")).find(2)->name, "Hills");
    // The fraction is cut off: 12.5 is read as 12.
    EXPECT_EQ(CharacterSetting(file("<Character><lv>2</lv><avd>12.5</avd></Character>")).find(2)->avd, 12.F);
    EXPECT_EQ(InbornSetting(file("<Inborn><id>2</id><card>1</card><level>9</level></Inborn>")).find(2)->level, 9);
    EXPECT_EQ(MonsterCardSetting(file("<MonsterCard><id>2</id><cardId>8</cardId></MonsterCard>")).find(2)->cardId, 8);
    EXPECT_EQ(SkillSetting(file("<Skill><id>2</id><name>Bolt</name></Skill>")).find(2)->name, "Bolt");
}

TEST_F(XmlSettings, DramasAndPlotsWithATakenIdAreListedButNotMapped)
{
    const DramaSetting dramas(file(R"(<Drama><id>1</id></Drama><Drama><id>3</id><chapter>2</chapter></Drama>
        <Drama><id>3</id><chapter>2</chapter><name>again</name></Drama>)"));
    // The map points into the list itself, so the list must not grow or move once the map is
    // filled.
    EXPECT_EQ(dramas.m_dramaById.at(3), &dramas.m_dramaList[1]);
    EXPECT_EQ(dramas.m_dramasByChapter.at(2).size(), 2U);
    EXPECT_EQ(dramas.getDramaTableIndex(dramas.m_dramaList[2]), 1);
    EXPECT_EQ(dramas.getDramaTableIndex({.id = 2}), -1);

    const PlotSetting plots(
        file(R"(<Plot><id>7</id><dramaID>1</dramaID></Plot><Plot><id>9</id><dramaID>2</dramaID></Plot>
        <Plot><id>8</id><dramaID>2</dramaID></Plot>)"));
    // The index counts within the drama: plot 8 is third in the file but second in drama 2, hence
    // 1.
    EXPECT_EQ(plots.getTabelIndexInDrama(*plots.m_plotById.at(8)), 1);
    EXPECT_EQ(plots.getTabelIndexInDrama({.id = 8, .dramaID = 5}), -1);
}

TEST_F(XmlSettings, UnlockLevelsIgnorePositionsOutsideTheirList)
{
    const TacticUnlockSetting unlocks(file(R"(<fight num="3"><unlock pos="0" level="1"/><unlock pos="2" level="9"/>
        <unlock pos="3" level="7"/><unlock pos="-1" level="7"/></fight><substitute num="-2"><unlock/></substitute>)"));
    // num sets the length, and levels not given stay 0. Positions 3 and -1 lie outside the three
    // places; a negative num gives an empty list.
    EXPECT_THAT(unlocks.m_fightUnlockLevels, ElementsAre(1, 0, 9));
    EXPECT_THAT(unlocks.m_substituteUnlockLevels, IsEmpty());
}

TEST_F(XmlSettings, TheBestDeviceHasTheSizeElseTheProportionsElseIsTheLastDefault)
{
    // 1536x2048 is found by its size. 1200x1600 has the proportions 3:4 and gets 768x1024, which
    // is listed before the other 3:4 device. 720x1280 fits none and gets 640x960, the last with
    // isDefault 1; the 2 of the third device doesn't make it a default.
    const DeviceSetting devices(file(device(768, 1024, 1) + device(640, 960, 1) + device(1536, 2048, 2)));
    for (const auto& [width, height, bestWidth] : {std::tuple(1536, 2048, 1536), {1200, 1600, 768}, {720, 1280, 640}}) {
        setScreen(width, height);
        EXPECT_EQ(devices.getBestDevice()->width, bestWidth);
    }
}

TEST_F(XmlSettings, ALayoutComesFromTheBestDeviceThatHasItAndIsRemembered)
{
    DeviceSetting& devices =
        DeviceSetting::initDeviceSetting(file(device(100, 100, 0) + device(640, 960, 1) + device(768, 1024, 0)));
    setScreen(768, 1024);
    engine::Size size{1, 1};
    // A miss leaves the size untouched and is not remembered, since the same name is found further
    // down once its file exists.
    EXPECT_EQ(devices.getCCBFullPath("a", size), std::nullopt);
    EXPECT_EQ(size.width, 1);

    for (const char* name : {"100x100/a", "640x960/a", "100x100/b", "640x960/c", "768x1024/c"}) {
        file("", std::string("ccb/") + name);
    }
    EXPECT_EQ(devices.getCCBFullPath("c", size), "ccb/768x1024/c");
    // Only the 100x100 device has this layout, so it is used although it neither fits the screen
    // nor is a default.
    EXPECT_EQ(devices.getCCBFullPath("b", size), "ccb/100x100/b");
    EXPECT_EQ(devices.getCCBFullPath("a", size), "ccb/640x960/a");
    // The exact device now has the layout as well, but the earlier answer must stay. The size
    // still comes from the 640x960 device.
    file("", "ccb/768x1024/a");
    EXPECT_EQ(devices.getCCBFullPath("a", size), "ccb/640x960/a");
    EXPECT_EQ(size.height, 960);
}

} // namespace
