// The start-up login against a real server on 127.0.0.1: what the server receives, and
// how the first good reply configures the device number and the advertisements.
#include <algorithm>

#include "engine/base/Ref.h"
#include "game/core/DataManager.h"
#include "game/core/SaveKeys.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/ApplicationLogin.h"
#include "tests/game/services/ServicesTestSupport.h"

using namespace servicestest;

namespace {

// Holds the login and the ads as members so that a test can replace or drop either one in the
// middle of a run. A test sets loginReply to choose the server's answer, then reads the outcome
// from the store, the ads, the log and the requests the server saw.
class LoginTest : public ServicesTest {
protected:
    void TearDown() override {
        // The login goes first because init() was handed the bare pointer from ads.get(). Keep
        // this order, so that the login does not outlive the ads it was given, and drop both
        // before the base fixture takes down the rest.
        login.reset();
        ads.reset();
        ServicesTest::TearDown();
    }
    // One start-up login whose reply is `json`; returns what the server received.
    Server::Request loginAnswered(const std::string& json) {
        // The handler keeps its own copy of json because it runs later, when the request reaches
        // the server. A new ApplicationLogin per call acts as a new start of the game: its handled
        // state begins unset, while the store and the ads carry over from the call before.
        loginReply = [json](const Server::Request&) { return Server::Reply::text(200, json); };
        login = tg::makeRef<ApplicationLogin>(http);
        login->init(ads.get());
        login->login();
        settle();
        auto seen = requestsTo(kLoginPath);
        // Requests from earlier calls in the same test are still in the list, so the last entry is
        // the one wanted. If the list is empty, an empty Request is returned, because back() on an
        // empty vector is undefined.
        return seen.empty() ? Server::Request{} : seen.back();
    }
    // The default -999 marks "nothing stored". No test here saves that number, so it cannot be
    // confused with a real or a refused device number.
    static int storedDeviceId() { return DataManager::loadData(SaveKey::device_id, -999); }

    tg::RefPtr<AdvertisementManager> ads = tg::makeRef<AdvertisementManager>();
    tg::RefPtr<ApplicationLogin> login;
};

}  // namespace

TEST_F(LoginTest, TheServerReceivesOneAuthenticatedFormPost) {
    // The model holds a space, an ampersand and an equals sign on purpose. Sent raw, the ampersand
    // would end the model field early and "Co=2" would look like a field of its own; the expected
    // body has them as %20, %26 and %3D.
    host->model = "Tab & Co=2";
    const Server::Request r = loginAnswered("{}");
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, kLoginPath);
    EXPECT_EQ(r.header("authorization"), basic(kLoginCredentials));
    EXPECT_EQ(r.header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(r.bodyText(), "pn=com.example.terraguard&pv=1.2.0&ov=14&lang=en&model=Tab%20%26%20Co%3D2&json=1");
    // A count of one also shows that the credentials go out with the first request, not in a
    // second try after a refusal.
    EXPECT_EQ(requestsTo(kLoginPath).size(), 1u);
    EXPECT_TRUE(logs.contains("pn=com.example.terraguard&pv=1.2.0"));
    EXPECT_TRUE(logs.contains("QUASK login success!"));
    EXPECT_TRUE(logs.contains("response code: 200"));
    // The log must show the request body but not the credentials, whether as plain text or in the
    // encoded form the header carries. The third text catches a line that prints just a part of
    // them.
    for (const std::string& secret : {std::string(kLoginCredentials), basic(kLoginCredentials), std::string("pass12")})
        EXPECT_FALSE(logs.contains(secret)) << secret;
}

TEST_F(LoginTest, LanguageFieldFollowsTheEngineLanguage) {
    // The bare code 3 stands for a language without a field value of its own here, and it has to
    // fall back to "en" instead of sending an empty or missing field.
    const std::pair<int, const char*> cases[] = {{GameLanguage::kJapanese, "lang=ja"}, {GameLanguage::kEnglish, "lang=en"},
                                                 {3, "lang=en"}};
    for (auto [code, field] : cases) {
        GameLanguage::setCode(code);
        EXPECT_NE(loginAnswered("{}").bodyText().find(field), std::string::npos) << code;
    }
}

