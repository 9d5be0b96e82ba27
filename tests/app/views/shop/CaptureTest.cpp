// The shop and the mail screen with the sample server's answers, drawn offscreen to PNGs
// (the pictures in docs/ come from this test: SHOP_PNG_DIR=docs writes shop.png and
// mail.png there).
#include "ShopEnv.h"

#include "app/views/b_mail.h"
#include "app/views/b_shop.h"

#ifdef GAME_HAVE_DESKTOP
#include "platform/desktop/Desktop.h"
#endif

namespace {

class ShopCapture : public ShopEnv {
  protected:
    void capture(const std::string& name) {
#ifdef GAME_HAVE_DESKTOP
        const char* dir = std::getenv("SHOP_PNG_DIR");
        const std::string path = (dir ? std::string(dir) : root.string()) + "/" + name + ".png";
        EXPECT_TRUE(pf::desktop::capturePng(path)) << path;
#else
        (void)name;
#endif
    }
};

TEST_F(ShopCapture, TheShopAndTheMailScreen) {
    auto shop = open<b_shop>("b_shop");
    ASSERT_TRUE(shop && shop->rootLayout);
    ASSERT_TRUE(pump([&] { return rowOf(shop->rootLayout, "shopList", 2) != nullptr; }));
    run(0.3);
    capture("shop");
    shop->close();

    auto mail = open<b_mail>("b_mail");
    ASSERT_TRUE(mail && mail->rootLayout);
    ASSERT_TRUE(pump([&] { return mail->mailTbMsg.size() == 5; }));
    ASSERT_TRUE(pf::ui::click(rowOf(mail->rootLayout, "mialList", 2)));
    run(0.3);
    capture("mail");
}

}  // namespace
