// Callback: a callable held like std::function, with a larger buffer in the object itself.
// A callable of up to `Size` bytes (a lambda that holds a few pointers, a weak reference
// and a nested callback) lies inline and costs no allocation; a larger one, or one whose
// move may throw, goes on the heap as with std::function. It copies, moves, compares with
// nullptr and calls as std::function does (an empty one called throws bad_function_call).
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace pf {

namespace detail {
template <class D>
constexpr bool isStdFunction = false;
template <class S>
constexpr bool isStdFunction<std::function<S>> = true;
}  // namespace detail

template <class Sig, std::size_t Size = 64>
class Callback;

template <class R, class... A, std::size_t Size>
class Callback<R(A...), Size> {
  public:
    Callback() noexcept = default;
    Callback(std::nullptr_t) noexcept {}  // NOLINT: implicit, as std::function's
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, Callback> && std::is_invocable_r_v<R, D&, A...>>>
    Callback(F&& f) {  // NOLINT: implicit, as std::function's
        // An empty std::function or a null function pointer makes an empty callback.
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || detail::isStdFunction<D>) {
            if (!f) return;
        }
        if constexpr (fitsInline<D>()) {
            ::new (static_cast<void*>(buf_)) D(std::forward<F>(f));
            ops_ = &inlineOps<D>;
        } else {
            *reinterpret_cast<D**>(buf_) = new D(std::forward<F>(f));
            ops_ = &heapOps<D>;
        }
    }
    Callback(const Callback& o) : ops_(o.ops_) {
        if (ops_) ops_->copy(o.buf_, buf_);
    }
    Callback(Callback&& o) noexcept : ops_(o.ops_) {
        if (ops_) ops_->move(o.buf_, buf_), o.ops_ = nullptr;
    }
    Callback& operator=(const Callback& o) {
        if (this != &o) *this = Callback(o);
        return *this;
    }
    Callback& operator=(Callback&& o) noexcept {
        if (this != &o) {
            reset();
            if ((ops_ = o.ops_)) ops_->move(o.buf_, buf_), o.ops_ = nullptr;
        }
        return *this;
    }
    Callback& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }
    ~Callback() { reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }
    friend bool operator==(const Callback& c, std::nullptr_t) noexcept { return !c; }
    friend bool operator!=(const Callback& c, std::nullptr_t) noexcept { return static_cast<bool>(c); }

    // Calls the held callable (it may change its own state, as with std::function).
    R operator()(A... a) const {
        if (!ops_) throw std::bad_function_call();
        return ops_->call(const_cast<unsigned char*>(buf_), std::forward<A>(a)...);
    }

    // The callable of type D is held inline.
    template <class D>
    static constexpr bool fitsInline() {
        return sizeof(D) <= Size && alignof(D) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<D>;
    }

  private:
    struct Ops {
        R (*call)(void* p, A&&... a);
        void (*copy)(const void* from, void* to);
        void (*move)(void* from, void* to);  // leaves `from` destroyed
        void (*destroy)(void* p);
    };
    template <class D>
    static constexpr Ops inlineOps{
        [](void* p, A&&... a) -> R { return std::invoke(*static_cast<D*>(p), std::forward<A>(a)...); },
        [](const void* from, void* to) { ::new (to) D(*static_cast<const D*>(from)); },
        [](void* from, void* to) {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* p) { static_cast<D*>(p)->~D(); }};
    template <class D>
    static constexpr Ops heapOps{
        [](void* p, A&&... a) -> R { return std::invoke(**static_cast<D**>(p), std::forward<A>(a)...); },
        [](const void* from, void* to) { *static_cast<D**>(to) = new D(**static_cast<D* const*>(from)); },
        [](void* from, void* to) { *static_cast<D**>(to) = *static_cast<D**>(from); },
        [](void* p) { delete *static_cast<D**>(p); }};

    void reset() noexcept {
        if (ops_) ops_->destroy(buf_), ops_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char buf_[Size < sizeof(void*) ? sizeof(void*) : Size];
    const Ops* ops_ = nullptr;
};

}  // namespace pf
