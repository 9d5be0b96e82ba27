// Duration, relative and calendar texts in a fixed time zone (UTC+8, no daylight saving).
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "platform/engine/Director.h"

namespace {

// The expected dates hold only in one time zone, so the zone is fixed before each test and the
// server clock is cleared on both sides.
class TimeText : public ::testing::Test {
  protected:
    void SetUp() override {
        // POSIX counts the offset westward, so CST-8 lies eight hours ahead of UTC.
        setenv("TZ", "CST-8", 1);
        tzset();
        g_resetCursvTime();
    }
    void TearDown() override { g_resetCursvTime(); }
    // A local moment of the fixed zone.
    static double local(int y, int mon, int d, int h = 0, int mi = 0, int s = 0) {
        std::tm tm{};
        // std::tm counts years from 1900 and months from 0, so May 2023 is stored as 123 and 4.
        tm.tm_year = y - 1900;
        tm.tm_mon = mon - 1;
        tm.tm_mday = d;
        tm.tm_hour = h;
        tm.tm_min = mi;
        tm.tm_sec = s;
        // A negative value leaves it to mktime to find out whether daylight saving applies.
        tm.tm_isdst = -1;
        return static_cast<double>(std::mktime(&tm));
    }
};

// The cut counts fields from the largest unit that isn't zero, and a cut above the number of
// fields changes nothing. 90061 is 86400 + 3600 + 60 + 1, so a cut of 2 leaves one day and one
// hour. Minutes that stand alone are written 分钟, but 分 when seconds follow.
TEST_F(TimeText, DurationsByLargestUnitAndCut) {
    struct Case {
        double s;
        std::optional<int> cut;
        std::string want;
    };
    const std::vector<Case> cases = {
        {0, {}, "0秒"},
        {59, {}, "59秒"},
        {60, {}, "1分0秒"},
        {3601, {}, "1小时0分1秒"},
        {86400, {}, "1天0小时0分0秒"},
        {90061, 2, "1天1小时"},
        {90061, 3, "1天1小时1分"},
        {90061, 1, "1天"},
        {3700, 3, "1小时1分40秒"},
        {3700, 2, "1小时1分"},
        {3700, 1, "1小时"},
        {125, 1, "2分钟"},
        {125, 2, "2分5秒"},
        {-5, {}, "0秒"},
        {59.9, {}, "59秒"},
        {90061, 7, "1天1小时1分1秒"},
    };
    for (const auto& c : cases) EXPECT_EQ(getStrTimeByS(c.s, c.cut), c.want) << c.s;
    EXPECT_EQ(getStrTimeByS4(90061), "1天1小时");
    // This form shows the two largest units and takes the magnitude of a negative duration, where
    // getStrTimeByS gives 0秒.
    EXPECT_EQ(getStrTimeByS4(-125), "2分5秒");
    EXPECT_EQ(getStrTimeByS4(3700), "1小时1分");
    EXPECT_EQ(getStrTimeByS4(7), "7秒");
}

// The first field has no padding and the later ones have two digits. Cutting drops fields from the
// small end, so the same shape can mean different units: 1:02 from 93784 is days and hours, 2:05
// from 7509 is hours and minutes. A missing time gives an empty text.
TEST_F(TimeText, ClockForm) {
    struct Case {
        std::optional<double> s;
        std::optional<int> kind, cut;
        std::string want;
    };
    const std::vector<Case> cases = {
        // 1 day 2 h 3 min 4 s, whole and cut to three and two fields.
        {93784, {}, {}, "1:02:03:04"},
        {93784, {}, 3, "1:02:03"},
        {93784, {}, 2, "1:02"},
        // 2 h 5 min 9 s, whole and cut to two fields.
        {7509, {}, {}, "2:05:09"},
        {7509, {}, 2, "2:05"},
        {75, {}, {}, "1:15"},
        {600, 1, {}, "10:00"},
        // Below a minute: behind "00:" with a kind, bare without one.
        {7, 1, {}, "00:07"},
        {7, {}, {}, "7"},
        {7.9, {}, {}, "7"},
        {-5, 1, {}, "00:00"},
        {{}, 1, {}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(getStrTimeByS3(c.s, c.kind, c.cut), c.want) << c.s.value_or(-1);
}

// Months count as 30 days and years as 360: 29 days are still 4 weeks, 359 days are 11 months and
// 360 days one year. The finer form adds minutes to the hours only when some are left over, and a
// moment in the future reads as just now.
TEST_F(TimeText, HowLongAgo) {
    const double now = local(2023, 5, 7, 12);
    struct Case {
        double ago;
        bool finer;
        std::string want;
    };
    const std::vector<Case> cases = {
        {30, false, "刚刚"},
        {-10, false, "刚刚"},
        {59 * 60, false, "59分钟前"},
        {90 * 60, false, "1小时前"},
        {90 * 60, true, "1小时30分钟前"},
        {2 * 3600, true, "2小时前"},
        {6 * 86400 + 23 * 3600, false, "6天前"},
        {29 * 86400, false, "4周前"},
        {35 * 86400, false, "1月前"},
        {359 * 86400, false, "11月前"},
        {360 * 86400, false, "1年前"},
    };
    for (const auto& c : cases) EXPECT_EQ(getStrTime(now - c.ago, now, c.finer), c.want) << c.ago;
    g_setCursvTime(now);
    EXPECT_EQ(getStrTime(now - 120), "2分钟前");  // against the server clock
}

TEST_F(TimeText, CalendarAcrossLocalMidnight) {
    const double midnight = local(2023, 5, 7);
    EXPECT_EQ(g_getTimeDate(local(2023, 5, 7, 23, 59)), "2023年5月7日");
    EXPECT_EQ(g_getTimeDate(midnight - 1), "2023年5月6日");
    // UTC 2023-05-06 16:00 is already the 7th here.
    EXPECT_EQ(g_getTimeDate(1683388800), "2023年5月7日");
    EXPECT_EQ(g_getTimeDate2D(midnight + 5), "5月7日");
    EXPECT_EQ(g_getTime2(local(2023, 5, 7, 9, 5, 3)), "9:5:3");

    // g_bTimeDate asks whether a moment falls on the server clock's local day. Two seconds earlier
    // is already the day before, while almost a full day later still matches.
    g_setCursvTime(midnight + 1);
    EXPECT_FALSE(g_bTimeDate(midnight - 1));
    EXPECT_TRUE(g_bTimeDate(midnight + 80000));
    EXPECT_FALSE(g_bTimeDate(0));

    const double now = local(2023, 5, 7, 0, 1);
    // Calendar days are counted, not spans of 24 hours: the two minutes from 23:59 to 00:01 make
    // one day.
    EXPECT_EQ(g_getOffDaytime(local(2023, 5, 6, 23, 59), now), 1);
    EXPECT_EQ(g_getOffDaytime(local(2023, 5, 7, 0, 0), now), 0);
    EXPECT_EQ(g_getOffDaytime(local(2023, 5, 7, 23, 0), now), 0);
    const double ten = local(2023, 5, 7, 10);
    EXPECT_EQ(g_getOffDaytime(local(2023, 5, 8, 9), ten), -1);
    EXPECT_EQ(g_getOffDaytime2(local(2023, 5, 8, 9), ten), 0);  // 14 hours to that midnight
    // g_getOffDaytime2 counts whole 24-hour spans from the local midnight of the first moment:
    // midnight on the 1st to 10:00 on the 7th is 6 days and 10 hours, so 6.
    EXPECT_EQ(g_getOffDaytime2(local(2023, 5, 1, 9), ten), 6);
    // Zero counts as no time at all, the same as an absent value, and gives no day count.
    EXPECT_EQ(g_getOffDaytime(0, ten), std::nullopt);
    EXPECT_EQ(g_getOffDaytime(std::nullopt, ten), std::nullopt);
    EXPECT_EQ(g_getOffDaytime2(0, ten), std::nullopt);
    // The second argument is added in seconds to the start of the local day.
    EXPECT_EQ(g_getDaytime(ten, 60), midnight + 60);

    // The week runs from Monday as 1 to Sunday as 7, unlike tm_wday, where Sunday is 0.
    EXPECT_EQ(getWeekNum2(local(2023, 5, 7, 23, 59)), 7);  // Sunday
    EXPECT_EQ(getWeekNum2(local(2023, 5, 8, 0, 0)), 1);    // Monday
    EXPECT_EQ(getWeekNum2(local(2023, 5, 13, 12)), 6);
}

// The time left is start plus duration minus the server clock: 900 + 3700 - 1000 = 3600 seconds,
// returned as text and as a number. Here a start of 0 is a real time, and only an absent start
// gives no result.
TEST_F(TimeText, CoolDownCountsFromTheServerClock) {
    g_setCursvTime(1000);
    auto r = getCoolTimeStr1(900, 3700);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->first, "1小时0分0秒");
    EXPECT_EQ(r->second, 3600);
    EXPECT_EQ(getCoolTimeStr1(0, 10)->second, 0);  // long over: not below 0
    EXPECT_FALSE(getCoolTimeStr1(std::nullopt, 10));
}

}  // namespace
