// The ad-reward store: the capped bonus count and the lifetime-card times read from the
// account's other values.
#include <gtest/gtest.h>

#include "app/gData/tbMsg/adsMsg.h"
#include "app/gData/tbMsg/baseMsg.h"

// The store counts 1500 as 1000 however often it is read, and an ad id without a recorded time
// gives 0.
TEST(AdsStore, BonusCountIsCappedAtAThousandOnRead) {
    adsMsg ads;
    ads.setAdsGetTimes(999);
    EXPECT_EQ(ads.getAdsGetTimes(), 999);
    ads.setAdsGetTimes(1500);
    EXPECT_EQ(ads.getAdsGetTimes(), 1000);
    EXPECT_EQ(ads.getAdsGetTimes(), 1000);
    ads.setAdsTime(2, 1700000000);
    EXPECT_EQ(ads.getAdsTime(2), 1700000000);
    EXPECT_EQ(ads.getAdsTime(3), 0);
}

TEST(AdsStore, CardTimesComeFromTheOtherValuesByCardDigit) {
    // The card times are read through the global account store, so it must exist before the first
    // call; it is released at the end so that it does not outlive the test.
    g_baseMsg = std::make_unique<baseMsg>();
    g_baseMsg->setOtherValue(Value("zskOpenTime3"), 111);
    g_baseMsg->setOtherValue(Value("zskOpenTime5"), 555);
    g_baseMsg->setOtherValue(Value("zskGetTime3"), 333);
    adsMsg ads;
    // The card's last digit picks the record: 23 reads zskOpenTime3 and 403 reads zskGetTime3. A
    // second argument replaces that digit, and a missing record reads as 0.
    EXPECT_EQ(ads.getZskOpenTime(23), 111);
    EXPECT_EQ(ads.getZskOpenTime(23, 5), 555);
    EXPECT_EQ(ads.getZskOpenTime(24), 0);
    EXPECT_EQ(ads.getZskGetTime(403), 333);
    EXPECT_EQ(ads.getZskGetTime(404), 0);
    EXPECT_EQ(ads.setZskOpenTime(23, 42), 42);
    EXPECT_EQ(ads.getZskOpenTime(23), 111);  // kept nothing
    ads.setZskGetTime(403, 42);
    ads.setZskGetTime(404, 42);
    EXPECT_EQ(ads.getZskGetTime(403), 333);  // changed nothing
    EXPECT_EQ(ads.getZskGetTime(404), 0);
    g_baseMsg.reset();
}
