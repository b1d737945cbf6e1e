#include "Common/Util/SoundRecorder.h"
#include "engine/io/FileSystem.h"
#include "platform/Device.h"
#include "platform/DrumletHelper.h"
#include "platform/PlatformTest.h"
#include "platform/SdkConversions.h"
#include "platform/XoLoginDelegate.h"

#include <minizip/unzip.h>

#include <fstream>

namespace {

using namespace testing;
using Sdk = PlatformTest;

constexpr const char* kForwards = "platform/orbkit/OrbkitPlatform";
constexpr const char* kGivesText = "()Ljava/lang/String;";

// A plain test without the fixture, because constructing the fixture would start the VM whose
// absence is tested here.
TEST(WithoutJava, EveryCallGivesItsDefault)
{
    if (javaHasStarted())
        GTEST_SKIP() << kJavaHasStarted;
    loginRet_ record;
    EXPECT_EQ(QzPlatform::instance().QzGetLoginRecord(record), 0);
    EXPECT_FALSE(QzPlatform::instance().QzFeedback("game", "text"));
    // With no Java side to ask, the id part is empty and just the fixed suffix is left.
    EXPECT_EQ(DeviceInfoCollector::getEncodeDeviceId(), "_quorvel");
    XoLoginDelegate::instance().initialize();
    EXPECT_TRUE(XoLoginDelegate::instance().isNeedLoginWithPasswd());
}

TEST(ShellClasses, LinkNoLambdaForTheVmToGenerateClassesAtTheirFirstCall)
{
    // A class that links a lambda, a method reference or a concatenation through the VM lists its bootstrap methods.
    unzFile jar = unzOpen64(JAVA_CLASSES);
    ASSERT_NE(jar, nullptr);
    int classes = 0;
    // Any status but UNZ_OK ends the loop, the end of the list among them, so the count after the
    // loop has to show that classes were really read.
    for (int status = unzGoToFirstFile(jar); status == UNZ_OK; status = unzGoToNextFile(jar)) {
        unz_file_info64 info{};
        ASSERT_EQ(unzGetCurrentFileInfo64(jar, &info, nullptr, 0, nullptr, 0, nullptr, 0), UNZ_OK);
        std::string name(info.size_filename, '\0');
        // The first call gave the length of the name and this one fills it in. The buffer has
        // exactly that length, without a terminating NUL, which std::string keeps itself.
        unzGetCurrentFileInfo64(jar, nullptr, name.data(), info.size_filename, nullptr, 0, nullptr, 0);
        if (!name.ends_with(".class"))
            continue;
        ++classes;
        std::string bytes(info.uncompressed_size, '\0');
        ASSERT_EQ(unzOpenCurrentFile(jar), UNZ_OK);
        EXPECT_EQ(unzReadCurrentFile(jar, bytes.data(), static_cast<unsigned>(bytes.size())), std::ssize(bytes));
        unzCloseCurrentFile(jar);
        // A class file stores the names of its attributes as plain text, so a search of the raw
        // bytes finds the attribute without parsing the class.
        EXPECT_THAT(bytes, Not(HasSubstr("BootstrapMethods"))) << name;
    }
    unzClose(jar);
    EXPECT_GT(classes, 20);
}

// A failed lookup or a Java exception stays pending in JNI until it is cleared, and most JNI calls
// are illegal while it does. The VM checks each call here, so every line also tests that the one
// before it cleaned up.
TEST_F(Sdk, WhatIsMissingOrThrowsLeavesNoExceptionBehind)
{
    EXPECT_FALSE(jni::callStatic("no/such/Class", "f", "()V").found());
    EXPECT_FALSE(jni::callStatic(kForwards, "noSuchMethod", "()V").found());
    EXPECT_EQ(jni::callStatic("java/lang/Integer", "parseInt", "(Ljava/lang/String;)I", {"x"}).toInt(), 0);
    EXPECT_EQ(jni::newString("a").textField("noSuchField"), "");
    // Java counts UTF-16 units: one for the first character and a surrogate pair for the second, 1
    // + 2 = 3.
    EXPECT_EQ(jni::newString("名🐉").call("length", "()I").toInt(), 3);
    // The byte 0xFF can't occur in UTF-8, so it comes back as the replacement character while the
    // valid text before it survives.
    EXPECT_EQ(jni::newString("名🐉\xff").text(), "名🐉\uFFFD");
}

TEST_F(Sdk, ALoginReachesTheGameInTheNextFrameAndIsRemembered)
{
    const auto& results = record<loginRet_>("login", "checkOrbkitLogin");
    const engine::LogRecorder log;
    platform.checkLogin();
    platform.login();
    EXPECT_THAT(calls(), IsSupersetOf({"QzSetPermisson 16777215", "QzLogin 2"}));
    // The SDK has been called, but its answer is still waiting for the engine's thread, so no
    // notification may have gone out before the next frame.
    EXPECT_THAT(results, IsEmpty());

    nextFrame();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].open_id, "zaph-" + DeviceInfoCollector::getDeviceId());
    EXPECT_EQ(results[0].pf_key, "stand-in-pf-key");
    EXPECT_THAT(results[0].token,
                ElementsAre(TokenRet{1, "stand-in-access-token", INT64_MAX}, Field(&TokenRet::type, 2)));
    EXPECT_FALSE(log.contains("stand-in-"));

    // The Java side fills an object that the caller passes in. Converted back, it must equal the
    // result that the notification carried.
    const auto copy = jni::newObject("com/morvask/orbkit/api/LoginRet");
    EXPECT_EQ(jni::callStatic(kForwards, "QzGetLoginRecord", "(Lcom/morvask/orbkit/api/LoginRet;)I", {copy}).toInt(),
              2);
    EXPECT_EQ(sdk::readLoginRet(copy), results[0]);

    // Two more checks, one before and one after signing out, add just one result, and no frame is
    // stepped between them. The total therefore goes from 1 to 2.
    platform.checkLogin();
    platform.loginOut();
    platform.checkLogin();
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(Sdk, WithoutAnObserverTheWakeUpWaitsAheadOfTheLatestLoginAndAShareIsDropped)
{
    const auto& logins = record<loginRet_>("login", "checkOrbkitLogin");
    const auto& shares = record<ShareRet>("system", "onShareResult");
    const engine::LogRecorder log;
    // Each change of the observer is followed by a frame, since what it releases arrives on the
    // engine's thread.
    const auto observe = [&](int on) {
        jni::callStatic(kForwards, "setObserver", "(I)V", {on});
        nextFrame();
    };
    observe(0);
    OrbkitAPI::instance().loginWithZaph();
    OrbkitAPI::instance().loginWithVesko();
    QzPlatform::instance().QzSendToZaphWithPhoto(1, "a.jpg");
    java->raiseDeviceEvent("wakeUp", 2);

    // The wake-up was raised last but comes out first and alone. The login needs a further call of
    // setObserver.
    observe(1);
    EXPECT_TRUE(log.contains("OnWakeupNotify: platform 2"));
    EXPECT_THAT(logins, IsEmpty());
    observe(1);
    // Once more, to show that the login is handed over a single time and that the earlier one,
    // which the second replaced, does not follow.
    observe(1);
    EXPECT_THAT(logins, ElementsAre(Field(&loginRet_::platform, 1)));
    EXPECT_THAT(shares, IsEmpty());
}

