#pragma once

// One privileged process of the stand-in: an IpcProcessInterface source that
// wraps a real QProcess. The program is picked by number from the stand-in's
// configuration; a number that the configuration does not name is refused and
// the process then fails to start.

#include "platform/service_standin/responder.h"

#include "rep_ipcprocessinterface_source.h"

#include <QProcess>

namespace tessaro::standin {

class StandInProcess : public IpcProcessInterfaceSource
{
    Q_OBJECT

public:
    StandInProcess(int number, Responder *responder, QObject *parent = nullptr);
    ~StandInProcess() override;

public slots:
    void start() override;
    void terminate() override;
    void kill() override;
    void close() override;
    void setArguments(const QStringList &arguments) override;
    void setInputChannelMode(QProcess::InputChannelMode mode) override;
    void setNativeArguments(const QString &arguments) override;
    void setProcessChannelMode(QProcess::ProcessChannelMode mode) override;
    void setProgram(int programId) override;
    void setWorkingDirectory(const QString &dir) override;
    QByteArray readAll() override;
    QByteArray readAllStandardError() override;
    QByteArray readAllStandardOutput() override;
    bool waitForFinished() override;
    bool waitForFinished(int msecs) override;
    bool waitForStarted() override;
    bool waitForStarted(int msecs) override;

private:
    QJsonValue call(const QString &slot, const QJsonArray &args = {},
                    const QJsonValue &defaultReply = QJsonValue(QJsonValue::Undefined));
    QByteArray bytesCall(const QString &slot, const QByteArray &data);

    int m_number;
    Responder *m_responder;
    QProcess m_process;
};

} // namespace tessaro::standin
