/*
 * Supplies identification strings from compile-time values, Qt's system information and the given
 * locale.
 */
#include "gateway/clientinfo.h"

#include <QSysInfo>

#ifndef TESSARO_CLIENT_VERSION
#define TESSARO_CLIENT_VERSION "0.0.0.0"
#endif

QString ClientInfo::appVersion()
{
    return QStringLiteral(TESSARO_CLIENT_VERSION);
}

QString ClientInfo::osVersion()
{
    return QSysInfo::productType();
}

QString ClientInfo::clientName()
{
    return QStringLiteral("Quenvar");
}

QString ClientInfo::languageCode(const QLocale &locale)
{
    const QString name = locale.name();
    const qsizetype underscore = name.indexOf(QLatin1Char('_'));
    // For "pt_BR" the underscore is at 2, giving "pt"; "C" has none (-1) and stays whole.
    return underscore < 0 ? name : name.left(underscore);
}