TEST_F(Sdk, TheForwardsReachTheSdkAndNeverReadBeyondAnArray)
{
    const auto forward = [](const char* name, const char* signature, std::initializer_list<jni::Argument> with = {}) {
        return jni::callStatic(kForwards, name, signature, with);
    };
    // The array holds 3 bytes. The lengths 2, 4000 and -1 must reach the SDK as 2, 3 and 0, as the
    // journal below shows.
    for (const int length : {2, 4000, -1})
        forward("QzSendToVeskoWithPhoto", "(ILjava/lang/String;[BI)V", {1, "t", jni::newByteArray("abc"), length});
    // A null text arrives as an empty one, hence the two spaces in the journal, and a null array
    // counts as 0 bytes despite the length 9.
    forward("QzSendToVesko", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;[BI)V",
            {0, "a", jni::Value(), "c", "d", jni::Value(), 9});
    forward("QzSendToZaph", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
            {2, "a", "b", "c", "d", 1});
    forward("QzSendToZaphWithPhoto", "(ILjava/lang/String;)V", {1, "p"});
    forward("QzTestSpeed", "(Ljava/util/List;)V", {jni::newArrayList({"x", "y"})});
    forward("QzReportEvent", "(Ljava/lang/String;Ljava/lang/String;Z)V", {"n", "b", true});
    forward("QzEnableCrashReport", "(ZZ)V", {false, true});
    forward("QzSetPermisson", "(I)V", {5});
    forward("QzLogPlatformSDKVersion", "()V");
    EXPECT_TRUE(forward("QzFeedBack", "(Ljava/lang/String;Ljava/lang/String;)Z", {"g", "t"}).toBool());
    EXPECT_TRUE(forward("QzLogout", "()Z").toBool());
    // Exact and in order, which works because the fixture's constructor emptied the journal of
    // what starting up had left in it.
    EXPECT_THAT(calls(), ElementsAre("QzSendToVeskoWithPhoto 1 t 2", "QzSendToVeskoWithPhoto 1 t 3",
                                     "QzSendToVeskoWithPhoto 1 t 0", "QzSendToVesko 0 a  c d 0",
                                     "QzSendToZaph 2 a b c d 1", "QzSendToZaphWithPhoto 1 p", "QzTestSpeed [x, y]",
                                     "QzReportEvent n b true", "QzEnableCrashReport false true", "QzSetPermisson 5",
                                     "QzLogPlatformSDKVersion", "QzFeedback g t", "QzLogout"));

    // Signing in may ask the SDK for more than this, so the journal only has to contain these
    // lines.
    forward("QzLogin", "(I)V", {1});
    forward("QzRefreshJyToken", "()V");
    EXPECT_THAT(calls(), IsSupersetOf({"QzLogin 1", "QzRefreshJyToken"}));

    for (const auto& [name, text] : {std::pair{"QzGetChannelId", "2000"},
                                     {"QzGetRegisterChannelId", "2000"},
                                     {"QzGetVersion", "stand-in"},
                                     {"QzGetPf", "desktop"},
                                     {"QzGetPfKey", "stand-in-pf-key"}})
        EXPECT_EQ(forward(name, kGivesText).text(), text);
    // Each question is asked with a number that the SDK accepts and with 77, which it does not, so
    // a forward that ignored its argument would fail.
    for (const auto& [name, known] :
         {std::pair{"QzIsPlatformInstalled", 2}, {"QzIsPlatformSupportApi", 1}, {"QzCheckApiSupport", 0}}) {
        EXPECT_TRUE(forward(name, "(I)Z", {known}).toBool()) << name;
        EXPECT_FALSE(forward(name, "(I)Z", {77}).toBool()) << name;
    }

    // The answer comes back in an object that the caller supplies: the first address of the list,
    // with port 80.
    const auto best = jni::newObject("com/morvask/orbkit/schedule/SchedulingInfo");
    forward("QzGetBestSchedulingIp", "(Lcom/morvask/orbkit/schedule/SchedulingInfo;Ljava/util/List;)I",
            {best, jni::newArrayList({"first", "second"})});
    EXPECT_EQ(best.textField("ip"), "first");
    EXPECT_EQ(best.intField("port"), 80);
}

