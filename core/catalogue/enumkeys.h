#pragma once

// Helpers shared by the catalogues: the names of their Qt enumerations and
// the translation context of their display texts.

#include <QCoreApplication>
#include <QList>
#include <QMetaEnum>
#include <QString>

namespace tessaro::catalogue {

// Every enumerator, in declaration order.
template <typename E>
QList<E> allValues()
{
    QList<E> result;
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    for (int i = 0; i < meta.keyCount(); ++i)
        result.append(static_cast<E>(meta.value(i)));
    return result;
}

// The enumerator's name in lower case; empty for a value without one.
template <typename E>
QString lowerKey(E value)
{
    const char *key = QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value));
    return key ? QString::fromLatin1(key).toLower() : QString();
}

// A display text translated in the catalogues' context.
inline QString trq(const char *source)
{
    return QCoreApplication::translate("QObject", source);
}

} // namespace tessaro::catalogue
