// Callback: calls, copies and moves as std::function does; small callables held in place.
#include "platform/engine/Callback.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "platform/engine/Action.h"

namespace {

using pf::Callback;

TEST(Callback, EmptyFromNothingNullAnEmptyFunctionOrANullPointer) {
    void (*none)() = nullptr;
    const Callback<void()> cases[] = {Callback<void()>(), Callback<void()>(nullptr),
                                      Callback<void()>(std::function<void()>()), Callback<void()>(none)};
    for (const auto& c : cases) {
        EXPECT_FALSE(c);
        EXPECT_TRUE(c == nullptr);
        EXPECT_THROW(c(), std::bad_function_call);
    }
}

TEST(Callback, CallsWithArgumentsAndKeepsTheCallablesOwnState) {
    Callback<int(int, const std::string&)> f = [n = 0](int a, const std::string& s) mutable {
        return a + static_cast<int>(s.size()) + n++;
    };
    EXPECT_EQ(f(1, "ab"), 3);
    EXPECT_EQ(f(1, "ab"), 4);  // the counter lives in the held callable
    // A copy carries the state as it stood and goes on by itself.
    Callback<int(int, const std::string&)> g = f;
    EXPECT_EQ(g(0, ""), 2);
    EXPECT_EQ(f(0, ""), 2);
    EXPECT_EQ(g(0, ""), 3);
}

// Captures that count their owners show every copy, move and destruction.
TEST(Callback, CopiesMovesAndDestroysTheHeldCallableSmallOrLarge) {
    auto token = std::make_shared<int>(7);
    auto small = [token] { return *token; };
    auto large = [token, pad = std::array<char, 200>{}] { return *token + pad[0]; };
    static_assert(Callback<int()>::fitsInline<decltype(small)>());
    static_assert(!Callback<int()>::fitsInline<decltype(large)>());
    auto check = [&](auto fn) {
        const long base = token.use_count();  // with the one `fn` holds
        {
            Callback<int()> a = fn;
            EXPECT_EQ(token.use_count(), base + 1);
            Callback<int()> b = a;
            EXPECT_EQ(token.use_count(), base + 2);
            Callback<int()> c = std::move(a);
            EXPECT_FALSE(a);
            EXPECT_EQ(token.use_count(), base + 2);
            EXPECT_EQ(c(), 7);
            EXPECT_EQ(b(), 7);
            b = nullptr;
            EXPECT_EQ(token.use_count(), base + 1);
            c = Callback<int()>([] { return 1; });
            EXPECT_EQ(token.use_count(), base);
            EXPECT_EQ(c(), 1);
            b = fn;
            c = b;  // copy assignment over a held callable
            EXPECT_EQ(token.use_count(), base + 2);
        }
        EXPECT_EQ(token.use_count(), base);
    };
    check(small);
    check(large);
}

TEST(Callback, ANestedCallbackFitsALargerBuffer) {
    Callback<void()> inner = [p = std::make_shared<int>(1), q = 2.0, r = 3.0] { (void)p; };
    auto outer = [inner, a = 1.0, b = 2.0, c = 3.0](double) { inner(); };
    EXPECT_TRUE((Callback<void(double), 128>::fitsInline<decltype(outer)>()));
    EXPECT_FALSE((Callback<void(double), 64>::fitsInline<decltype(outer)>()));
}

// An action nobody holds gives its storage back; the next one of its kind takes it.
TEST(ActionStorage, AFreedActionsBlockServesTheNextOfItsKind) {
    const pf::Action* first = pf::moveBy(1, {1, 1}).get();
    EXPECT_EQ(pf::moveBy(2, {3, 4}).get(), first);
    auto held = pf::moveBy(1, {0, 0});
    EXPECT_EQ(held.get(), first);
    // While the first block is held, another kind does not take it and the same kind gets
    // a block of its own.
    auto other = pf::moveBy(1, {0, 0});
    EXPECT_NE(other.get(), first);
    EXPECT_NE(pf::delayTime(1).get(), static_cast<const pf::Action*>(held.get()));
    EXPECT_EQ(held->getDuration(), 1);
}

}  // namespace