// First run without a number; the server hands out 57; the next run sends it.
TEST_F(LoginTest, DeviceNumberIsStoredAndSentOnTheNextRun) {
    // The first body has no id, because it is sent before the reply that brings the number. The
    // second call builds a new login object, so the "&id=57" at its end can come just from the
    // store.
    const std::string fixed = "pn=com.example.terraguard&pv=1.2.0&ov=14&lang=en&model=Pixel%208&json=1";
    EXPECT_EQ(loginAnswered(R"({"USERID":57})").bodyText(), fixed);
    EXPECT_EQ(storedDeviceId(), 57);
    EXPECT_EQ(loginAnswered(R"({"USERID":57})").bodyText(), fixed + "&id=57");
}

TEST_F(LoginTest, StoredDeviceNumbersBelowOneAreNotSent) {
    // The boundary is between 0 and 1. With an empty tail the body has to end right at "json=1",
    // so ends_with() also proves that no id field follows.
    const std::pair<int, const char*> cases[] = {{0, ""}, {-3, ""}, {1, "&id=1"}, {57, "&id=57"}};
    for (auto [stored, tail] : cases) {
        DataManager::saveData(SaveKey::device_id, stored);
        const std::string body = loginAnswered("{}").bodyText();
        EXPECT_TRUE(body.ends_with(std::string("json=1") + tail)) << stored << ": " << body;
    }
}

