/*
 * Splits a dotted version text into its numbers; a text with fewer than three parts, such as
 * "5.0", leaves them all at 0.
 */
#include "core/controllers/migrations.h"

#include <QStringList>

Migrations::Migrations(QObject *parent) : Migrations(currentVersion(), parent) {}

Migrations::Migrations(const QString &version, QObject *parent) : QObject(parent)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    if (parts.size() > 2) {
        m_major = parts.at(0).toInt();
        m_minor = parts.at(1).toInt();
        m_patch = parts.at(2).toInt();
    }
    // With five parts the first three still count, but the build stays 0.
    if (parts.size() == 4)
        m_build = parts.at(3).toInt();
}

QString Migrations::currentVersion()
{
    return QStringLiteral("5.0.0");
}
