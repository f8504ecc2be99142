#pragma once

// The program's migration version, parsed into its numbers. The first object
// the program makes; no migration step is attached to it (the data
// migrations live with the data they change).

#include <QObject>
#include <QString>

class Migrations : public QObject
{
    Q_OBJECT

public:
    explicit Migrations(QObject *parent = nullptr);
    // version: dot-separated numbers; a part that is no number counts as 0.
    explicit Migrations(const QString &version, QObject *parent = nullptr);

    static QString currentVersion();

    int majorVersion() const { return m_major; }
    int minorVersion() const { return m_minor; }
    int patchVersion() const { return m_patch; }
    int buildVersion() const { return m_build; }

private:
    int m_major = 0;
    int m_minor = 0;
    int m_patch = 0;
    int m_build = 0;
};
