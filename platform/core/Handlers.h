#pragma once

#include "platform/core/FailureGuard.h"

#include <QObject>

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// Connects a control's signal to its handler, each call running inside the
// failure guard. The handler may take the signal's arguments or fewer leading
// ones (a member function of the receiver, or any callable):
//
//     Handlers::on(TextTop1, &VTextField::TextChange, this, &MyWindow::TextTop1_TextChange);
//     Handlers::on(ShowInterval, &VRadioSet::Action, this, &MyWindow::ShowInterval_Action);
//     Handlers::on(Button, &VPushButton::Action, this, [this] { ... });
//
// The connection ends when the sender or the receiver is destroyed.
class Handlers
{
public:
    template <class SenderT, class SignalOwner, class... SignalArgs, class ReceiverT, class Callable>
    static QMetaObject::Connection on(SenderT *sender, void (SignalOwner::*signal)(SignalArgs...),
                                      ReceiverT *receiver, Callable handler)
    {
        static_assert(std::is_base_of_v<SignalOwner, SenderT>, "signal of another class");
        static_assert(std::is_base_of_v<QObject, ReceiverT>, "receiver must be a QObject");
        return QObject::connect(sender, signal, receiver,
                                [receiver, handler](SignalArgs... args) {
                                    FailureGuard::run([&] {
                                        callLeading(handler, receiver, std::forward_as_tuple(args...));
                                    });
                                });
    }

private:
    template <class F, class R, class Tuple, std::size_t... I>
    static constexpr bool invocable(std::index_sequence<I...>)
    {
        if constexpr (std::is_member_function_pointer_v<F>)
            return std::is_invocable_v<F, R *, std::tuple_element_t<I, Tuple>...>;
        else
            return std::is_invocable_v<F &, std::tuple_element_t<I, Tuple>...>;
    }

    template <class F, class R, class Tuple, std::size_t... I>
    static void invokeWith(F &f, R *r, Tuple &t, std::index_sequence<I...>)
    {
        if constexpr (std::is_member_function_pointer_v<F>)
            std::invoke(f, r, std::get<I>(t)...);
        else
            std::invoke(f, std::get<I>(t)...);
    }

    // Calls f with the longest prefix of the arguments it accepts.
    template <std::size_t N, class F, class R, class Tuple>
    static void callPrefix(F &f, R *r, Tuple &t)
    {
        if constexpr (invocable<F, R, Tuple>(std::make_index_sequence<N>{}))
            invokeWith(f, r, t, std::make_index_sequence<N>{});
        else if constexpr (N > 0)
            callPrefix<N - 1>(f, r, t);
        else
            static_assert(N > 0, "handler does not accept the signal's arguments");
    }

    template <class F, class R, class Tuple>
    static void callLeading(const F &handler, R *receiver, Tuple &&args)
    {
        F f = handler;
        callPrefix<std::tuple_size_v<std::remove_reference_t<Tuple>>>(f, receiver, args);
    }
};
