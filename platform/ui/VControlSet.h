#pragma once

#include "platform/core/FailureGuard.h"
#include "platform/core/VFailure.h"

#include <QObject>
#include <QPointer>
#include <QVector>

#include <functional>
#include <string>

// Several controls of one kind that share one handler, which receives the
// index of the member that raised the signal:
//
//     VControlSet<VTextField> TextTop;   // members 0..5
//     TextTop.add(field);
//     TextTop.on(&VTextField::TextChange, this, [this](int index) { ... });
template <class T>
class VControlSet
{
public:
    int add(T *member)
    {
        m_members.append(member);
        return static_cast<int>(m_members.size()) - 1;
    }
    T *member(int index) const
    {
        if (index < 0 || index >= m_members.size())
            throw VFailure::outOfBounds(index, m_members.size() - 1);
        return m_members[index];
    }
    T *operator()(int index) const { return member(index); }
    int count() const { return static_cast<int>(m_members.size()); }

    // Connects the signal of every member (added so far) to handler(index),
    // each call inside the failure guard. Signal arguments are not forwarded.
    template <class SignalOwner, class... SignalArgs>
    void on(void (SignalOwner::*signal)(SignalArgs...), QObject *context, std::function<void(int)> handler)
    {
        for (int i = 0; i < m_members.size(); ++i) {
            QObject::connect(m_members[i], signal, context, [handler, i](SignalArgs...) {
                FailureGuard::run([&] { handler(i); });
            });
        }
    }

private:
    QVector<T *> m_members;
};