TEST_F(Sdk, APostGoesThroughTheServiceThatSignedIn)
{
    const auto& results = record<ShareRet>("system", "onShareResult");
    // Five bytes, which is the 5 at the end of the expected calls: the size of the picture travels
    // with it.
    engine::writeFile(dataDirectory.path() / "p.jpg", "12345");
    const auto share = [&](int service, ShareScene scene) {
        login.m_loginPlatform = service;
        platform.sendToZaph(scene, "title", "desc", "url", "p.jpg");
        nextFrame();
        return calls();
    };
    engine::FileSystem::instance().addSearchPath(dataDirectory.path().string());
    // Signed in through neither service, a post reaches no SDK and gives no result, so three
    // results are expected below after four posts.
    EXPECT_THAT(share(0, ShareScene::Friend), IsEmpty());
    EXPECT_THAT(share(2, ShareScene::Friend), ElementsAre("QzSendToZaph 2 title desc url p.jpg 5"));
    EXPECT_THAT(share(1, ShareScene::PublicSpace), ElementsAre("QzSendToVeskoWithPhoto 1 quorvel 5"));
    // This post does not carry p.jpg: the pattern wants a number of at least two digits, and the
    // picture has only 5 bytes.
    EXPECT_THAT(share(1, ShareScene::Friend),
                ElementsAre(MatchesRegex("QzSendToVesko 0 title desc url MSG_INVITE [1-9][0-9]+")));
    EXPECT_THAT(results, ElementsAre(Field(&ShareRet::platform, 2), Field(&ShareRet::platform, 1), _));
    // The channel is asked before the service: the same service 2 that posted through one SDK
    // above now posts through another.
    useChannel(kP91);
    EXPECT_THAT(share(2, ShareScene::Friend), ElementsAre("P91.ndShareToThirdPlatform desc p.jpg"));
}