// The reply's device number as the server may write it.
TEST_F(LoginTest, DeviceNumberFromNumbersOrDigitTextsOnly) {
    struct Case {
        const char* reply;
        int stored;  // -999: nothing stored
        bool logged;
    };
    // A value is taken whole or not at all: 59.0 gives 59, but "12abc" is not cut down to 12.
    // 1e300 and the twenty-digit number do not fit an int, so they are logged and dropped. A null
    // or absent USERID is treated as not given and causes no warning.
    const Case cases[] = {
        {R"({"USERID":57})", 57, false},
        {R"({"USERID":"58"})", 58, false},
        {R"({"USERID":59.0})", 59, false},
        {R"({"USERID":1e300})", -999, true},
        {R"({"USERID":98765432109876543210})", -999, true},
        {R"({"USERID":"12abc"})", -999, true},
        {R"({"USERID":[57]})", -999, true},
        {R"({"USERID":null})", -999, false},
        {R"({})", -999, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Without clearing, the 59 stored by the third case would still be there for the refused
        // values after it, and -999 could not be expected. The log is cleared for the same reason,
        // since the warning count would carry over.
        tg::Store::getInstance().clear();
        logs.clear();
        loginAnswered(c.reply);
        EXPECT_EQ(storedDeviceId(), c.stored);
        EXPECT_EQ(logs.count("USERID", tg::log::Level::Warn) > 0, c.logged) << logs.all();
        EXPECT_TRUE(login->isReplyHandled());
    }
}

TEST_F(LoginTest, HouseAdFallsBackThroughTheThreeEntries) {
    // Scheme, link, picture and frequency differ in the three entries, so the result shows which
    // entry was applied and that its fields were not mixed with another's.
    const std::string h1 = R"("HOUSEAD":{"URL_SCHEME":"one://","LINK_URL":"l1","IMG_URL":"http://i/1.png","FREQUENCY":10})";
    const std::string h2 = R"("HOUSEAD2":{"URL_SCHEME":"two://","LINK_URL":"l2","IMG_URL":"http://i/2.png","FREQUENCY":20})";
    const std::string h3 = R"("HOUSEAD3":{"URL_SCHEME":"three://","LINK_URL":"l3","IMG_URL":"http://i/3.png","FREQUENCY":30})";
    struct Case {
        const char* name;
        std::string reply;
        std::set<std::string> installed;
        std::string image;  // "" = no house ad
        int frequency;
        bool thirdAsked;
    };
    const Case cases[] = {
        {"first applies", "{" + h1 + "," + h2 + "," + h3 + "}", {}, "http://i/1.png", 10, false},
        {"first installed: second applies, third unread", "{" + h1 + "," + h2 + "," + h3 + "}", {"one://"},
         "http://i/2.png", 20, false},
        {"first two installed", "{" + h1 + "," + h2 + "," + h3 + "}", {"one://", "two://"}, "http://i/3.png", 30, true},
        {"all installed", "{" + h1 + "," + h2 + "," + h3 + "}", {"one://", "two://", "three://"}, "", 60, true},
        {"first absent", "{" + h2 + "}", {}, "http://i/2.png", 20, false},
        {"first without a scheme",
         R"({"HOUSEAD":{"LINK_URL":"l1","IMG_URL":"http://i/1.png","FREQUENCY":10},)" + h2 + "}", {}, "http://i/2.png", 20,
         false},
        {"first without a picture", R"({"HOUSEAD":{"URL_SCHEME":"one://","LINK_URL":"l1"},)" + h2 + "}", {},
         "http://i/2.png", 20, false},
        {"first of the wrong type", R"({"HOUSEAD":[1,2],)" + h2 + "}", {}, "http://i/2.png", 20, false},
        {"scheme of the wrong type", R"({"HOUSEAD":{"URL_SCHEME":5,"LINK_URL":"l","IMG_URL":"x"}})", {}, "", 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager per case keeps an ad set by the previous case from passing as this case's
        // result. The install queries are emptied too, because the check below searches the whole
        // list.
        ads = tg::makeRef<AdvertisementManager>();
        host->installed = c.installed;
        host->installQueries.clear();
        loginAnswered(c.reply);
        EXPECT_EQ(ads->houseAd().imageUrl, c.image);
        EXPECT_EQ(ads->houseAd().frequencyMinutes, c.frequency);
        const bool thirdAsked = std::count(host->installQueries.begin(), host->installQueries.end(), "three://") > 0;
        EXPECT_EQ(thirdAsked, c.thirdAsked);
    }
}

TEST_F(LoginTest, IconAdsAreNumberedFromZeroWithoutGaps) {
    struct Case {
        const char* name;
        const char* reply;
        std::set<std::string> installed;
        std::vector<std::pair<std::string, std::string>> icons;  // slot 0, 1, ...: image, link
    };
    // Entry numbers in the reply run from 1 to 10, slots from 0, and a skipped entry leaves no
    // hole: with IMG1_URL empty, entry 2 lands in slot 0 and entry 3 in slot 1. An entry needs a
    // picture, but a missing or wrongly typed link just becomes an empty one.
    const Case cases[] = {
        {"empty first entry",
         R"({"ICONAD":{"IMG1_URL":"","IMG2_URL":"http://i/2.png","LINK2_URL":"l2","IMG3_URL":"http://i/3.png","LINK3_URL":"l3"}})",
         {},
         {{"http://i/2.png", "l2"}, {"http://i/3.png", "l3"}}},
        {"installed application skipped",
         R"({"ICONAD":{"IMG1_URL":"http://i/1.png","URL_SCHEME1":"a://","IMG2_URL":"http://i/2.png","URL_SCHEME2":"b://"}})",
         {"a://"},
         {{"http://i/2.png", ""}}},
        {"tenth entry counts, eleventh does not",
         R"({"ICONAD":{"IMG10_URL":"http://i/10.png","LINK10_URL":"l10","IMG11_URL":"http://i/11.png"}})",
         {},
         {{"http://i/10.png", "l10"}}},
        {"no usable entry", R"({"ICONAD":{"IMG1_URL":"","LINK1_URL":"l1"}})", {}, {}},
        {"wrong types skipped", R"({"ICONAD":{"IMG1_URL":7,"IMG2_URL":"http://i/2.png","LINK2_URL":[]}})", {},
         {{"http://i/2.png", ""}}},
        {"not an object", R"({"ICONAD":"icons"})", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads = tg::makeRef<AdvertisementManager>();
        ads->setIconAdsCount(99);  // the reply sets the count even when it accepts nothing
        host->installed = c.installed;
        loginAnswered(c.reply);
        EXPECT_EQ(ads->iconAdsCount(), int(c.icons.size()));
        // The loop runs over all the slots, not just the filled ones, so a picture left in a slot
        // beyond the count would fail the test.
        for (int slot = 0; slot < AdvertisementManager::kIconSlots; ++slot) {
            const auto expected = slot < int(c.icons.size()) ? c.icons[size_t(slot)] : std::pair<std::string, std::string>{};
            EXPECT_EQ(ads->iconAd(slot).imageUrl, expected.first) << slot;
            EXPECT_EQ(ads->iconAd(slot).link, expected.second) << slot;
        }
    }
}

// An absent ICONAD differs from one without a usable entry: the latter sets the count to 0, even
// when it is a plain text, whereas here the 3 set beforehand has to survive.
TEST_F(LoginTest, WithoutIconAdEntryTheCountIsLeftAlone) {
    ads->setIconAdsCount(3);
    loginAnswered("{}");
    EXPECT_EQ(ads->iconAdsCount(), 3);
}

TEST_F(LoginTest, DialogAdFallsBackAndOnlyTheFirstEntrySetsTheFlag) {
    const std::string d1 = R"("DIALOGAD":{"URL_SCHEME":"d1://","TEXT":"Play one","LINK_URL":"http://d/1","FREQUENCY":5})";
    const std::string d2 = R"("DIALOGAD2":{"URL_SCHEME":"d2://","TEXT":"Play two","LINK_URL":"http://d/2","FREQUENCY":"6"})";
    struct Case {
        const char* name;
        std::string reply;
        std::set<std::string> installed;
        bool flag;
        std::string text;
        int frequency;
    };
    const Case cases[] = {
        {"first applies", "{" + d1 + "," + d2 + "}", {}, true, "Play one", 5},
        {"first installed", "{" + d1 + "," + d2 + "}", {"d1://"}, true, "Play two", 6},
        {"only the second", "{" + d2 + "}", {}, false, "Play two", 6},
        {"first without a text", R"({"DIALOGAD":{"URL_SCHEME":"d1://","LINK_URL":"x"},)" + d2 + "}", {}, true, "Play two", 6},
        {"none", "{}", {}, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads = tg::makeRef<AdvertisementManager>();
        host->installed = c.installed;
        loginAnswered(c.reply);
        EXPECT_EQ(ads->hasDialogAds(), c.flag);
        EXPECT_EQ(ads->dialogAd().text, c.text);
        EXPECT_EQ(ads->dialogAd().frequencyMinutes, c.frequency);
    }
    // The log is not cleared between these cases, so this finds the line written by one of those
    // that took the second entry. Its parts are link, text and frequency, the latter read from the
    // digit text "6".
    EXPECT_TRUE(logs.contains("Dialog Ads:http://d/2,Play two,6"));
}

// FREQUENCY and RATIO as numbers or digit texts; anything else counts as 0, and a value that
// does not fit is logged instead of converted.
TEST_F(LoginTest, FrequenciesAndRatiosFromNumbersOrDigitTexts) {
    struct Case {
        const char* value;
        int frequency;
        int ratio;
        bool logged;
    };
    // Fractions are cut off, so 30.9 gives 30, and spaces around a digit text are ignored. A
    // frequency below 0 becomes 0 while a ratio keeps its sign, hence 0 and -5 for the same input.
    // 9999999999 is too large for a 32-bit int; null gives 0 without a warning.
    const Case cases[] = {
        {"30", 30, 30, false},
        {R"("30")", 30, 30, false},
        {R"(" 30 ")", 30, 30, false},
        {"30.9", 30, 30, false},
        {"0", 0, 0, false},
        {R"("0")", 0, 0, false},
        {"-5", 0, -5, false},
        {R"("abc")", 0, 0, true},
        {"1e300", 0, 0, true},
        {"9999999999", 0, 0, true},
        {R"("99999999999999999999")", 0, 0, true},
        {"true", 0, 0, true},
        {"null", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ads = tg::makeRef<AdvertisementManager>();
        logs.clear();
        const std::string v = c.value;
        // One value goes into all three entries, so the same input is read as a frequency and as
        // two ratios. It is inserted as raw JSON, which is why the digit texts in the table bring
        // their own quotes.
        loginAnswered(R"({"HOUSEAD":{"URL_SCHEME":"h://","LINK_URL":"l","IMG_URL":"http://i/h.png","FREQUENCY":)" + v +
                      R"(},"AD":{"ADMEDIATION":{"KEY":"k","RATIO":)" + v + R"(},"ADMOB":{"PUBLISHERID":"p","RATIO":)" + v +
                      "}}}");
        EXPECT_EQ(ads->houseAd().frequencyMinutes, c.frequency);
        EXPECT_EQ(ads->banner(AdvertisementManager::kAdmediationSlot).weight, c.ratio);
        EXPECT_EQ(ads->banner(AdvertisementManager::kAdmobSlot).weight, c.ratio);
        // The ids are expected in all cases, because an unreadable ratio costs the entry its
        // weight but does not discard the entry.
        EXPECT_EQ(ads->banner(AdvertisementManager::kAdmediationSlot).id, "k");
        EXPECT_EQ(ads->banner(AdvertisementManager::kAdmobSlot).id, "p");
        EXPECT_EQ(logs.count("reply:", tg::log::Level::Warn) > 0, c.logged) << logs.all();
    }
}

TEST_F(LoginTest, BannerEntriesWithoutTheirKeyArePassedOver) {
    // The ratios 3 and 1 are readable, yet the weights stay 0: a banner without its id must not
    // take a share. The numeric PUBLISHERID is of the wrong type and is reported like a missing
    // one.
    loginAnswered(R"({"AD":{"ADMEDIATION":{"RATIO":3},"ADMOB":{"PUBLISHERID":12,"RATIO":1}}})");
    EXPECT_EQ(ads->banner(AdvertisementManager::kAdmediationSlot).weight, 0);
    EXPECT_EQ(ads->banner(AdvertisementManager::kAdmobSlot).weight, 0);
    EXPECT_TRUE(logs.contains("ADMEDIATION without a KEY"));
    EXPECT_TRUE(logs.contains("ADMOB without a PUBLISHERID"));
}

TEST_F(LoginTest, ASecondGoodReplyChangesNothing) {
    loginAnswered(R"({"USERID":57,"HOUSEAD":{"URL_SCHEME":"h://","LINK_URL":"l","IMG_URL":"http://i/first.png","FREQUENCY":10},
                      "ICONAD":{"IMG1_URL":"http://i/icon.png"},"AD":{"ADMOB":{"PUBLISHERID":"p1","RATIO":1}}})");
    ASSERT_TRUE(login->isReplyHandled());
    loginReply = [](const Server::Request&) {
        return Server::Reply::text(200, R"({"USERID":99,"HOUSEAD":{"URL_SCHEME":"h://","LINK_URL":"l2","IMG_URL":"http://i/second.png",
            "FREQUENCY":99},"ICONAD":{},"DIALOGAD":{"URL_SCHEME":"d://","TEXT":"t","LINK_URL":"x","FREQUENCY":1}})");
    };
    // login() is called on the same object here, because loginAnswered() would build a new one
    // with its handled state unset. The second request does go out; it is the reply that is
    // ignored, before its text is even logged. Its empty ICONAD would have set the count to 0 and
    // its DIALOGAD the flag.
    login->login();
    settle();
    EXPECT_EQ(requestsTo(kLoginPath).size(), 2u);
    EXPECT_EQ(storedDeviceId(), 57);
    EXPECT_EQ(ads->houseAd().imageUrl, "http://i/first.png");
    EXPECT_EQ(ads->houseAd().frequencyMinutes, 10);
    EXPECT_EQ(ads->iconAdsCount(), 1);
    EXPECT_FALSE(ads->hasDialogAds());
    EXPECT_EQ(logs.count("QUASK json:"), 1);
}

// Replies the game must survive: each logs, applies nothing it cannot read, and counts as handled.
TEST_F(LoginTest, UnreadableRepliesApplyNothing) {
    // The cut-off object already shows a 57, and the bare 57 is valid JSON, but neither may be
    // stored as a device number. The fifth reply is an object whose entries all have the wrong
    // type, so each has to be passed over separately.
    const std::pair<const char*, const char*> cases[] = {
        {"not JSON", "not valid JSON"},
        {R"({"USERID":57,)", "not valid JSON"},
        {"[1,2,3]", "no JSON object"},
        {"57", "no JSON object"},
        {R"({"USERID":{},"HOUSEAD":"x","ICONAD":[1],"DIALOGAD2":7,"AD":"banners"})", "USERID"},
        {"\"\\u0000\"", "no JSON object"},
    };
    for (auto [reply, logged] : cases) {
        SCOPED_TRACE(reply);
        tg::Store::getInstance().clear();
        ads = tg::makeRef<AdvertisementManager>();
        logs.clear();
        loginAnswered(reply);
        EXPECT_TRUE(logs.count(logged, tg::log::Level::Warn) > 0) << logs.all();
        EXPECT_EQ(storedDeviceId(), -999);
        EXPECT_TRUE(ads->houseAd().imageUrl.empty());
        EXPECT_EQ(ads->iconAdsCount(), 0);
        EXPECT_FALSE(ads->hasDialogAds());
        EXPECT_TRUE(login->isReplyHandled());
    }
}

TEST_F(LoginTest, ALoginWhileOneIsInFlightSendsNothing) {
    loginReply = [this](const Server::Request&) {
        gate.wait();
        return Server::Reply::text(200, R"({"USERID":57})");
    };
    login = tg::makeRef<ApplicationLogin>(http);
    login->init(ads.get());
    login->login();
    // The request has to be waiting at the server before login() is called again; otherwise the
    // second call would not meet one in flight. The frame after it gives a wrongly queued request
    // the chance to go out before the gate opens.
    ASSERT_TRUE(gate.holding());
    login->login();
    frame();
    EXPECT_TRUE(login->isRequestInFlight());
    gate.release();
    settle();
    EXPECT_FALSE(login->isRequestInFlight());
    EXPECT_EQ(requestsTo(kLoginPath).size(), 1u);
    EXPECT_EQ(storedDeviceId(), 57);
}

// The services may be torn down while the server is still thinking: the late reply is dropped.
TEST_F(LoginTest, AReplyAfterTheLoginIsGoneIsDropped) {
    loginReply = [this](const Server::Request&) {
        gate.wait();
        return Server::Reply::text(200, R"({"USERID":57})");
    };
    login = tg::makeRef<ApplicationLogin>(http);
    login->init(ads.get());
    login->login();
    ASSERT_TRUE(gate.holding());
    // The login and the ads are dropped while the server still holds the reply, then the gate
    // opens and settle() delivers it. The reply carries 57, so a callback that still ran would
    // show in the store.
    login.reset();
    ads.reset();
    gate.release();
    settle();
    EXPECT_EQ(storedDeviceId(), -999);
    EXPECT_FALSE(logs.contains("QUASK login success!"));
}

TEST_F(LoginTest, WithoutALoginServerNothingIsSent) {
    GameSettings settings = GameSettings::current();
    settings.loginServerUrl.clear();
    GameSettings::install(settings);
    // The returned Request is empty here and is ignored. The check below covers requests to any
    // path, not just the login path, and the in-flight state must not stay set, or later logins
    // would be held back.
    loginAnswered(R"({"USERID":57})");
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(login->isRequestInFlight());
    EXPECT_TRUE(logs.contains("no login server is set"));
}

// A server's text cannot forge a log line, drive the terminal or flood the log.
TEST_F(LoginTest, ServerTextReachesTheLogOnOneLineAndBounded) {
    const std::string longText(200'000, 'w');
    // The first two replies carry real control characters in the raw text. The third is valid JSON
    // whose line break and escape character appear just after parsing, so treating the raw reply
    // alone would not cover the line that prints the ad's link and text.
    const std::string cases[] = {
        "{\"USERID\":57}\n[info] store: FAKE LINE",
        "{\"USERID\":57}\r\n\x1b[2J\x1b]0;owned\x07",
        R"({"DIALOGAD":{"URL_SCHEME":"x","LINK_URL":"l\n[info] store: FAKE LINE","TEXT":")" + longText +
            R"(\u001b[31m","FREQUENCY":5}})",
    };
    for (const std::string& reply : cases) {
        SCOPED_TRACE(reply.substr(0, 60));
        tg::Store::getInstance().clear();
        ads = tg::makeRef<AdvertisementManager>();
        logs.clear();
        loginAnswered(reply);
        ASSERT_TRUE(login->isReplyHandled());
        for (const auto& line : logs.lines()) {
            EXPECT_EQ(line.text.find_first_of("\r\n\x1b\x07"), std::string::npos) << line.text.substr(0, 200);
            // With a text of 200,000 characters in the third reply, this limit fails if any line
            // prints a field or the reply in full.
            EXPECT_LT(line.text.size(), 1200u) << line.text.substr(0, 200);
        }
        // The reply still has to appear in the log in some form, so leaving it out altogether does
        // not pass.
        EXPECT_TRUE(logs.contains("QUASK json: {")) << logs.all();
    }
}
