#pragma once

// What every interface test shares beside the composition kit: a collector
// of the QML warnings and errors, and the folder of the screenshots written
// for people to look at.

#include <QString>
#include <QStringList>

namespace tessaro::uitest {

// Collects warnings and errors of the whole process while it lives; QML
// reports its problems through this channel.
class QmlMessageCollector {
public:
    QmlMessageCollector();
    ~QmlMessageCollector();
    QmlMessageCollector(const QmlMessageCollector &) = delete;
    QmlMessageCollector &operator=(const QmlMessageCollector &) = delete;

    QStringList messages() const;
    void clear();
    // The engine's warnings and errors about the application's QML documents
    // among the messages, one per line; empty when there were none. (Other
    // parts of the process report their own matters on the same channel.)
    QString qmlWarnings() const;
};

// The folder under the test output where screenshots are written.
QString screenshotFolder();

} // namespace tessaro::uitest