TEST_F(Sdk, ThePasswordHelperWaitsToBeInitialisedAndBoundsWhatItCopies)
{
    auto& helper = XoLoginDelegate::instance();
    const engine::LogRecorder log;
    // Longer than the helper keeps: 63 of the 200 characters are left in lastLoginUser.
    const std::string account(200, 'a');
    java->setDeviceProperty("id", "860000000000001");
    // Before initialize this call must have no effect, so no user is remembered and the log below
    // has no line for it.
    helper.login(account, "secret");
    helper.initialize();
    EXPECT_EQ(helper.lastLoginUser(), "");

    helper.login(account, "secret");
    // A wrong code fails the login but does not end it. After a refresh the right code still
    // completes it, which gives the four log lines in this order.
    helper.checkPictureAndLogin("wrong");
    EXPECT_TRUE(helper.isNeedLoginWithPasswd());
    helper.refreshPictureData();
    helper.checkPictureAndLogin(helper.getPicture());
    nextFrame();
    EXPECT_THAT(log.lines(),
                ElementsAre("onNeedPicture", "loginFailed 2:wrong code", "onNeedPicture", "loginSuccessSig"));
    EXPECT_TRUE(helper.checkLocalSigValid());
    EXPECT_EQ(helper.lastLoginUser().size(), 63u);
    EXPECT_THAT(helper.getBasicUserInfo(account), FieldsAre(860000000000001, SizeIs(128), 1));
    EXPECT_THAT(helper.getSTSig(), FieldsAre(SizeIs(16), SizeIs(96)));

    // The && runs the second call only if the first succeeded, so a true result means that both
    // did their work.
    EXPECT_TRUE(helper.resetLoginProcess() && helper.clearUserLoginData());
    EXPECT_THAT(helper.getSTSig(), FieldsAre("", ""));
}

TEST_F(Sdk, TheSecurityCheckReportsEachOutcomeOnce)
{
    auto& check = DrumletHelper::instance();
    check.init(0);
    nextFrame();
    // The outcome of the first check is left untaken on purpose. After the second one only the
    // failure may be reported, and taking it clears it.
    java->setDeviceProperty("securityResult", "-1");
    check.init(0);
    nextFrame();
    EXPECT_FALSE(check.takeCompleted());
    EXPECT_TRUE(check.takeFailed());
    EXPECT_FALSE(check.takeFailed());
}

TEST_F(Sdk, ADataFolderMakesADeviceIdOfItsOwnAtItsFirstLaunchAndKeepsIt)
{
    const std::string id = DeviceInfoCollector::getDeviceId();
    EXPECT_THAT(id, MatchesRegex("86[0-9]{13}"));
    std::ifstream state(deviceDirectory.path() / "device" / "state.properties");
    const std::string kept((std::istreambuf_iterator<char>(state)), std::istreambuf_iterator<char>());
    // The line break belongs to the pattern, so a longer id that merely begins with this one would
    // not match.
    EXPECT_THAT(kept, HasSubstr("id=" + id + "\n"));
}

