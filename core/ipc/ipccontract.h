#pragma once

// Names and types shared by the client of the privileged service and by any
// program that hosts the service's remote objects. Header only, so that a
// service program can use it without linking the client's libraries.

#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace tessaro::ipc {

// Local-socket name of the service's main object (IpcInterface). The client's
// node URL is "local:" followed by this name.
inline QString serviceName()
{
    return QStringLiteral("local:TessaroVpnIpcInterface");
}

// Local-socket name of the privileged process with the given number
// (IpcProcessInterface).
inline QString processSocketName(int processNumber)
{
    return QStringLiteral("%1_%2").arg(serviceName(), QString::number(processNumber));
}

// Node URL for a local-socket name ("local:" followed by the name).
inline QString localNodeUrl(const QString &socketName)
{
    return QStringLiteral("local:%1").arg(socketName);
}

// Program numbers that the client passes to IpcProcessInterface::setProgram.
enum class PrivilegedProgram : int {
    OpenVpn = 1,
    Tun2Socks = 3,
    CertUtil = 4,
};

// Registers the types that travel between client and service. Both sides call
// it before their first remote object is made.
inline void registerIpcMetaTypes()
{
    qRegisterMetaType<QHostAddress>();
    qRegisterMetaType<QList<QHostAddress>>();
    qRegisterMetaType<QJsonObject>();
    qRegisterMetaType<QStringList>();
    qRegisterMetaType<QByteArray>();
    qRegisterMetaType<QProcess::ProcessError>();
    qRegisterMetaType<QProcess::ExitStatus>();
    qRegisterMetaType<QProcess::ProcessState>();
    qRegisterMetaType<QProcess::InputChannelMode>();
    qRegisterMetaType<QProcess::ProcessChannelMode>();
}

} // namespace tessaro::ipc