TEST_F(Sdk, EachDataFolderSignsInToTheMessengerWithAnAccountOfItsOwn)
{
    const auto& results = record<loginRet_>("login", "checkOrbkitLogin");
    const auto signIn = [&] {
        platform.login();
        nextFrame();
        return results.empty() ? std::string() : results.back().open_id;
    };
    // Moves the Java side to another data folder within the running VM, since the process cannot
    // start a second one.
    const auto takeUp = [](const std::filesystem::path& data) {
        jni::callStatic("com/morvask/quorvel/Device", "open", "(Ljava/lang/String;)V", {data.string()});
    };
    const std::string own = signIn();
    EXPECT_EQ(own, "zaph-" + DeviceInfoCollector::getDeviceId());

    const TemporaryDirectory another;
    takeUp(another.path());
    EXPECT_THAT(signIn(), AllOf(StartsWith("zaph-86"), Ne(own)));
    takeUp(deviceDirectory.path());
    EXPECT_EQ(signIn(), own);

    // A phone set up before each had an account of its own keeps the one that it signed in to, if it did.
    for (const auto& [state, account] :
         {std::pair{"id=861000000000001\nsignedIn=0\n", "tester"}, {"id=861000000000002\n", "861000000000002"}}) {
        // With signedIn=0 the account is the shared tester, and without that line it is the id of
        // the phone itself.
        const TemporaryDirectory older;
        std::filesystem::create_directories(older.path() / "device");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before takeUp opens the folder.
        std::ofstream(older.path() / "device" / "state.properties") << state;
        takeUp(older.path());
        EXPECT_EQ(signIn(), fmt::format("zaph-{}", account)) << state;
        // Goes back to the fixture's folder before the older one leaves scope, so that the device
        // does not keep using it.
        takeUp(deviceDirectory.path());
    }
}

TEST_F(Sdk, TheVmMapsTheClassesOfItsStartFromTheArchiveThatTheBuildMade)
{
    std::ifstream maps("/proc/self/maps");
    const std::string mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    // The archive lies beside the jar under the same name with another extension, and it appears
    // among the mappings of the process only if the VM really uses it.
    EXPECT_THAT(mapped, HasSubstr(std::filesystem::path(JAVA_CLASSES).replace_extension(".jsa").string()));
}

TEST_F(Sdk, TheDeviceStateReadsBackAsJavaPropertiesReadThem)
{
    // Holds what the properties format treats specially: outer blanks, separators, comment signs,
    // a backslash, a line break and a tab. The escape at the end is literal text and must not turn
    // into a letter.
    const std::string account = " a=b: c#!\\ é名\n\t end \\u0041 ";
    java->setDeviceProperty("account", account);
    const auto path = (deviceDirectory.path() / "device" / "state.properties").string();
    const auto properties = jni::newObject("java/util/Properties");
    // Loading from a byte stream reads Latin-1, so a character beyond it survives only if it was
    // written as an escape.
    properties.call("load", "(Ljava/io/InputStream;)V",
                    {jni::newObject("java/io/FileInputStream", "(Ljava/lang/String;)V", {path})});
    const auto property = [&](const char* name) {
        return properties.call("getProperty", "(Ljava/lang/String;)Ljava/lang/String;", {name}).text();
    };
    EXPECT_EQ(property("account"), account);
    EXPECT_EQ(property("id"), DeviceInfoCollector::getDeviceId());
}

TEST_F(Sdk, TheGuestIdOfADeviceNeverChanges)
{
    // The ends of each range are mapped within their own kind, a to h and 9 to 0 for instance,
    // while punctuation passes unchanged.
    java->setDeviceProperty("id", "az-AZ:09");
    EXPECT_EQ(DeviceInfoCollector::getEncodeDeviceId(), "ha-TM:70_quorvel");
    // A dash maps to itself, so only the cut shows: 127 characters are kept, and the suffix
    // follows in full.
    java->setDeviceProperty("id", std::string(200, '-'));
    EXPECT_EQ(DeviceInfoCollector::getEncodeDeviceId(), std::string(127, '-') + "_quorvel");
    EXPECT_EQ(Network::checkNetwork(), 2);
}

TEST_F(Sdk, AVoiceRecordingIsTimedInWholeSecondsAndLeavesAFile)
{
    SoundRecorder& recorder = SoundRecorder::instance();
    EXPECT_FALSE(recorder.isRecording());
    recorder.startRecoder();
    EXPECT_TRUE(recorder.isRecording());
    // Just under two seconds must count as 1, which tells cutting off from rounding.
    run(1.95f);
    recorder.stopRecoder();
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_THAT(calls(), testing::ElementsAre("SoundRecorder.start", "SoundRecorder.stop"));
    EXPECT_EQ(recorder.getRecorderTime(), 1);
    EXPECT_TRUE(std::filesystem::exists(SoundRecorder::getFilePath()));
}

} // namespace
